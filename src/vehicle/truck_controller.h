#pragma once

// The player's truck: the vehicle package's car controller on the root of the truck template
// ("Kamaz"), driving the physics' raycast vehicle under the root's Rigidbody.
//
// Each frame it reads the driver (keys, pad, console script and the on-screen controls, see
// DrivingInput), runs the engine and gearbox (Drivetrain) and the steering (SteeringModel), and
// hands the physics a force per driven wheel, a brake per wheel and a steering angle per front
// wheel. It then turns and steers the wheel objects, sets the engine sound's pitch from the revs
// and lights the lamps.
//
// The root's origin is the truck's centre of mass (the physics makes a body's origin its centre of
// mass), so the template places everything else around it: about 1 m above the road.
//
// Scene data (fields of the template):
//   wheels                  the wheel objects, front left, front right, rear left, rear right
//                           (more rear wheels may follow). Each sits where its hub is with the
//                           spring unloaded; the first two steer. The physics' wheels are made
//                           from them when the scene starts, and they are moved to the hubs
//                           every frame (children of the root: a trigger collider on each rides
//                           along for the zones that watch the wheels).
//   wheel_radius .. roll_influence   tyres and suspension, per wheel, in N, m, N s/m
//   idle_rpm .. shift_time  engine and gearbox (see DrivetrainParams)
//   rolling_resistance      share of the weight the tyres take back rolling
//   drag_area               drag coefficient times frontal area, m^2
//   max_brake_force         N, all brakes together; front_brake_share of it on the front wheels
//   handbrake_force         N on the rear wheels; on every wheel once the truck stands, so it
//                           holds parked on a steep hill
//   hold_brake              0..1 of the brakes that hold the truck while control is disabled
//   max_steer_angle .. steer_return_rate   steering (see SteeringParams)
//   engine_sound            AudioSource playing the looping "Engine" clip; its pitch follows
//                           the revs between engine_min_pitch and engine_max_pitch
//   headlights, headlight_glass, brake_lamps, reversing_lamps   the lamps (TruckLamps)
//   steering_wheel          the cab's steering wheel, turned about its own z axis
//   mobile_controls         template of the on-screen driving controls made for this truck
//                           ("" none), put under the level's object mobile_controls_parent so
//                           they show and hide with the level's driving HUD (without one, as a
//                           canvas of their own)
//
// The game's side (CarController): control_enabled off ignores the player and holds the truck
// on the brakes; engine_running off gives no drive and stops the engine sound; brake_input
// brakes on top of the player; drive_type 0, 1 or 2 drives the front wheels, the rear wheels or
// all of them.
//
// Operations: GearUp, GearDown (the on-screen gear buttons, E and Q: manual mode), SetManual(int)
// (1 manual, 0 automatic), ToggleLights (off, dipped, main beam; also L).

#include <string>
#include <vector>

#include "engine/physics_backend.h"
#include "platform/car_controller.h"
#include "vehicle/drivetrain.h"
#include "vehicle/driving_input.h"
#include "vehicle/steering_model.h"
#include "vehicle/truck_lamps.h"

namespace zv {

class AudioSource;
class Light;
class MeshRenderer;
class MobileControls;
class Rigidbody;

class TruckController : public CarController {
  public:
    static void bind(TypeRegistry& registry);

    // --- scene data: wheels and suspension -----------------------------------------------------
    std::vector<ObjectHandle> wheels;
    float wheel_radius = 0.55f;
    float suspension_rest = 0.5f;
    float suspension_stiffness = 250000.0f;
    float damping_compression = 15000.0f;
    float damping_relaxation = 25000.0f;
    float max_suspension_force = 120000.0f;
    float suspension_travel = 0.3f;
    float friction_slip = 0.9f;
    float roll_influence = 0.1f;

    // --- scene data: engine, gearbox and the road ----------------------------------------------
    float idle_rpm = 700.0f;
    float launch_rpm = 1300.0f;
    float peak_torque = 800.0f;
    float peak_torque_rpm = 1100.0f;
    float max_power = 140000.0f;
    float governor_rpm = 2400.0f;
    float max_rpm = 2600.0f;
    std::vector<float> gear_ratios{22.8f, 17.3f, 13.1f, 9.9f, 7.5f, 5.7f};
    float reverse_ratio = 28.0f;
    float drivetrain_efficiency = 0.88f;
    float shift_time = 0.45f;
    float upshift_rpm = 2200.0f;
    float downshift_rpm = 1200.0f;
    float rolling_resistance = 0.007f;
    float drag_area = 5.0f;

