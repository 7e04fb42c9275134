#include "delivery/level_manager_zmk1.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/light.h"
#include "engine/reflection.h"
#include "engine/template_library.h"
#include "platform/car_controller.h"
#include "platform/sky.h"
#include "platform/truck_camera.h"
#include "state/key_catalogue.h"
#include "state/scene_object_names.h"

namespace zv {

namespace {

// What the created canvas is called; nothing looks it up, but the console and players' scripts
// can find it.
constexpr const char* kCanvasName = "CANVAS_GAME";
// Parking levels are played in daylight: a whole hour from 9 to 17.
constexpr int kFirstParkingHour = 9;
constexpr int kLastParkingHourExclusive = 18;
// The renderer's quality levels.
constexpr int kLowestQuality = 0;
constexpr int kHighestQuality = 5;

}  // namespace

void LEVEL_MANAGER_ZMK1::awake() {
    flags::LEVEL_MANAGER_ZMK1.NameNextLevelOpenStatic = NameNextLevelOpen;
    const bool delivery = flags::Menu_zv.DostavkaSeasonsMode;
    const bool parking = flags::ManagerParking.PARKING_MODE_GAME;
    if (parking) StartPos = find_named("StartPossPlayerParking");

    if (Object* canvas = engine().templates().instantiate(CANVAS_GAME))
        canvas->set_name(kCanvasName);
    apply_frame_rate();
    // The menu sets only one of the two modes; were both set, both trucks are made, as asked.
    if (delivery) create_truck(Truck_Player_Pos, "delivery");
    if (parking) create_truck(StartPos.get(), "parking");
    if (Object* camera = engine().templates().instantiate(
            MainCameraGame, nullptr, object().position(), object().rotation())) {
        camera->set_name(object_name::MainCameraGame);
        // The truck camera's return time is the player's choice on the graphics page.
        if (auto* truck_camera = camera->get_component<TruckCamera>())
            truck_camera->set_return_step(key::ResetTimeCamPos.read(engine().prefs(), -1));
    }
    apply_grass();
    apply_level_sound();
    if (parking) {
        randomHourParking = static_cast<float>(
            engine().random().range(kFirstParkingHour, kLastParkingHourExclusive));
        if (skydome) skydome->set_hour(randomHourParking);
    }
    flags::LEVEL_MANAGER_ZMK1.NumberLevel = engine().scene().build_index();
}

// The truck goes where the mode's start point is; without one (a scene fault, reported) it starts
// at the set-up's own place rather than not at all.
Object* LEVEL_MANAGER_ZMK1::create_truck(Object* start_point, const char* mode) {
    if (!start_point) {
        engine().log().write(std::string("LEVEL_MANAGER_ZMK1: no ") + mode +
                             " start point in the scene; the truck starts at the level set-up");
        start_point = &object();
    }
    Object* truck = engine().templates().instantiate(Truck_Player, nullptr, start_point->position(),
                                                     start_point->rotation());
    if (truck) truck->set_name(object_name::Kamaz);
    return truck;
}

void LEVEL_MANAGER_ZMK1::apply_frame_rate() {
    flags::Menu_zv.TARGET_FPS = key::TARGET_FPS.read(engine().prefs(), flags::Menu_zv.TARGET_FPS);
    if (flags::Menu_zv.TARGET_FPS == 0) engine().display().target_fps = 30;
    if (flags::Menu_zv.TARGET_FPS == 1) engine().display().target_fps = 60;
}

void LEVEL_MANAGER_ZMK1::apply_grass() {
    flags::Menu_zv.GRASS_ON_OFF =
        key::GRASS_ON_OFFS.read(engine().prefs(), flags::Menu_zv.GRASS_ON_OFF);
    if (!Grass_level) return;
    Object* grass = find_named("Grass_Objects");
    if (grass && flags::Menu_zv.GRASS_ON_OFF == kSwitchOff) engine().destroy(grass);
}

void LEVEL_MANAGER_ZMK1::apply_level_sound() {
    flags::Menu_zv.AudioSound_Volume =
        key::AudioSoundVolume.read(engine().prefs(), flags::Menu_zv.AudioSound_Volume);
    SoundLevel = find_named(object_name::Sounds_level);
    if (SoundLevel && flags::Menu_zv.AudioSound_Volume == 0.0f) engine().destroy(SoundLevel.get());
}

void LEVEL_MANAGER_ZMK1::start() {
    Money_Level = engine().random().range(Min_money, Max_money);
    flags::LEVEL_MANAGER_ZMK1.Money_Level_current = Money_Level;
    flags::Menu_zv.LoadingM = 0;
    flags::GAME_PAUSE_zv.Game_mode = 1;
    flags::GAME_PAUSE_zv.game_over = 0;
    flags::Finish.Finish_level = 0;
    engine().time().time_scale = 1.0;

    Object* sun = find_named("Light_Sun");
    LightSun = sun ? sun->get_component<Light>() : nullptr;
    apply_sun_shadows();
    apply_reflection_light();

    PreferenceStore& prefs = engine().prefs();
    flags::Menu_zv.QUALITY = key::QUALITYSET.read(prefs, flags::Menu_zv.QUALITY);
    // A damaged save must not hand the renderer a level it does not have.
    engine().display().quality_level =
        std::clamp(flags::Menu_zv.QUALITY, kLowestQuality, kHighestQuality);
    // Read here for the level camera's own post-effects component, which applies them.
    flags::Menu_zv.POST_EFFECTS_ON =
        key::POSTEFFECTS_ON.read(prefs, flags::Menu_zv.POST_EFFECTS_ON);
    flags::Menu_zv.POST_EFFECTS_BLOOM_ON =
        key::POST_EFFECTS_BLOOM_ON.read(prefs, flags::Menu_zv.POST_EFFECTS_BLOOM_ON);
    // The truck made when the scene was loaded, whose control the outcome check takes away.
    truck_ = makes_truck() ? find_named(object_name::Kamaz)
                           : engine().scene().find(object_name::Kamaz, true);
    if (flags::ManagerParking.PARKING_MODE_GAME) apply_to_parking_level();
}

// A parking level brings its own sky, reflection light and grass in the scene the parking scene
// adds, after this set-up was loaded; its scene fields cannot point there, so they are found by
// name now that the level is in. A level without one of them simply has none.
void LEVEL_MANAGER_ZMK1::apply_to_parking_level() {
    Scene& scene = engine().scene();
    if (!skydome) {
        Object* sun = scene.find(Sky::kSunName, true);
        if (Sky* sky = sun ? sun->get_component<Sky>() : nullptr) sky->set_hour(randomHourParking);
    }
    if (!LightSunReflect) {
        flags::Menu_zv.LIGHT_SUN_REFLECT =
            key::LIGHT_SUN_REFLECTTT.read(engine().prefs(), flags::Menu_zv.LIGHT_SUN_REFLECT);
        if (Object* reflect = scene.find("Light_Reflect", true)) {
            if (flags::Menu_zv.LIGHT_SUN_REFLECT == 0) engine().destroy(reflect);
            if (flags::Menu_zv.LIGHT_SUN_REFLECT == 1) reflect->set_active(true);
        }
    }
    if (!Grass_level && flags::Menu_zv.GRASS_ON_OFF == kSwitchOff)
        if (Object* grass = scene.find("Grass_Objects", true)) engine().destroy(grass);
}

void LEVEL_MANAGER_ZMK1::apply_sun_shadows() {
    flags::Menu_zv.LIGHT_SUN_SHADWOS =
        key::LIGHT_SUN_SHADWOSSS.read(engine().prefs(), flags::Menu_zv.LIGHT_SUN_SHADWOS);
    if (!LightSun) return;
    constexpr int kNoShadows = 0;
    constexpr int kHardShadows = 1;
    if (flags::Menu_zv.LIGHT_SUN_SHADWOS == 0) LightSun->shadows = kNoShadows;
    if (flags::Menu_zv.LIGHT_SUN_SHADWOS == 1) LightSun->shadows = kHardShadows;
}

void LEVEL_MANAGER_ZMK1::apply_reflection_light() {
    if (!LightSunReflect) return;
    Object* reflect = find_named("Light_Reflect");
    flags::Menu_zv.LIGHT_SUN_REFLECT =
        key::LIGHT_SUN_REFLECTTT.read(engine().prefs(), flags::Menu_zv.LIGHT_SUN_REFLECT);
    if (!reflect) return;
    if (flags::Menu_zv.LIGHT_SUN_REFLECT == 0) engine().destroy(reflect);
    if (flags::Menu_zv.LIGHT_SUN_REFLECT == 1) reflect->set_active(true);
}

// The frame counter counts from the start of the app, so the first check in a level comes after
// 1 to 150 frames.
void LEVEL_MANAGER_ZMK1::late_update() {
    if (engine().time().frame % kOutcomeCheckPeriod != 0) return;
    if (flags::GAME_PAUSE_zv.game_over == 1) {
        flags::Finish.Finish_level = 0;
        if (CarController* car = truck()) car->control_enabled = false;
    } else if (flags::Finish.Finish_level == 1) {
        flags::GAME_PAUSE_zv.game_over = 0;
        if (CarController* car = truck()) car->control_enabled = false;
    }
}

std::string LEVEL_MANAGER_ZMK1::validate(const TypeRegistry&) const {
    // The coin total only ever grows, and the draw needs a range to draw from.
    if (Min_money < 0)
        return "Min_money must not be negative (it is " + std::to_string(Min_money) + ")";
    if (Max_money < Min_money)
        return "Max_money (" + std::to_string(Max_money) + ") is below Min_money (" +
               std::to_string(Min_money) + ")";
    return "";
}

bool LEVEL_MANAGER_ZMK1::makes_truck() {
    return flags::Menu_zv.DostavkaSeasonsMode || flags::ManagerParking.PARKING_MODE_GAME;
}

CarController* LEVEL_MANAGER_ZMK1::truck() const {
    Object* o = truck_.get();
    return o ? o->get_component<CarController>() : nullptr;
}

Object* LEVEL_MANAGER_ZMK1::find_named(const char* name) const {
    Object* found = engine().scene().find(name, /*include_inactive=*/true);
    if (!found)
        engine().log().write(std::string("LEVEL_MANAGER_ZMK1: the scene has no object named ") +
                             name);
    return found;
}

void LEVEL_MANAGER_ZMK1::bind(TypeRegistry& registry) {
    using T = LEVEL_MANAGER_ZMK1;
    registry.add<T>("LEVEL_MANAGER_ZMK1")
        .field("NameNextLevelOpen", &T::NameNextLevelOpen)
        .field("Truck_Player", &T::Truck_Player)
        .field("Truck_Player_Pos", &T::Truck_Player_Pos)
        .field("MainCameraGame", &T::MainCameraGame)
        .field("CANVAS_GAME", &T::CANVAS_GAME)
        .field("Min_money", &T::Min_money)
        .field("Max_money", &T::Max_money)
        .field("Grass_level", &T::Grass_level)
        .field("LightSunReflect", &T::LightSunReflect)
        .field("skydome", &T::skydome)
        .field("Money_Level", &T::Money_Level)
        .field("randomHourParking", &T::randomHourParking)
        .field("StartPos", &T::StartPos)
        .field("SoundLevel", &T::SoundLevel)
        .field("LightSun", &T::LightSun)
        .static_field("NameNextLevelOpenStatic", &flags::LEVEL_MANAGER_ZMK1.NameNextLevelOpenStatic)
        .static_field("Money_Level_current", &flags::LEVEL_MANAGER_ZMK1.Money_Level_current)
        .static_field("NumberLevel", &flags::LEVEL_MANAGER_ZMK1.NumberLevel);
}

}  // namespace zv
