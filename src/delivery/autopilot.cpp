#include "delivery/autopilot.h"

#include <algorithm>
#include <cmath>

#include "delivery/finish.h"
#include "platform/car_controller.h"
#include "state/scene_object_names.h"

namespace zv {

namespace {

constexpr float kKmh = 3.6f;

float flat_distance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

// Heading of a flat direction, radians, 0 along +Z and growing towards +X.
float heading_of(const Vec3& d) { return std::atan2(d.x, d.z); }

float wrap_angle(float a) {
    while (a > glm::pi<float>()) a -= glm::two_pi<float>();
    while (a < -glm::pi<float>()) a += glm::two_pi<float>();
    return a;
}

}  // namespace

void Autopilot::set_enabled(bool on) {
    enabled_ = on;
    parking_.reset();
    route_.clear();
    index_ = 0;
    progress_ = 0.0f;
    last_ = DriveInput{};
}

void Autopilot::scene_unloading(Engine&) {
    // The next scene has its own road; it is looked up again when the truck is there.
    route_.clear();
    index_ = 0;
    progress_ = 0.0f;
    truck_ = ObjectHandle();
    parking_.reset();
}

bool Autopilot::find_route(Engine& engine) {
    Object* route = engine.scene().find(object_name::Route, true);
    if (!route || route->children().size() < 2) return false;
    route_.clear();
    along_.clear();
    for (Object* p : route->children()) route_.push_back(p->position());
    float total = 0.0f;
    along_.push_back(0.0f);
    for (std::size_t i = 1; i < route_.size(); ++i) {
        total += glm::length(route_[i] - route_[i - 1]);
        along_.push_back(total);
    }
    have_finish_ = false;
    for (auto& o : engine.scene().objects())
        if (!o->destroyed() && o->get_component<Finish>()) {
            finish_ = o->position();
            have_finish_ = true;
            break;
        }
    if (!have_finish_) finish_ = route_.back();
    index_ = 0;
    progress_ = 0.0f;
    return true;
}

Vec3 Autopilot::point_ahead(float distance) const {
    float s = std::clamp(progress_ + distance, 0.0f, along_.back());
    auto it = std::upper_bound(along_.begin(), along_.end(), s);
    std::size_t i = std::clamp<std::size_t>(static_cast<std::size_t>(it - along_.begin()), 1,
                                            route_.size() - 1);
    float span = along_[i] - along_[i - 1];
    float t = span > 1e-4f ? (s - along_[i - 1]) / span : 1.0f;
    return glm::mix(route_[i - 1], route_[i], t);
}

// How sharply the road turns in the next stretch: the largest heading change per metre.
float Autopilot::bend_ahead(float distance) const {
    float worst = 0.0f;
    const float step = 6.0f;
    for (float d = 0.0f; d < distance; d += step) {
        Vec3 a = point_ahead(d), b = point_ahead(d + step), c = point_ahead(d + 2 * step);
        Vec3 ab = b - a, bc = c - b;
        if (glm::length(Vec2(ab.x, ab.z)) < 0.5f || glm::length(Vec2(bc.x, bc.z)) < 0.5f) continue;
        float turn = std::fabs(wrap_angle(heading_of(bc) - heading_of(ab)));
        // A bend further away needs less slowing now: the truck has room to brake for it.
        worst = std::max(worst, turn / step / (1.0f + d / 40.0f));
    }
    return worst;
}

float Autopilot::target_speed_kmh(float distance_to_finish) const {
    float v = tuning_.cruise_kmh / kKmh;
    float curvature = bend_ahead(45.0f);
    if (curvature > 1e-4f) v = std::min(v, std::sqrt(tuning_.lateral_accel / curvature));
    v = std::max(v, tuning_.min_kmh / kKmh);
    // Brake smoothly for the finish: from v, at `decel`, it stops where it should.
    float room = std::max(0.0f, distance_to_finish - tuning_.stop_radius);
    v = std::min(v, std::sqrt(2.0f * tuning_.decel * room));
    return v * kKmh;
}

void Autopilot::begin_frame(Engine& engine) {
    if (!enabled_) return;
    auto* input = engine.find_system<InputModel>();
    if (!input) return;
    Object* truck = truck_.get();
    if (!truck) {
        truck = engine.scene().find(object_name::Kamaz);
        truck_ = ObjectHandle(truck);
    }
    if (truck && ParkingDriver::has_plan(engine)) {
        DriveInput d = parking_.step(engine, *truck, truck->get_component<CarController>());
        input->scripted_drive = d;
        last_ = d;
        return;
    }
    if (!truck || (route_.empty() && !find_route(engine))) {
        input->scripted_drive = DriveInput{};
        last_ = DriveInput{};
        return;
    }
    auto* car = truck->get_component<CarController>();
    float speed = car ? car->speed_kmh() : 0.0f;
    Vec3 pos = truck->position();

    // Where the truck is along the road: the nearest point of the next few segments.
    float best = 1e30f;
    for (std::size_t i = static_cast<std::size_t>(index_);
         i + 1 < route_.size() && i < static_cast<std::size_t>(index_) + 25; ++i) {
        Vec3 a = route_[i], b = route_[i + 1];
        Vec3 ab = b - a;
        float len2 = std::max(1e-6f, ab.x * ab.x + ab.z * ab.z);
        float t = std::clamp(((pos.x - a.x) * ab.x + (pos.z - a.z) * ab.z) / len2, 0.0f, 1.0f);
        Vec3 q = a + ab * t;
        float d = flat_distance(q, pos);
        if (d < best) {
            best = d;
            index_ = static_cast<int>(i);
            progress_ = along_[i] + t * (along_[i + 1] - along_[i]);
        }
    }

    Object* box = truck->find_descendant(object_name::Finishbox);
    Vec3 front = box ? box->position() : pos;
    // Along the road while there is road left; on the last stretch, straight to the finish point
    // from the truck's finish box, which is what the finish checks.
    float road_left = along_.back() - progress_ + flat_distance(route_.back(), finish_);
    float to_finish = road_left < 30.0f ? flat_distance(front, finish_) : road_left;

    DriveInput d;
    float target = target_speed_kmh(to_finish);
    bool arrived = flat_distance(front, finish_) < tuning_.stop_radius + 1.0f ||
                   to_finish <= tuning_.stop_radius;
    if (arrived) {
        // Hold still: brake down to a crawl, then let go so the gearbox never takes the held brake
        // at a standstill as a wish to reverse.
        d.brake = speed > 0.6f ? 0.6f : 0.0f;
    } else {
        float err = target - speed;
        if (err > 0.0f)
            d.throttle = std::clamp(err * 0.12f, 0.0f, 1.0f);
        else if (err < -2.0f)
            d.brake = std::clamp(-err * 0.05f, 0.0f, 0.7f);
        // Steer along the road a little ahead, and back towards its centre line when off it, so
        // the truck takes bends and bridge entries on the road's middle rather than cutting in.
        float lookahead = tuning_.lookahead_min + tuning_.lookahead_per_kmh * speed;
        Vec3 aim = to_finish < lookahead ? finish_ : point_ahead(lookahead);
        Vec3 here = point_ahead(0.0f);
        Vec3 fwd = truck->forward();
        Vec3 right_dir(fwd.z, 0.0f, -fwd.x);
        float cross = glm::dot(here - pos, right_dir);
        float error = wrap_angle(heading_of(aim - here) - heading_of(fwd));
        if (to_finish < lookahead) error = wrap_angle(heading_of(finish_ - pos) - heading_of(fwd));
        error += std::atan2(tuning_.centring * cross, speed / kKmh + 1.5f);
        d.steer = std::clamp(glm::degrees(error) / tuning_.steer_full_degrees, -1.0f, 1.0f);
    }
    input->scripted_drive = d;
    last_ = d;
}

}  // namespace zv
