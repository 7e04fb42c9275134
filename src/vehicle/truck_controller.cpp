/*
 * Turns the driver's commands into engine, brake and steering forces on a physics vehicle, then
 * moves the visible wheels, sound and lamps to match. start records the hub positions first, since
 * the steering model, the vehicle description and the force shares are all derived from them. Each
 * update makes sure the vehicle exists, reads the driver, and passes pedals through the drivetrain
 * and steering to the wheels. The results are then published into plain fields, which the sound,
 * lamps and cab steering wheel read, so those steps must follow drive. Wheel indices mean the same
 * wheel throughout, with 0 and 1 at the front.
 */
#include "vehicle/truck_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/physics_world.h"
#include "engine/reflection.h"
#include "engine/scene.h"
#include "engine/template_library.h"
#include "platform/vehicle_package.h"
#include "vehicle/mobile_controls.h"

namespace zv {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kAirDensity = 1.225f;  // kg/m^3
constexpr float kKmhPerMs = 3.6f;
// Degrees in one radian: multiplying by it gives degrees, dividing gives radians.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
// Stands in for the mass when the truck has no Rigidbody or a mass that is not positive, so the
// resistance and drivetrain sums still get a usable number.
constexpr float kFallbackMass = 10000.0f;
// Pedals move at the speed of a foot: the engine takes its fuel in about 0.4 s and lets go
// quicker; the brakes bite in 0.2 s. Keys are all-or-nothing, this is what makes them feel heavy.
constexpr float kAcceleratorRise = 2.5f;
constexpr float kAcceleratorFall = 5.0f;
constexpr float kBrakeRise = 5.0f;
constexpr float kBrakeFall = 6.0f;
// Brakes on at least this much take the engine off the wheels: the physics lets a wheel with an
// engine force ignore its brake, and a truck's brakes always beat its engine.
constexpr float kBrakesWin = 0.05f;
// Below this speed (m/s) the rolling and air drag fade out, so they never push a standing truck.
constexpr float kDragFadeSpeed = 0.5f;
// Slower than this (m/s) the handbrake holds on every wheel. The raycast wheels share the work of
// stopping the truck between all the wheels on the ground, so two braked wheels alone let a
// parked truck creep down a hill.
constexpr float kHandbrakeHoldSpeed = 0.6f;
// The gearbox reads the truck's acceleration over about this long (s): long enough to ride over
// bumps, short enough to notice a hill starting.
constexpr float kAccelerationWindow = 0.3f;

// rise and fall are the largest steps for this frame, not rates, so callers multiply by dt first.
// The min and max stop at the target: from 0.98 towards 1 with a rise of 0.04 the result is 1, not
// 1.02.
float approach(float value, float target, float rise, float fall) {
    if (target > value) return std::min(target, value + rise);
    return std::max(target, value - fall);
}

}  // namespace

TruckController::TruckController() = default;
TruckController::~TruckController() = default;

// Null in a run without physics. drive and the wheel functions it calls use the result unchecked,
// so they may run only after ensure_vehicle has returned true.
PhysicsBackend* TruckController::backend() const { return engine().physics().backend(); }

// Asks the physics for the current speed and falls back on the last published one. Both are in
// km/h and lose their sign here, so a reversing truck also reads positive.
float TruckController::speed_kmh() const {
    PhysicsBackend* be = backend();
    if (be && be->has_vehicle(vehicle_)) return std::abs(be->vehicle_speed_kmh(vehicle_));
    return std::abs(speed);
}

MobileControls* TruckController::controls() const {
    Object* o = controls_object_.get();
    return o ? o->get_component<MobileControls>() : nullptr;
}

// --- set-up
// ----------------------------------------------------------------------------------------

DrivetrainParams TruckController::drivetrain_params() const {
    // start takes this copy once, so changing one of these fields later does not reach the running
    // drivetrain.
    DrivetrainParams s;
    s.idle_rpm = idle_rpm;
    s.launch_rpm = launch_rpm;
    s.peak_torque = peak_torque;
    s.peak_torque_rpm = peak_torque_rpm;
    s.max_power = max_power;
    s.governor_rpm = governor_rpm;
    s.max_rpm = max_rpm;
    s.gear_ratios = gear_ratios;
    s.reverse_ratio = reverse_ratio;
    s.efficiency = drivetrain_efficiency;
    s.wheel_radius = wheel_radius;
    s.shift_time = shift_time;
    s.upshift_rpm = upshift_rpm;
    s.downshift_rpm = downshift_rpm;
    return s;
}

