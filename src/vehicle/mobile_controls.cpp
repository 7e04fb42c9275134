/*
 * Turns the on-screen controls into a DriverCommand and writes the truck's gear and speed to
 * labels. start() hooks the level's own light and gear buttons to the operations here and hides
 * the duplicates. Each update() shows the widgets of the current scheme, then advances
 * `wheel_angle` and `joystick`; command() only reads those two, so wheel and stick steering are as
 * fresh as the last update. Gear, manual mode and lights go straight to the truck instead, while
 * the scheme itself is held by the VehiclePackage.
 */
#include "vehicle/mobile_controls.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/ui_button.h"
#include "engine/ui_drag_area.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "engine/ui_rect.h"
#include "platform/camera_rig.h"
#include "platform/vehicle_package.h"
#include "state/cross_scene_flags.h"
#include "state/key_catalogue.h"
#include "state/scene_object_names.h"
#include "vehicle/truck_controller.h"

namespace zv {

namespace {

constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Closer than this to the wheel's centre (window pixels) the angle round it jumps about; there a
// sideways drag turns the wheel instead.
constexpr float kWheelHub = 12.0f;
// The marker on the wheel's rim sits this far out, as a share of half the wheel's size.
constexpr float kMarkerRim = 0.8f;

// An unassigned button counts as not held, and so does one that is not live, even if it still
// reports a press.
bool held(const UiButton* button) { return button && button->live() && button->pressed(); }

// Called every frame for most widgets, so it switches an object only when its own flag differs;
// null is ignored.
void show(Object* o, bool visible) {
    if (o && o->active_self() != visible) o->set_active(visible);
}

Vec2 centre_of(const UiScreenRect& r) { return Vec2(r.x + 0.5f * r.w, r.y + 0.5f * r.h); }

// Whole km/h, never "-0", reversing shown without a sign (the gear says R).
std::string speed_text(float kmh, int language) {
    // The sign is dropped before rounding: -0.4 gives 0 and -12.6 gives 13.
    const int whole = static_cast<int>(std::lround(std::fabs(kmh)));
    return std::to_string(whole) + (language == kRussian ? " км/ч" : " km/h");
}

// Third gear reads "D3" in automatic and "3" in manual; R and N look the same in both.
std::string gear_text(int gear, bool manual) {
    if (gear < 0) return "R";
    if (gear == 0) return "N";
    return (manual ? "" : "D") + std::to_string(gear);
}

}  // namespace

// Keeps the truck once found. Until then each call searches again, so a truck that appears after
// this component is still picked up, and callers must check for null.
TruckController* MobileControls::target() {
    if (!truck) {
        if (Object* kamaz = engine().scene().find(object_name::Kamaz))
            truck = kamaz->get_component<TruckController>();
    }
    return truck;
}

int MobileControls::scheme() const {
    auto* package = engine().find_system<VehiclePackage>();
    // Without the package the arrows are the scheme, so the player still has a way to steer.
    return package ? package->mobile_scheme() : VehiclePackage::kTouchButtons;
}

// --- operations ----------------------------------------------------------------------------------

void MobileControls::GearUp() {
    if (TruckController* t = target()) t->GearUp();
}

void MobileControls::GearDown() {
    if (TruckController* t = target()) t->GearDown();
}

void MobileControls::SetManual(int on) {
    if (TruckController* t = target()) t->SetManual(on);
}

void MobileControls::ToggleLights() {
    if (TruckController* t = target()) t->ToggleLights();
}

// Whichever camera the level carries: the truck camera or one of the game's camera rigs.
void MobileControls::ChangeCamera() {
    if (CameraRig* rig = CameraRig::of_scene(engine().scene()); rig && rig->live())
        rig->next_camera_view();
}

// The package numbers its choices as a level's control page does: 1 is the wheel and 2 tilt.
void MobileControls::SelectControlScheme(int index) {
    auto* package = engine().find_system<VehiclePackage>();
    if (!package) return;
    // The position in this table is the index a button passes in, so the order of the entries
    // matters.
    constexpr int kSchemeOfIndex[] = {VehiclePackage::kTouchButtons, VehiclePackage::kSteeringWheel,
                                      VehiclePackage::kTilt};
    // These three choices are also copied to the flag and the stored key; index 3 reaches the
    // package alone, and other values change nothing.
    if (index >= 0 && index <= 2) {
        package->set_mobile_scheme(kSchemeOfIndex[index]);
        flags::Menu_zv.Select_Controls = index;
        key::Controls.write(engine().prefs(), index);
    } else if (index == 3) {
        package->set_mobile_scheme(VehiclePackage::kJoystick);
    }
}

// --- the level's own buttons
// ----------------------------------------------------------------------

UiButton* MobileControls::level_button(const std::string& name) const {
    if (name.empty()) return nullptr;
    // Hidden objects are searched too, so a button on a page that is closed when the level starts
    // is still adopted.
    Object* o = engine().scene().find(name, /*include_inactive=*/true);
    // Our own buttons are never the level's.
    for (Object* p = o; p; p = p->parent())
        if (p == &object()) return nullptr;
    return o ? o->get_component<UiButton>() : nullptr;
}

void MobileControls::adopt_level_buttons() {
    // The binding is appended, so whatever the level's button already did on a click still
    // happens. The operation is found by its text, which must match a name registered in bind()
    // below.
    auto bind = [this](UiButton* button, const char* op, int arg = 0) {
        OpBinding b;
        b.target = &object();
        b.component = "MobileControls";
        b.op = op;
        b.int_arg = arg;
        button->on_click.push_back(b);
    };
    if (UiButton* light = level_button(LevelLightButton)) {
        bind(light, "ToggleLights");
        show(LightButton, false);
    }
    UiButton* up = level_button(LevelGearUpButton);
    UiButton* down = level_button(LevelGearDownButton);
    // Gear buttons are taken over only as a pair: with just one of them the player could shift one
    // way only, so the buttons here stay. The automatic button is optional.
    if (up && down) {
        bind(up, "GearUp");
        bind(down, "GearDown");
        if (UiButton* automatic = level_button(LevelGearAutoButton))
            bind(automatic, "SetManual", 0);
        // Keeps update() from showing the hidden buttons again through the gear-button setting.
        level_has_gear_buttons_ = true;
        show(GearButtons, false);
    }
}

void MobileControls::start() { adopt_level_buttons(); }

// --- every frame
// -----------------------------------------------------------------------------------

void MobileControls::update() {
    // Read afresh each frame, so a new choice of scheme shows at once.
    show_for_scheme(scheme());
    // The player's gear-button setting; a value that is neither leaves the buttons as they are.
    // The level shows its own gear buttons by the same setting.
    if (!level_has_gear_buttons_) {
        if (flags::Menu_zv.GEARS_ONOFF == kSwitchOn) show(GearButtons, true);
        if (flags::Menu_zv.GEARS_ONOFF == kSwitchOff) show(GearButtons, false);
    }
    // Unscaled time lets the wheel spring back at the same pace whatever the game's time scale.
    turn_wheel(static_cast<float>(engine().time().unscaled_delta()));
    move_joystick();
    show_gear();
    show_speed();
}

void MobileControls::show_for_scheme(int s) {
    show(Arrows, s == VehiclePackage::kTouchButtons);
    show(TiltHint, s == VehiclePackage::kTilt);
    show(SteeringWheel ? &SteeringWheel->object() : nullptr, s == VehiclePackage::kSteeringWheel);
    show(Joystick ? &Joystick->object() : nullptr, s == VehiclePackage::kJoystick);
}

// Dragged, the wheel turns with the finger round its centre; let go, it springs back.
void MobileControls::turn_wheel(float dt) {
    if (!SteeringWheel) return;
    const bool dragging = SteeringWheel->live() && SteeringWheel->dragging();
    if (dragging) {
        auto* ui = engine().find_system<UiModel>();
        const Vec2 screen = ui ? ui->screen_size() : UiModel::kDefaultScreen;
        const UiScreenRect rect = UiRect::screen_rect_of(SteeringWheel->object(), screen);
        const Vec2 now = SteeringWheel->pointer_position() - centre_of(rect);
        // Where the finger was last frame, rebuilt from the drag, relative to the same centre.
        const Vec2 before = now - SteeringWheel->drag_delta();
        float turn = 0.0f;
        // The cross and dot products give the signed angle between the two positions: from (100,
        // 0) to (0, 100) is 90 degrees clockwise. Both points must lie outside the hub, or a tiny
        // move could spin the wheel.
        if (glm::length(now) > kWheelHub && glm::length(before) > kWheelHub) {
            // Window pixels run y down, so this is positive clockwise on screen.
            turn =
                std::atan2(before.x * now.y - before.y * now.x, glm::dot(before, now)) * kDegrees;
        } else {
            // Sideways travel over the wheel's radius, taken as radians: 10 pixels on a wheel 200
            // wide turn it about 5.7 degrees.
            turn = SteeringWheel->drag_delta().x / std::max(1.0f, 0.5f * rect.w) * kDegrees;
        }
        // Summed from small turns rather than read off the finger's angle, so it does not jump
        // where that angle wraps at 180 degrees.
        wheel_angle = std::clamp(wheel_angle + turn, -wheel_lock, wheel_lock);
    } else {
        const float step = wheel_return_rate * dt;
        // The step is limited to what is left, so the wheel stops at zero without swinging past:
        // with a step of 5, -30 becomes -25 and 3 becomes 0.
        wheel_angle += std::clamp(-wheel_angle, -step, step);
    }
    if (SteeringWheelMarker) {
        const UiRect* wheel_rect = SteeringWheel->object().get_component<UiRect>();
        // The smaller side keeps the marker inside a wheel that is not square. A size of 300 by
        // 300 puts it 120 out; without a UiRect it sits at 80.
        const float rim = kMarkerRim * 0.5f *
                          (wheel_rect ? std::min(wheel_rect->size.x, wheel_rect->size.y) : 200.0f);
        const float a = wheel_angle / kDegrees;
        // Sine for x and cosine for y put angle 0 at the top and 90 degrees at the right, matching
        // clockwise as positive.
        SteeringWheelMarker->anchored_position = Vec2(rim * std::sin(a), rim * std::cos(a));
    }
}

void MobileControls::move_joystick() {
    if (!Joystick) return;
    // Cleared first, so letting go centres the stick at once, unlike the wheel.
    joystick = Vec2(0.0f);
    if (Joystick->live() && Joystick->dragging()) {
        auto* ui = engine().find_system<UiModel>();
        const Vec2 screen = ui ? ui->screen_size() : UiModel::kDefaultScreen;
        const UiScreenRect rect = UiRect::screen_rect_of(Joystick->object(), screen);
        // Window pixels (y down) to the layout's reference pixels (y up).
        Vec2 offset = Joystick->pointer_position() - centre_of(rect);
        // Dividing by the scale makes `joystick_radius` mean the same finger travel in the layout
        // at any window size.
        offset = Vec2(offset.x / std::max(rect.scale.x, 1e-3f),
                      -offset.y / std::max(rect.scale.y, 1e-3f));
        const float radius = std::max(1.0f, joystick_radius);
        // Limits the stick to a circle and keeps its direction: with a radius of 100, (300, 400)
        // becomes (60, 80), so `joystick` is (0.6, 0.8).
        if (glm::length(offset) > radius) offset *= radius / glm::length(offset);
        joystick = offset / radius;
    }
    if (JoystickKnob) JoystickKnob->anchored_position = joystick * joystick_radius;
}

void MobileControls::show_speed() {
    if (!SpeedLabel) return;
    // The language is read each time, so a change shows on the next frame; English is the default.
    if (TruckController* t = target())
        SpeedLabel->text = speed_text(t->speed, key::Perevods.read(engine().prefs(), kEnglish));
}

void MobileControls::show_gear() {
    if (!GearLabel) return;
    if (TruckController* t = target()) GearLabel->text = gear_text(t->gear, t->manual);
}

float MobileControls::tilt_steer(const InputModel& input) const {
    if (!input.has_accelerometer) return 0.0f;
    auto* package = engine().find_system<VehiclePackage>();
    // The player's dead zone from the package takes the place of the field, which serves only
    // without a package.
    const float zone = package ? package->tilt_dead_zone() : tilt_dead_zone;
    // Held in landscape, turning the phone clockwise like a wheel tips gravity towards its +x.
    const float sideways = input.acceleration.x;
    const float beyond = std::max(0.0f, std::abs(sideways) - zone);
    // The lock is measured from the edge of the dead zone, so steering starts from zero there.
    // With a zone of 0.1 and full lock at 0.5, a reading of -0.3 gives -0.5. The result can pass
    // 1; command() clamps it.
    const float full = std::max(1e-3f, tilt_full_lock - zone);
    return std::copysign(beyond / full, sideways);
}

float MobileControls::sensitivity() const {
    auto* package = engine().find_system<VehiclePackage>();
    return package ? package->steer_sensitivity() : 1.0f;
}

// The pedal and handbrake buttons count in every scheme; only the source of the steering changes.
DriverCommand MobileControls::command(const InputModel& input) const {
    DriverCommand c;
    c.accelerator = held(ThrottlePedal) ? 1.0f : 0.0f;
    c.brake_pedal = held(BrakePedal) ? 1.0f : 0.0f;
    c.handbrake = held(HandbrakeButton);
    switch (scheme()) {
        case VehiclePackage::kTouchButtons:
            // Both arrows held together cancel out to straight ahead.
            c.steer = (held(SteerRight) ? 1.0f : 0.0f) - (held(SteerLeft) ? 1.0f : 0.0f);
            break;
        case VehiclePackage::kTilt:
            c.steer = std::clamp(tilt_steer(input) * sensitivity(), -1.0f, 1.0f);
            break;
        case VehiclePackage::kSteeringWheel:
            // Half the lock gives 0.5 at sensitivity 1 and already full steering at 2.
            c.steer =
                std::clamp(wheel_angle / std::max(1.0f, wheel_lock) * sensitivity(), -1.0f, 1.0f);
            break;
        case VehiclePackage::kJoystick:
            c.steer = std::clamp(joystick.x * sensitivity(), -1.0f, 1.0f);
            // Pushed forward the stick is the accelerator, pulled back the brake pedal. Taking the
            // larger value keeps the pedal buttons working beside it.
            c.accelerator = std::max(c.accelerator, std::max(0.0f, joystick.y));
            c.brake_pedal = std::max(c.brake_pedal, std::max(0.0f, -joystick.y));
            break;
        default:
            // An unknown scheme leaves the pedals working and the steering centred.
            break;
    }
    return c;
}

void MobileControls::bind(TypeRegistry& registry) {
    using C = MobileControls;
    // Scene data and the bindings made in adopt_level_buttons() reach members by these texts, so
    // renaming one here breaks whatever still uses the old name.
    registry.add<C>("MobileControls")
        .field("ThrottlePedal", &C::ThrottlePedal)
        .field("BrakePedal", &C::BrakePedal)
        .field("HandbrakeButton", &C::HandbrakeButton)
        .field("SteerLeft", &C::SteerLeft)
        .field("SteerRight", &C::SteerRight)
        .field("Arrows", &C::Arrows)
        .field("TiltHint", &C::TiltHint)
        .field("GearButtons", &C::GearButtons)
        .field("LightButton", &C::LightButton)
        .field("LevelLightButton", &C::LevelLightButton)
        .field("LevelGearUpButton", &C::LevelGearUpButton)
        .field("LevelGearDownButton", &C::LevelGearDownButton)
        .field("LevelGearAutoButton", &C::LevelGearAutoButton)
        .field("SteeringWheel", &C::SteeringWheel)
        .field("SteeringWheelMarker", &C::SteeringWheelMarker)
        .field("Joystick", &C::Joystick)
        .field("JoystickKnob", &C::JoystickKnob)
        .field("GearLabel", &C::GearLabel)
        .field("SpeedLabel", &C::SpeedLabel)
        .field("wheel_lock", &C::wheel_lock)
        .field("wheel_return_rate", &C::wheel_return_rate)
        .field("tilt_full_lock", &C::tilt_full_lock)
        .field("tilt_dead_zone", &C::tilt_dead_zone)
        .field("joystick_radius", &C::joystick_radius)
        .field("truck", &C::truck)
        .field("wheel_angle", &C::wheel_angle)
        .field("joystick", &C::joystick)
        .op("GearUp", &C::GearUp)
        .op("GearDown", &C::GearDown)
        .op("SetManual", &C::SetManual)
        .op("ToggleLights", &C::ToggleLights)
        .op("ChangeCamera", &C::ChangeCamera)
        .op("SelectControlScheme", &C::SelectControlScheme);
}

}  // namespace zv
