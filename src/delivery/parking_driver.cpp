#include "delivery/parking_driver.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/object.h"
#include "engine/physics_world.h"
#include "engine/scene.h"
#include "platform/car_controller.h"
#include "state/cross_scene_flags.h"

namespace zv {

namespace {

constexpr float kKmh = 3.6f;
constexpr double kPi = 3.14159265358979323846;
// Slower than this (m/s) the truck stands still: a run is over and the next may begin.
constexpr float kStill = 0.06f;
// m between the samples of a planned path.
constexpr double kPathStep = 0.25;

double heading_of(double x, double z) { return std::atan2(x, z); }
double heading_of(const Vec3& v) { return heading_of(v.x, v.z); }

double wrap(double a) { return std::remainder(a, 2.0 * kPi); }

// The box round the truck's solid box colliders, along its own z: where its body's middle is.
float body_middle(Object& truck) {
    const Mat4 to_truck = glm::inverse(truck.world_matrix());
    float lo = 1e9f, hi = -1e9f;
    std::vector<Collider*> colliders = truck.get_components_in_children<Collider>();
    for (Collider* c : colliders) {
        if (c->is_trigger || c->shape != "box") continue;
        const Mat4 m = to_truck * c->object().world_matrix();
        for (int k = 0; k < 8; ++k) {
            Vec3 corner = c->center + 0.5f * Vec3(k & 1 ? c->size.x : -c->size.x,
                                                  k & 2 ? c->size.y : -c->size.y,
                                                  k & 4 ? c->size.z : -c->size.z);
            float z = (m * Vec4(corner, 1.0f)).z;
            lo = std::min(lo, z);
            hi = std::max(hi, z);
        }
    }
    return lo <= hi ? 0.5f * (lo + hi) : 0.0f;
}

}  // namespace

bool ParkingDriver::has_plan(Engine& engine) {
    return engine.scene().find("Parking_plan") != nullptr;
}

void ParkingDriver::reset() {
    state_ = State::Waiting;
    legs_.clear();
    run_ = -1;
    next_leg_ = 0;
    path_.clear();
    along_.clear();
    index_ = 0;
    stopping_ = false;
    have_last_ = false;
    integral_ = 0.0f;
}

bool ParkingDriver::read_plan(Engine& engine, Object& truck) {
    legs_.clear();
    Object* plan = engine.scene().find("Parking_plan");
    if (!plan) return false;
    for (Object* child : plan->children()) {
        const std::string& name = child->name();
        if (name.rfind("Leg_", 0) != 0) continue;
        Leg leg;
        leg.pose = {child->position().x, child->position().z, heading_of(child->forward())};
        leg.reverse = name.size() > 8 && name.compare(name.size() - 8, 8, "_reverse") == 0;
        legs_.push_back(leg);
    }
    if (tuning_.straight_to_the_bay && legs_.size() > 1)
        legs_.erase(legs_.begin(), legs_.end() - 1);
    // The truck's own measures: its axles from its wheels, its middle from its body.
    Object* wheels[4];
    for (int i = 0; i < 4; ++i) wheels[i] = truck.find_descendant("Koleso" + std::to_string(i + 1));
    if (wheels[0] && wheels[1] && wheels[2] && wheels[3]) {
        float front = 0.5f * (wheels[0]->local_position().z + wheels[1]->local_position().z);
        geometry_.rear_axle =
            0.5f * (wheels[2]->local_position().z + wheels[3]->local_position().z);
        geometry_.wheelbase = std::max(1.0f, front - geometry_.rear_axle);
    }
    geometry_.middle = body_middle(truck);
    return !legs_.empty();
}

PathPose ParkingDriver::rear_axle_pose(Object& truck) const {
    Vec3 f = truck.forward();
    Vec3 p = truck.position() + glm::normalize(Vec3(f.x, 0.0f, f.z)) * geometry_.rear_axle;
    return {p.x, p.z, heading_of(f)};
}

void ParkingDriver::begin_run(Object& truck) {
    ++run_;
    reverse_ = legs_[next_leg_].reverse;
    // Going backwards, the path is planned for the way the rear of the truck travels.
    const double turn = reverse_ ? kPi : 0.0;
    PathPose from = rear_axle_pose(truck);
    from.heading += turn;
    path_.assign(1, from);
    const double axle_from_middle = geometry_.rear_axle - geometry_.middle;
    auto go_to = [&](const PathPose& middle) {
        PathPose to{middle.x + std::sin(middle.heading) * axle_from_middle,
                    middle.z + std::cos(middle.heading) * axle_from_middle, middle.heading + turn};
        const PathPose& at = path_.back();
        if (std::hypot(to.x - at.x, to.z - at.z) < 0.3 &&
            std::fabs(wrap(to.heading - at.heading)) < 0.1)
            return;
        std::vector<PathPose> piece = dubins_path(at, to, tuning_.turn_radius, kPathStep);
        if (piece.size() >= 2) path_.insert(path_.end(), piece.begin() + 1, piece.end());
    };
    for (; next_leg_ < legs_.size() && legs_[next_leg_].reverse == reverse_; ++next_leg_) {
        const PathPose& end = legs_[next_leg_].pose;
        go_to(end);
    }
    along_.assign(1, 0.0f);
    for (std::size_t i = 1; i < path_.size(); ++i)
        along_.push_back(along_.back() +
                         static_cast<float>(
                             std::hypot(path_[i].x - path_[i - 1].x, path_[i].z - path_[i - 1].z)));
    index_ = 0;
    stopping_ = path_.size() < 2;
    integral_ = 0.0f;
}

float ParkingDriver::signed_speed(Engine& engine, Object& truck) {
    Vec3 p = truck.position();
    float dt = static_cast<float>(engine.time().delta());
    float v = speed_;
    if (have_last_ && dt > 1e-6f) v = glm::dot(p - last_position_, truck.forward()) / dt;
    last_position_ = p;
    have_last_ = true;
    speed_ = v;
    return v;
}

DriveInput ParkingDriver::hold(float) const { return DriveInput{0.0f, 0.0f, 1.0f}; }

DriveInput ParkingDriver::follow(Object& truck, float speed, float dt) {
    const PathPose axle = rear_axle_pose(truck);
    // Where the rear axle is along the path: the nearest of the next few metres of it.
    float best = 1e30f, s = along_[index_];
    std::size_t from = index_ > 4 ? index_ - 4 : 0, to = std::min(path_.size() - 1, index_ + 80);
    for (std::size_t i = from; i < to; ++i) {
        double ax = path_[i].x, az = path_[i].z, bx = path_[i + 1].x - ax, bz = path_[i + 1].z - az;
        double len2 = std::max(1e-9, bx * bx + bz * bz);
        double t = std::clamp(((axle.x - ax) * bx + (axle.z - az) * bz) / len2, 0.0, 1.0);
        float d = static_cast<float>(std::hypot(ax + bx * t - axle.x, az + bz * t - axle.z));
        if (d < best) {
            best = d;
            index_ = i;
            s = along_[i] + static_cast<float>(t) * (along_[i + 1] - along_[i]);
        }
    }
    const float length = along_.back();
    const float remaining = length - s;
    if (remaining <= tuning_.stop_within) stopping_ = true;
    if (stopping_) return hold(speed);

    const float direction = reverse_ ? -1.0f : 1.0f;
    const float moving = speed * direction;  // m/s the way the run goes
    // Steer for the path's own bend a little ahead (the wheels take a moment to turn), corrected
    // by how far the rear axle is off the path and how far its heading is off the path's: the
    // errors die out over a few metres without overshoot.
    const std::size_t i = index_;
    const double t = (s - along_[i]) / std::max(1e-6f, along_[i + 1] - along_[i]);
    const double qx = path_[i].x + (path_[i + 1].x - path_[i].x) * t,
                 qz = path_[i].z + (path_[i + 1].z - path_[i].z) * t;
    const double path_heading =
        path_[i].heading + wrap(path_[i + 1].heading - path_[i].heading) * t;
    const double travel = axle.heading + (reverse_ ? kPi : 0.0);
    const double off = (axle.x - qx) * std::cos(path_heading) -
                       (axle.z - qz) * std::sin(path_heading);  // + to the right
    const double heading_error = wrap(travel - path_heading);
    const float preview = tuning_.preview + tuning_.preview_per_mps * std::fabs(moving);
    double bend_ahead = 0.0;
    for (std::size_t j = i; j + 1 < path_.size(); ++j)
        if (along_[j + 1] > s + preview) {
            bend_ahead = wrap(path_[j + 1].heading - path_[j].heading) /
                         std::max(1e-4f, along_[j + 1] - along_[j]);
            break;
        }
    const double a = tuning_.settle_per_m;
    double curvature = bend_ahead - 2.0 * a * std::sin(heading_error) - a * a * off;
    curvature =
        std::clamp(curvature, -1.0 / tuning_.tightest_radius, 1.0 / tuning_.tightest_radius);
    // Backing up, the wheels turn the other way for the same bend of the rear's travel.
    const double wheel = std::atan(curvature * geometry_.wheelbase) * (reverse_ ? -1.0 : 1.0);
    DriveInput in;
    in.steer =
        static_cast<float>(std::clamp(glm::degrees(wheel) / tuning_.max_steer_degrees, -1.0, 1.0));

    // How fast: slower in tight turns and when off the path, and on down to a crawl for the stop.
    float bend = 0.0f;
    for (std::size_t k = index_; k + 1 < path_.size() && along_[k] < s + 6.0f; ++k)
        bend = std::max(
            bend, static_cast<float>(std::fabs(wrap(path_[k + 1].heading - path_[k].heading)) /
                                     std::max(1e-3f, along_[k + 1] - along_[k])));
    const float cruise = (reverse_ ? tuning_.reverse_kmh : tuning_.forward_kmh) / kKmh;
    const float tight = 1.0f / tuning_.turn_radius;
    const float turning = (reverse_ ? tuning_.reverse_turning_kmh : tuning_.turning_kmh) / kKmh;
    float target = cruise + (turning - cruise) * std::clamp(bend / tight, 0.0f, 1.0f);
    if (best > 0.8f) target = std::min(target, turning);
    if (next_leg_ == legs_.size() && remaining < tuning_.approach)
        target = std::min(target, tuning_.approach_kmh / kKmh);
    const float creep = tuning_.creep_kmh / kKmh;
    target = std::clamp(
        std::sqrt(2.0f * tuning_.decel * std::max(0.0f, remaining - tuning_.stop_within)), creep,
        target);

    const float error = target - moving;
    if (moving > target + 0.35f) {
        in.brake = std::clamp(0.4f * (moving - target), 0.0f, 0.6f);
        integral_ = 0.0f;
    } else {
        integral_ = std::clamp(integral_ + error * dt, 0.0f, 1.5f);
        float pedal = std::clamp(0.3f * error + 0.25f * integral_, 0.0f, 0.7f);
        in.throttle = pedal * direction;
    }
    return in;
}

DriveInput ParkingDriver::step(Engine& engine, Object& truck, CarController* car) {
    const float speed = signed_speed(engine, truck);
    if (flags::ManagerParking.FINISH_PARKING_MANAGER ||
        flags::ManagerParking.GAME_OVER_PARKING_MANAGER)
        state_ = State::Holding;
    if (state_ == State::Waiting) {
        // In a parking run the truck moves only once the countdown has given it to the driver.
        bool go =
            car && car->control_enabled &&
            (!flags::ManagerParking.PARKING_MODE_GAME || flags::ManagerParking.StartParking_On);
        if (!go) return DriveInput{};
        if (!read_plan(engine, truck)) {
            state_ = State::Holding;
            return hold(speed);
        }
        state_ = State::Driving;
        next_leg_ = 0;
        begin_run(truck);
    }
    if (state_ == State::Holding) return hold(speed);
    DriveInput in = follow(truck, speed, static_cast<float>(engine.time().delta()));
    if (stopping_ && std::fabs(speed) < kStill) {
        if (next_leg_ < legs_.size())
            begin_run(truck);
        else
            state_ = State::Holding;
    }
    return in;
}

}  // namespace zv