SteeringParams TruckController::steering_params() const {
    SteeringParams s;
    s.max_angle = max_steer_angle;
    s.min_angle = min_steer_angle;
    s.lateral_accel = steer_lateral_accel;
    s.rate = steer_rate;
    s.return_rate = steer_return_rate;
    // Distance from the first hub to the last along the truck's z axis: hubs at 2.1 and -1.9 give
    // 4.0 m. The floor of 0.5 keeps it positive. With fewer than three hubs the default of
    // SteeringParams stays. rest_hubs_ must be filled before this is called.
    if (rest_hubs_.size() >= 3) s.wheelbase = std::max(0.5f, rest_hubs_[0].z - rest_hubs_.back().z);
    return s;
}

VehicleDesc TruckController::vehicle_desc() const {
    VehicleDesc desc;
    for (std::size_t i = 0; i < rest_hubs_.size(); ++i) {
        WheelDesc w;
        // The hub hangs a spring's rest length below where the suspension meets the frame.
        w.connection = rest_hubs_[i] + Vec3(0.0f, suspension_rest, 0.0f);
        w.rest_length = suspension_rest;
        w.radius = wheel_radius;
        w.stiffness = suspension_stiffness;
        w.damping_compression = damping_compression;
        w.damping_relaxation = damping_relaxation;
        w.max_suspension_force = max_suspension_force;
        w.max_travel = suspension_travel;
        w.friction_slip = friction_slip;
        w.roll_influence = roll_influence;
        // The first two entries are the front axle. is_driven, apply_wheels and steer_front_wheels
        // rely on the same order, so the wheels list must begin with the front pair.
        w.front = i < 2;
        desc.wheels.push_back(w);
    }
    return desc;
}

// An empty template name means no on-screen controls are wanted and is not reported. A template
// that cannot be made is logged, and the truck goes on without it, because read_driver copes with
// controls() being null.
void TruckController::make_controls() {
    if (mobile_controls.empty()) return;
    Object* parent = mobile_controls_parent.empty()
                         ? nullptr
                         : engine().scene().find(mobile_controls_parent, true);
    Object* made = engine().templates().instantiate(mobile_controls, parent);
    if (!made) {
        engine().log().write("TruckController: no driving controls template '" + mobile_controls +
                             "'; the truck drives by keys, pad and script only");
        return;
    }
    controls_object_ = made;
    // Ties the controls to this truck; left unset, they would look for a truck by name instead.
    if (auto* c = made->get_component<MobileControls>()) c->truck = this;
}

void TruckController::awake() { make_controls(); }

void TruckController::start() {
    // Where each hub sits on the unloaded springs, in the truck's own frame, before the wheels
    // are first moved to the physics' hubs.
    const Quat to_truck = glm::inverse(object().rotation());
    // Subtracting the truck's position and undoing its rotation gives each hub in the truck's
    // frame, whatever way it faces in the scene. A missing wheel still adds an entry, so later
    // indices keep matching the wheels list.
    for (Object* w : wheels)
        rest_hubs_.push_back(w ? to_truck * (w->position() - object().position()) : Vec3(0.0f));
    // Taken before place_wheels first turns the cab wheel, since each later turn is applied on top
    // of this rest pose.
    if (steering_wheel) steering_wheel_rest_ = steering_wheel->local_rotation();
    drivetrain_ = Drivetrain(drivetrain_params());
    steering_ = SteeringModel(steering_params());
    lamps_ = TruckLamps(headlights, headlight_glass, brake_lamps, reversing_lamps);
    lamps_.show(light_mode, false, false);
    ensure_vehicle();
    // Gives the public state fields sensible values before the first update, with no force, speed
    // or brake.
    publish(0.0f, DriveResult{}, 0.0f);
}

