#pragma once

// The level set-up: builds a level scene around the player's truck, for delivery levels, free
// ride and the mountain (DostavkaSeasonsMode) and parking levels (PARKING_MODE_GAME).
//
// When loaded: records the next-level key and the scene's build index for the completion,
// creates the interface canvas, the truck "Kamaz" at the mode's start point and the level camera
// "MainCameraGame" at the set-up's own position, and applies the stored frame rate, grass and
// sound switches (and a random daytime hour in parking levels). When the scene starts: draws the
// level's reward, marks a level as running and applies the stored shadows, reflection light and
// quality. After that, on every frame whose counter is a multiple of 150, it takes the truck's
// control away once the level is lost or finished (a loss wins when both flags are 1).
//
// Scene fields:
//   NameNextLevelOpen  text: store key (a lock flag) that completing this level opens
//   Truck_Player       template name of the truck (default "Kamaz")
//   Truck_Player_Pos   object: start position and rotation in delivery, free-ride and mountain
//                      levels (unset: the set-up's own object)
//   MainCameraGame     template name of the level camera (default "MainCameraGame")
//   CANVAS_GAME        template name of the interface, carrying the level controller
//                      (default "CANVAS_GAME")
//   Min_money, Max_money   int: reward range, Min inclusive, Max exclusive; 0 <= Min <= Max
//   Grass_level        object: set when the scene has grass ("Grass_Objects") to manage
//   LightSunReflect    object: set when the scene has a reflection light ("Light_Reflect")
//   skydome            Sky: the sky, given the hour in parking levels
// Objects the scene provides by name: "Light_Sun" (with a Light), "Sounds_level", and in parking
// levels "StartPossPlayerParking". In a parking level the level's own scene, added to the parking
// scene, brings the sky (on "Light_Sun"), "Light_Reflect" and "Grass_Objects": with the matching
// field unset they are found by name when the scene starts and given the hour and the settings.

#include <string>

#include "engine/component.h"
#include "state/cross_scene_flags.h"
#include "state/scene_object_names.h"

namespace zv {

class CarController;
class Light;
class Sky;
class TypeRegistry;

class LEVEL_MANAGER_ZMK1 : public Component {
  public:
    static void bind(TypeRegistry& registry);

    // Frames between two outcome checks.
    static constexpr int kOutcomeCheckPeriod = 150;

    std::string NameNextLevelOpen;
    std::string Truck_Player = object_name::Kamaz;
    ObjectHandle Truck_Player_Pos;
    std::string MainCameraGame = object_name::MainCameraGame;
    std::string CANVAS_GAME = "CANVAS_GAME";
    int Min_money = 0;
    int Max_money = 0;
    ObjectHandle Grass_level;
    ObjectHandle LightSunReflect;
    Ref<Sky> skydome;

    // State.
    int Money_Level = 0;
    float randomHourParking = 0.0f;
    ObjectHandle StartPos;
    ObjectHandle SoundLevel;
    Ref<Light> LightSun;

    void awake() override;
    void start() override;
    void late_update() override;
    std::string validate(const TypeRegistry& registry) const override;

    // The truck's vehicle controller, while the truck lives.
    CarController* truck() const;
    // Whether a level loaded now gets the truck: only in the modes the menu enters levels in. A
    // level scene loaded any other way (from the console, say) runs without one, and the
    // components that look for the truck take that quietly.
    static bool makes_truck();

  private:
    Object* create_truck(Object* start_point, const char* mode);
    void apply_frame_rate();
    void apply_grass();
    void apply_level_sound();
    void apply_sun_shadows();
    void apply_reflection_light();
    void apply_to_parking_level();
    Object* find_named(const char* name) const;

    ObjectHandle truck_;
};

}  // namespace zv
