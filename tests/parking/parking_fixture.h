#pragma once

// A fresh run of the app (real physics, every game type, the store in memory) with what a parking
// run is made of: a fake truck "Kamaz" (a body with a box collider tagged "Player", a settable
// speed, the side mirrors and the truck's manager), and a tiny parking level of our own kept in
// memory: its record "GAMEMANAGERPARKING", the start point "StartPosPlayerPark", a bay with its
// finish sensor and marker, and a fence piece tagged "Ograda".

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"
#include "platform/car_controller.h"

namespace zv {

class FakeTruck : public CarController {
  public:
    float speed = 0.0f;
    float speed_kmh() const override { return speed; }
};

// The fixture level's record.
struct LevelRecord {
    int id = 4;
    float times[4] = {30.0f, 45.0f, 60.0f, 90.0f};
    int rewards[3] = {300, 200, 100};
    std::string next = "ParkingLevel_5";
};

class ParkingTest : public ::testing::Test {
  protected:
    static constexpr const char* kLevel = "ParkingLevel_4";
    // Where the fixture level puts things (x, z on flat ground).
    static constexpr float kStartX = 20.0f;
    static constexpr float kBayZ = 30.0f;
    static constexpr float kFenceZ = -15.0f;

    void SetUp() override;
    void TearDown() override;

    // The fixture level scene: record, start point, bay (trigger box 8 x 4 x 12 at z = kBayZ)
    // with its marker, and a fence piece at z = kFenceZ.
    static nlohmann::json level_scene(const LevelRecord& record = {});
    // A host scene that only makes the truck at its start point (for the sensors alone).
    static nlohmann::json truck_on_ground();
    void add_scene(const std::string& name, nlohmann::json data);

    // Loads a scene and runs the frame in which its components start.
    void enter(const std::string& scene);
    void run_seconds(double seconds);
    void run_frames(int n) { engine->run_frames(n); }

    Object* find(const std::string& name) const;
    FakeTruck& truck() const;

    std::unique_ptr<Engine> engine;
};

}  // namespace zv
