#include "vehicle/vehicle_types.h"

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/reflection.h"
#include "engine/ui_button.h"
#include "engine/ui_drag_area.h"
#include "engine/ui_label.h"
#include "engine/ui_rect.h"
#include "vehicle/bed_look.h"
#include "vehicle/load_bed.h"
#include "vehicle/mobile_controls.h"
#include "vehicle/tandem_wheel.h"
#include "vehicle/truck_controller.h"

namespace zv {

namespace {

void register_truck(TypeRegistry& registry) {
    using T = TruckController;
    registry
        .add<T>("TruckController")
        // The game's side, shared by every car controller.
        .field<bool>("control_enabled", &T::control_enabled)
        .field<bool>("engine_running", &T::engine_running)
        .field<float>("brake_input", &T::brake_input)
        .field<float>("max_engine_sound_volume", &T::max_engine_sound_volume)
        .field<int>("drive_type", &T::drive_type)
        // Wheels and suspension.
        .field("wheels", &T::wheels)
        .field("wheel_radius", &T::wheel_radius)
        .field("suspension_rest", &T::suspension_rest)
        .field("suspension_stiffness", &T::suspension_stiffness)
        .field("damping_compression", &T::damping_compression)
        .field("damping_relaxation", &T::damping_relaxation)
        .field("max_suspension_force", &T::max_suspension_force)
        .field("suspension_travel", &T::suspension_travel)
        .field("friction_slip", &T::friction_slip)
        .field("roll_influence", &T::roll_influence)
        // Engine, gearbox and the road.
        .field("idle_rpm", &T::idle_rpm)
        .field("launch_rpm", &T::launch_rpm)
        .field("peak_torque", &T::peak_torque)
        .field("peak_torque_rpm", &T::peak_torque_rpm)
        .field("max_power", &T::max_power)
        .field("governor_rpm", &T::governor_rpm)
        .field("max_rpm", &T::max_rpm)
        .field("gear_ratios", &T::gear_ratios)
        .field("reverse_ratio", &T::reverse_ratio)
        .field("drivetrain_efficiency", &T::drivetrain_efficiency)
        .field("shift_time", &T::shift_time)
        .field("upshift_rpm", &T::upshift_rpm)
        .field("downshift_rpm", &T::downshift_rpm)
        .field("rolling_resistance", &T::rolling_resistance)
        .field("drag_area", &T::drag_area)
        // Brakes and steering.
        .field("max_brake_force", &T::max_brake_force)
        .field("front_brake_share", &T::front_brake_share)
        .field("handbrake_force", &T::handbrake_force)
        .field("hold_brake", &T::hold_brake)
        .field("max_steer_angle", &T::max_steer_angle)
        .field("min_steer_angle", &T::min_steer_angle)
        .field("steer_lateral_accel", &T::steer_lateral_accel)
        .field("steer_rate", &T::steer_rate)
        .field("steer_return_rate", &T::steer_return_rate)
        .field("steering_wheel_turns", &T::steering_wheel_turns)
        // Sound, lamps, cab and controls.
        .field("engine_sound", &T::engine_sound)
        .field("engine_min_pitch", &T::engine_min_pitch)
        .field("engine_max_pitch", &T::engine_max_pitch)
        .field("headlights", &T::headlights)
        .field("headlight_glass", &T::headlight_glass)
        .field("brake_lamps", &T::brake_lamps)
        .field("reversing_lamps", &T::reversing_lamps)
        .field("steering_wheel", &T::steering_wheel)
        .field("mobile_controls", &T::mobile_controls)
        .field("mobile_controls_parent", &T::mobile_controls_parent)
        // State.
        .field("gear", &T::gear)
        .field("manual", &T::manual)
        .field("rpm", &T::rpm)
        .field("speed", &T::speed)
        .field("speedometer", &T::speedometer)
        .field("throttle", &T::throttle)
        .field("braking", &T::braking)
        .field("steer_angle", &T::steer_angle)
        .field("handbrake", &T::handbrake)
        .field("light_mode", &T::light_mode)
        .op("GearUp", &T::GearUp)
        .op("GearDown", &T::GearDown)
        .op("SetManual", &T::SetManual)
        .op("ToggleLights", &T::ToggleLights);
}

void register_controls(TypeRegistry& registry) {
    using C = MobileControls;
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
    registry.add<LoadBed>("LoadBed")
        .field("width", &LoadBed::width)
        .field("length", &LoadBed::length)
        .field("rail_height", &LoadBed::rail_height)
        .field("comment", &LoadBed::comment)
        .field("looks", &LoadBed::looks);
    registry.add<BedLook>("BedLook").field("bed", &BedLook::bed);
    registry.add<TandemWheel>("TandemWheel").field("leader", &TandemWheel::leader);
}

}  // namespace

void register_vehicle_types(Engine& engine) {
    register_truck(engine.registry());
    register_controls(engine.registry());
}

}  // namespace zv
