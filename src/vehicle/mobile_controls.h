#pragma once

// The vehicle package's on-screen driving controls, on the root of their interface template
// (assets/templates/MobileControls.json), which the truck makes for itself. Which controls show
// follows the package-wide mobile control scheme (VehiclePackage):
//   0 touch buttons   left and right arrows
//   1 tilt            the phone's accelerometer steers; nothing to touch
//   2 steering wheel  a wheel turned by dragging round its centre; it springs back when let go
//   3 joystick        a stick: sideways steers, up accelerates, down is the brake pedal
// The accelerator and brake pedals and the handbrake are held buttons in every scheme. The gear
// buttons (GearUp, GearDown, automatic) show while the player's gear-button setting is on; the
// light button steps the headlights and the camera button changes the truck camera's view.
//
// A level's own driving HUD may already have a headlights button and gear buttons (named by
// LevelLightButton, LevelGearUpButton, LevelGearDownButton and LevelGearAutoButton, the way back
// to the automatic gearbox). When the scene starts those are
// given the truck's operations as well, and the controls' own twins stay hidden, so the player
// sees one button for each thing and one tap both moves the level's indicator and acts.
//
// SelectControlScheme(int) is the package's own scheme choice for a level's control layout: index
// 0 touch buttons, 1 steering wheel, 2 tilt, each also written to the menu's Select_Controls and
// the store's "Controls" (not saved); 3 the joystick for now, nothing written; anything else
// nothing at all.
//
// Scene data (references inside the template): ThrottlePedal, BrakePedal, HandbrakeButton,
// SteerLeft, SteerRight (UiButton); Arrows, TiltHint, GearButtons (objects shown by scheme and
// setting); SteeringWheel, Joystick (UiDragArea); SteeringWheelMarker, JoystickKnob (UiRect moved
// to show the wheel's turn and the stick); GearLabel, SpeedLabel (UiLabel: the gear, and the speed
// in whole km/h with its unit in the player's language). Tuning: wheel_lock (degrees of
// the on-screen wheel to full lock), wheel_return_rate (degrees per second), tilt_full_lock (g
// sideways for full lock), tilt_dead_zone (g; the player's own from the vehicle package takes its
// place), joystick_radius (reference pixels). Tilt, the wheel and the stick are multiplied by the
// player's steering sensitivity.
// `truck` is set by the truck that made the controls; left unset, the truck "Kamaz" is used.

#include <string>

#include "engine/component.h"
#include "vehicle/driving_input.h"

namespace zv {

class TruckController;
class UiButton;
class UiDragArea;
class UiLabel;
class UiRect;

class MobileControls : public Component {
  public:
    static void bind(TypeRegistry& registry);

    Ref<UiButton> ThrottlePedal;
    Ref<UiButton> BrakePedal;
    Ref<UiButton> HandbrakeButton;
    Ref<UiButton> SteerLeft;
    Ref<UiButton> SteerRight;
    ObjectHandle Arrows;
    ObjectHandle TiltHint;
    ObjectHandle GearButtons;
    ObjectHandle LightButton;
    std::string LevelLightButton = "LightButton";
    std::string LevelGearUpButton = "GearUpButton";
    std::string LevelGearDownButton = "GearDownButton";
    std::string LevelGearAutoButton = "GearAutoButton";
    Ref<UiDragArea> SteeringWheel;
    Ref<UiRect> SteeringWheelMarker;
    Ref<UiDragArea> Joystick;
    Ref<UiRect> JoystickKnob;
    Ref<UiLabel> GearLabel;
    Ref<UiLabel> SpeedLabel;

    float wheel_lock = 180.0f;
    float wheel_return_rate = 360.0f;
    float tilt_full_lock = 0.45f;
    float tilt_dead_zone = 0.05f;
    float joystick_radius = 110.0f;

    Ref<TruckController> truck;

    // State the console reads.
    float wheel_angle = 0.0f;  // degrees of the on-screen wheel, positive clockwise (right)
    Vec2 joystick{0.0f};       // -1..1 each way, y up

    // What the on-screen controls ask of the truck this frame, for the scheme in use.
    DriverCommand command(const InputModel& input) const;

    void GearUp();
    void GearDown();
    void SetManual(int on);
    void ToggleLights();
    void ChangeCamera();
    void SelectControlScheme(int index);

    void start() override;
    void update() override;

  private:
    UiButton* level_button(const std::string& name) const;
    void adopt_level_buttons();
    TruckController* target();
    int scheme() const;
    void show_for_scheme(int scheme);
    void turn_wheel(float dt);
    void move_joystick();
    void show_gear();
    void show_speed();
    float tilt_steer(const InputModel& input) const;
    float sensitivity() const;

    bool level_has_gear_buttons_ = false;
};

}  // namespace zv