// The vehicle goes with its chassis body: when the body is rebuilt (a collider added or taken
// away), a new vehicle is made on the new one.
bool TruckController::ensure_vehicle() {
    PhysicsBackend* be = backend();
    if (!be) {
        if (!warned_no_physics_)
            engine().log().write(
                "TruckController: this run has no physics; the truck stands still");
        warned_no_physics_ = true;
        return false;
    }
    const BodyId body = engine().physics().body_of(object());
    if (body == kNoBody || rest_hubs_.empty()) return false;
    // Both tests matter: a new body needs a new vehicle, and a vehicle that no longer exists in
    // the physics is made again even on the same body.
    if (body == chassis_ && be->has_vehicle(vehicle_)) return true;
    // The old vehicle is removed before its handle is overwritten; afterwards nothing here could
    // reach it to remove it.
    if (be->has_vehicle(vehicle_)) be->remove_vehicle(vehicle_);
    chassis_ = body;
    vehicle_ = be->add_vehicle(body, vehicle_desc());
    return vehicle_ != kNoVehicle;
}

void TruckController::on_destroy() {
    // The truck made the controls, so it takes them away with it. The destroyed check avoids
    // asking twice when the scene has already destroyed them.
    if (Object* c = controls_object_.get(); c && !c->destroyed()) engine().destroy(c);
    if (PhysicsBackend* be = backend(); be && be->has_vehicle(vehicle_))
        be->remove_vehicle(vehicle_);
    vehicle_ = kNoVehicle;
}

// --- operations
// ------------------------------------------------------------------------------------

void TruckController::GearUp() {
    // The drivetrain owns the gear and mode. Both are read back at once, so a caller sees the
    // outcome without waiting for the next publish.
    drivetrain_.shift_up();
    gear = drivetrain_.gear();
    manual = drivetrain_.manual();
}

void TruckController::GearDown() {
    drivetrain_.shift_down();
    gear = drivetrain_.gear();
    manual = drivetrain_.manual();
}

// Takes an int so that it can be bound as an operation; anything but 0 selects manual.
void TruckController::SetManual(int on) {
    drivetrain_.set_manual(on != 0);
    gear = drivetrain_.gear();
    manual = drivetrain_.manual();
}

// Steps to the next mode and from the last one back to kOff. A light_mode outside the range, which
// scene data could set, also goes to kOff. Only the field changes here; update shows it on the
// lamps.
void TruckController::ToggleLights() {
    light_mode = light_mode >= TruckLamps::kOff && light_mode < TruckLamps::kModes - 1
                     ? light_mode + 1
                     : TruckLamps::kOff;
}

// --- every frame
// -------------------------------------------------------------------------------------

DriverCommand TruckController::read_driver() {
    auto* input = engine().find_system<InputModel>();
    // With control switched off the command is neutral and the gear and light keys are ignored
    // too, as apply_actions is not reached.
    if (!control_enabled || !input) return {};
    DriverCommand touch;
    if (MobileControls* c = controls()) touch = c->command(*input);
    // One-shot actions are applied before the held controls are returned, so a gear change already
    // counts in this frame's drive.
    apply_actions(DrivingInput::pressed(*input));
    SteeringAids aids;
    if (auto* package = engine().find_system<VehiclePackage>()) {
        aids.sensitivity = package->steer_sensitivity();
        aids.stick_dead_zone = package->stick_dead_zone();
    }
    return DrivingInput::held(*input, touch, aids);
}

void TruckController::apply_actions(const DriverActions& actions) {
    if (actions.gear_up) GearUp();
    if (actions.gear_down) GearDown();
    // Reads manual after any gear change above, so if both arrive in one frame the toggle starts
    // from the mode the shift left behind.
    if (actions.toggle_manual) SetManual(manual ? 0 : 1);
    if (actions.toggle_lights) ToggleLights();
}

void TruckController::update() {
    const float dt = static_cast<float>(engine().time().delta());
    // drive divides by dt, so a frame with no elapsed time must not reach it. The wheels are still
    // placed; place_wheels does nothing by itself when there is no vehicle.
    if (!ensure_vehicle() || dt <= 0.0f) {
        place_wheels();
        return;
    }
    // Only warns, and only once. The value is left as it is, and is_driven treats it as rear-wheel
    // drive.
    if (drive_type < kFrontWheelDrive || drive_type > kAllWheelDrive) {
        if (!warned_drive_type_)
            engine().log().write("TruckController: drive type " + std::to_string(drive_type) +
                                 " is not 0, 1 or 2; driving the rear wheels");
        warned_drive_type_ = true;
    }
    drive(read_driver(), dt);
    place_wheels();
    update_sound();
    // Runs after drive has published braking and gear. The brake lamps light above the same
    // threshold at which the brakes take the engine off the wheels.
    lamps_.show(light_mode, braking > kBrakesWin, gear == Drivetrain::kReverse);
}