    // --- scene data: brakes and steering -------------------------------------------------------
    float max_brake_force = 56000.0f;
    float front_brake_share = 0.55f;
    float handbrake_force = 30000.0f;
    float hold_brake = 0.6f;
    float max_steer_angle = 35.0f;
    float min_steer_angle = 3.0f;
    float steer_lateral_accel = 4.5f;
    float steer_rate = 40.0f;
    float steer_return_rate = 70.0f;
    float steering_wheel_turns = 18.0f;  // turns of the cab's wheel per turn of the road wheels

    // --- scene data: sound, lamps, cab, controls -----------------------------------------------
    Ref<AudioSource> engine_sound;
    float engine_min_pitch = 0.55f;
    float engine_max_pitch = 1.6f;
    std::vector<Ref<Light>> headlights;
    std::vector<Ref<MeshRenderer>> headlight_glass;
    std::vector<Ref<MeshRenderer>> brake_lamps;
    std::vector<Ref<MeshRenderer>> reversing_lamps;
    ObjectHandle steering_wheel;
    std::string mobile_controls;
    std::string mobile_controls_parent = "Game_Hud";

    // --- state the HUD and the console read --------------------------------------------------
    int gear = 1;  // -1 reverse, 0 neutral, 1.. forward
    bool manual = false;
    float rpm = 0.0f;
    float speed = 0.0f;        // km/h along the nose, negative reversing
    int speedometer = 0;       // whole km/h as the dial shows them
    float throttle = 0.0f;     // 0..1 fuel given
    float braking = 0.0f;      // 0..1 of the brakes applied
    float steer_angle = 0.0f;  // degrees of the front wheels, positive to the right
    bool handbrake = false;
    int light_mode = TruckLamps::kOff;

    TruckController();
    ~TruckController() override;

    float speed_kmh() const override;
    float steering_wheel_degrees() const override { return steer_angle * steering_wheel_turns; }
    float engine_rpm() const override { return rpm; }

    void GearUp();
    void GearDown();
    void SetManual(int on);
    void ToggleLights();

    // The physics' vehicle, kNoVehicle before the scene starts or without physics.
    VehicleId vehicle() const { return vehicle_; }
    MobileControls* controls() const;

    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    std::string validate(const TypeRegistry& registry) const override;

  private:
    struct Smoothed {
        float accelerator = 0.0f;
        float brake_pedal = 0.0f;
        float brake = 0.0f;
    };

    PhysicsBackend* backend() const;
    bool ensure_vehicle();
    VehicleDesc vehicle_desc() const;
    DrivetrainParams drivetrain_params() const;
    SteeringParams steering_params() const;
    void make_controls();

    DriverCommand read_driver();
    void apply_actions(const DriverActions& actions);
    void drive(const DriverCommand& command, float dt);
    void apply_wheels(const DriveResult& drive, float brake, bool hand, float steer,
                      float forward_speed);
    void steer_front_wheels(float steer);
    float road_resistance(float forward_speed) const;
    float mass() const;
    bool is_driven(int wheel) const;
    void update_sound();
    void place_wheels();
    void publish(float forward_speed, const DriveResult& drive, float brake);

    VehicleId vehicle_ = kNoVehicle;
    BodyId chassis_ = kNoBody;
    Drivetrain drivetrain_;
    SteeringModel steering_;
    TruckLamps lamps_;
    Smoothed pedals_;
    ObjectHandle controls_object_;
    std::vector<Vec3> rest_hubs_;  // truck frame, springs unloaded
    Quat steering_wheel_rest_{1.0f, 0.0f, 0.0f, 0.0f};
    float measured_accel_ = 0.0f;  // m/s^2 along the nose, low-passed
    float last_forward_speed_ = 0.0f;
    bool warned_drive_type_ = false;
    bool warned_no_physics_ = false;
};

}  // namespace zv
