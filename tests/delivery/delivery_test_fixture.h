#pragma once

// A fresh run of the app with a tiny delivery level: the real interface template CANVAS_GAME, a
// fake truck "Kamaz" with a settable speed and a "Finishbox", a camera, a finish point, a load and
// the named objects a level provides. The level sits at build index 7 (the last level of season 1)
// unless a test puts it elsewhere.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"
#include "platform/ad_network.h"
#include "platform/car_controller.h"

namespace zv {

class GAME_PAUSE_zv;
class LEVEL_MANAGER_ZMK1;
class UiPanel;

class FakeCar : public CarController {
  public:
    float speed = 0.0f;
    float speed_kmh() const override { return speed; }
};

class FakeAds : public AdNetwork {
  public:
    bool loaded = true;
    int shown = 0;
    void initialize(const std::string&, bool) override {}
    bool initialized() const override { return true; }
    void cache_interstitial() override {}
    bool is_interstitial_loaded() const override { return loaded; }
    bool show_interstitial() override {
        if (!loaded) return false;
        ++shown;
        return true;
    }
    int shown_count() const override { return shown; }
    void set_availability(Availability) override {}
};

class DeliveryLevelTest : public ::testing::Test {
  protected:
    static constexpr const char* kLevel = "Level_s7";
    static constexpr int kLevelIndex = 7;
    static constexpr int kReward = 250;

    void SetUp() override;
    void TearDown() override;

    // The level scene's data; tests add objects or change fields before loading it.
    static nlohmann::json level_data(const std::string& next_level_key = "Level_s1");
    // Puts `data` at `index` in the build list under `name`.
    void add_level(const std::string& name, int index, nlohmann::json data);
    // Loads a scene and runs until its components have started (as the console's `load`).
    void enter(const std::string& scene);
    void enter_level() { enter(kLevel); }
    void run_seconds(double seconds);
    void run_frames(int n) { engine->run_frames(n); }
    // Runs until the frame counter is a multiple of `period` (at least one frame).
    void run_to_multiple_of(int period);

    Object* find(const std::string& name) const;
    bool visible(const std::string& name) const;
    GAME_PAUSE_zv& controller() const;
    LEVEL_MANAGER_ZMK1& level_setup() const;
    FakeCar& truck() const;
    const std::string& scene_name() const;

    std::unique_ptr<Engine> engine;
    FakeAds* ads = nullptr;
};

}  // namespace zv