void TruckController::drive(const DriverCommand& command, float dt) {
    const float v = backend()->vehicle_speed_kmh(vehicle_) / kKmhPerMs;
    // A running average that moves part of the way to the latest reading. With dt 0.03 the weight
    // is 0.1, so a sudden 2 m/s^2 shows as 0.2 after one frame. The min caps the weight at 1, so a
    // frame longer than the window takes the new reading whole instead of overshooting it.
    measured_accel_ += ((v - last_forward_speed_) / dt - measured_accel_) *
                       std::min(1.0f, dt / kAccelerationWindow);
    last_forward_speed_ = v;

    pedals_.accelerator = approach(pedals_.accelerator, command.accelerator, kAcceleratorRise * dt,
                                   kAcceleratorFall * dt);
    // The brake pedal goes to the drivetrain, which answers with a brake of its own in
    // result.brake. The separate brake command below skips the drivetrain and acts directly.
    pedals_.brake_pedal =
        approach(pedals_.brake_pedal, command.brake_pedal, kBrakeRise * dt, kBrakeFall * dt);
    pedals_.brake = approach(pedals_.brake, command.brake, kBrakeRise * dt, kBrakeFall * dt);

    DriveRequest request;
    request.accelerator = pedals_.accelerator;
    request.brake_pedal = pedals_.brake_pedal;
    request.forward_speed = v;
    request.acceleration = measured_accel_;
    request.mass = mass();
    request.engine_running = engine_running;
    const DriveResult result = drivetrain_.update(request, dt);

    // The strongest request wins; they are not added. With 0.3 from the drivetrain, 0.7 from the
    // driver and 0 from brake_input, the brake is 0.7.
    float brake = std::max({result.brake, pedals_.brake, std::clamp(brake_input, 0.0f, 1.0f)});
    // read_driver gives a neutral command while control is off, so this is what keeps an undriven
    // truck braked. It can only raise the brake, never ease it.
    if (!control_enabled) brake = std::max(brake, std::clamp(hold_brake, 0.0f, 1.0f));
    handbrake = command.handbrake;
    const float steer = steering_.update(command.steer, v, dt);
    apply_wheels(result, brake, handbrake, steer, v);
    publish(v, result, brake);
}

float TruckController::mass() const {
    auto* rb = object().get_component<Rigidbody>();
    return rb && rb->mass > 0.0f ? rb->mass : kFallbackMass;
}

// Returns newtons without a direction; the caller decides which way they act. At 0.25 m/s the fade
// is 0.5, so half the drag applies, and at a standstill none does.
float TruckController::road_resistance(float forward_speed) const {
    const float fade = std::clamp(std::abs(forward_speed) / kDragFadeSpeed, 0.0f, 1.0f);
    const float rolling = rolling_resistance * mass() * kGravity;
    const float air = 0.5f * kAirDensity * drag_area * forward_speed * forward_speed;
    return (rolling + air) * fade;
}

bool TruckController::is_driven(int wheel) const {
    const bool front = wheel < 2;
    switch (drive_type) {
        case kFrontWheelDrive:
            return front;
        case kAllWheelDrive:
            return true;
        default:
            return !front;
    }
}

void TruckController::apply_wheels(const DriveResult& result, float brake, bool hand, float steer,
                                   float forward_speed) {
    PhysicsBackend& be = *backend();
    const int count = static_cast<int>(rest_hubs_.size());
    // The floor of 1 keeps the divisions below valid if there are only two wheels.
    const int rear_count = std::max(1, count - 2);
    // Rear wheels held by the handbrake are not counted. With all-wheel drive on four wheels the
    // count falls from 4 to 2 and the front pair shares the whole push; with rear-wheel drive it
    // falls to 0 and the engine does not push.
    int driven = 0;
    for (int i = 0; i < count; ++i)
        if (is_driven(i) && !(hand && i >= 2)) ++driven;

    const float resistance = road_resistance(forward_speed);
    const bool pushing = result.force != 0.0f && brake < kBrakesWin && driven > 0;
    // The road's drag goes against the engine while it pushes; coasting, the drag, the engine
    // braking and the brakes all act through the brakes, which never push a truck backwards.
    const float push = pushing ? (result.force - std::copysign(resistance, forward_speed)) /
                                     static_cast<float>(driven)
                               : 0.0f;
    // Half the front axle's part for each front wheel. With brake 0.5, max_brake_force 80000 and a
    // front share of 0.4, each front wheel gets 8000 and each of two rear wheels 12000, together
    // 40000, half the maximum.
    const float front_brake =
        brake * max_brake_force * std::clamp(front_brake_share, 0.0f, 1.0f) * 0.5f;
    const float rear_brake =
        brake * max_brake_force * (1.0f - std::clamp(front_brake_share, 0.0f, 1.0f)) / rear_count;
    const bool parked = std::abs(forward_speed) < kHandbrakeHoldSpeed;

    for (int i = 0; i < count; ++i) {
        const bool front = i < 2;
        const bool drives = pushing && is_driven(i) && !(hand && !front);
        // Written for each wheel even when it is zero, so a push from an earlier frame cannot stay
        // on a wheel that no longer drives.
        be.set_wheel_engine_force(vehicle_, i, drives ? push : 0.0f);
        float wheel_brake = front ? front_brake : rear_brake;
        // While pushing, the drag was already taken off the engine force, so adding it here as
        // well would count it twice.
        if (!pushing) wheel_brake += resistance / static_cast<float>(count);
        if (!pushing && is_driven(i))
            wheel_brake += result.engine_brake / static_cast<float>(std::max(driven, 1));
        // With a handbrake_force of 40000 on four wheels, a nearly standing truck gets 10000 on
        // each wheel, while a moving one gets 20000 on each rear wheel and none in front.
        if (hand && parked)
            wheel_brake += handbrake_force / static_cast<float>(count);
        else if (hand && !front)
            wheel_brake += handbrake_force / rear_count;
        be.set_wheel_brake(vehicle_, i, wheel_brake);
    }
    steer_front_wheels(steer);
}

// The inner front wheel turns more than the outer, so both roll round the same centre.
void TruckController::steer_front_wheels(float steer) {
    PhysicsBackend& be = *backend();
    if (rest_hubs_.size() < 2) return;
    // Must agree with the wheelbase in steering_params, or the speed-dependent lock and the wheel
    // angles would describe different trucks.
    const float wheelbase =
        rest_hubs_.size() >= 3 ? std::max(0.5f, rest_hubs_[0].z - rest_hubs_.back().z) : 4.0f;
    const float track = std::abs(rest_hubs_[0].x - rest_hubs_[1].x);
    // Angles are positive towards +X (a right turn); the wheel on the inside of the turn turns
    // more than the outer one.
    float plus_x = steer, minus_x = steer;
    // Close to straight ahead the tangent nears zero and the radius grows without limit, so both
    // wheels simply keep the same angle.
    if (std::abs(steer) > 1e-4f) {
        // The radius is measured to the middle of the axle. With wheelbase 4, track 2 and steer
        // 0.5 rad it is about 7.32 m, giving about 0.564 rad inside and 0.448 outside. The floor
        // of 0.1 below keeps the inner distance positive when the radius is shorter than half the
        // track; a negative one would turn the inner wheel the wrong way.
        const float radius = wheelbase / std::tan(std::abs(steer));
        const float inner = std::atan(wheelbase / std::max(0.1f, radius - 0.5f * track));
        const float outer = std::atan(wheelbase / (radius + 0.5f * track));
        plus_x = std::copysign(steer > 0.0f ? inner : outer, steer);
        minus_x = std::copysign(steer > 0.0f ? outer : inner, steer);
    }
    // Which front wheel lies towards +X is read from the hubs, so the pair may be listed in either
    // order.
    const bool zero_on_plus_x = rest_hubs_[0].x >= rest_hubs_[1].x;
    be.set_wheel_steering(vehicle_, 0, zero_on_plus_x ? plus_x : minus_x);
    be.set_wheel_steering(vehicle_, 1, zero_on_plus_x ? minus_x : plus_x);
}

// These fields are outputs, overwritten on each driven frame: writing gear or manual from outside
// does not change the gearbox, which is what GearUp, GearDown and SetManual are for.
void TruckController::publish(float forward_speed, const DriveResult& result, float brake) {
    gear = drivetrain_.gear();
    manual = drivetrain_.manual();
    rpm = drivetrain_.rpm();
    speed = forward_speed * kKmhPerMs;
    // Drops the sign and rounds to the nearest whole number, so -17.6 km/h shows as 18.
    speedometer = static_cast<int>(std::lround(std::abs(speed)));
    throttle = result.throttle;
    braking = brake;
    // Zero while the brakes hold the engine off the wheels, even with the throttle open, matching
    // the brake test in apply_wheels.
    drive_effort =
        result.force != 0.0f && brake < kBrakesWin ? std::clamp(result.throttle, 0.0f, 1.0f) : 0.0f;
    // The steering model's single angle in degrees, before it is split into inner and outer wheel
    // angles.
    steer_angle = steering_.angle_degrees();
}

void TruckController::update_sound() {
    if (!engine_sound) return;
    if (!engine_running) {
        if (engine_sound->is_playing()) engine_sound->stop();
        return;
    }
    if (!engine_sound->is_playing()) engine_sound->play();
    // Share of the way from idle to top revs: idle 600, max 2600 and rpm 1100 give 0.25. With
    // pitches of 0.8 and 1.6 that makes a pitch of 1.0. The floor of 1 avoids dividing by zero if
    // the two limits are equal.
    const float revs =
        std::clamp((rpm - idle_rpm) / std::max(1.0f, max_rpm - idle_rpm), 0.0f, 1.0f);
    engine_sound->pitch = engine_min_pitch + (engine_max_pitch - engine_min_pitch) * revs;
    // Louder under load, never silent at idle.
    engine_sound->volume =
        std::clamp(max_engine_sound_volume, 0.0f, 1.0f) * (0.6f + 0.4f * throttle);
}

void TruckController::place_wheels() {
    PhysicsBackend* be = backend();
    if (!be || !be->has_vehicle(vehicle_)) return;
    // Takes world transforms straight from the physics, using the position in the wheels list as
    // the physics wheel index. An empty slot is skipped without shifting the others.
    for (std::size_t i = 0; i < wheels.size(); ++i) {
        Object* w = wheels[i];
        if (!w) continue;
        Vec3 position;
        Quat rotation;
        be->wheel_world_transform(vehicle_, static_cast<int>(i), position, rotation);
        w->set_position(position);
        w->set_rotation(rotation);
    }
    if (steering_wheel) {
        // steering_wheel_turns is a ratio, degrees of cab wheel per degree of road wheel: 20
        // degrees at a ratio of 18 is one full turn. The minus sign turns it the negative way
        // about its local z axis for a right turn. Starting from the rest pose keeps turns from
        // adding up over frames.
        const float turn = -steer_angle * steering_wheel_turns / kDegrees;
        steering_wheel->set_local_rotation(steering_wheel_rest_ *
                                           glm::angleAxis(turn, Vec3(0.0f, 0.0f, 1.0f)));
    }
}

// Returns the first problem found, or an empty text when the settings can be used.
std::string TruckController::validate(const TypeRegistry&) const {
    if (wheels.size() < 3)
        return "wheels needs at least three wheel objects (front left, front right, rear ...)";
    for (std::size_t i = 0; i < wheels.size(); ++i)
        if (!wheels[i]) return "wheels[" + std::to_string(i) + "] names no object";
    if (gear_ratios.empty()) return "gear_ratios needs at least one forward gear";
    // Written as not greater than zero, so a NaN is refused as well; a plain test for zero or less
    // would let it through.
    for (float r : gear_ratios)
        if (!(r > 0.0f)) return "gear_ratios must all be positive";
    if (!(reverse_ratio > 0.0f)) return "reverse_ratio must be positive";
    if (!(wheel_radius > 0.0f)) return "wheel_radius must be positive";
    if (!(idle_rpm > 0.0f && idle_rpm < governor_rpm && governor_rpm < max_rpm))
        return "idle_rpm, governor_rpm and max_rpm must rise in that order";
    if (!(peak_torque > 0.0f && max_power > 0.0f))
        return "peak_torque and max_power must be positive";
    return "";
}

// The quoted names are what data and scripts refer to, so a member can be renamed freely but its
// text cannot. The state fields are bound too, though publish overwrites most of them; light_mode
// keeps a value set from outside.
void TruckController::bind(TypeRegistry& registry) {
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

}  // namespace zv
