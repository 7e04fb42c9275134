/*
 * Turns dashboard needles according to a car controller's readings. start remembers the controller
 * and each needle's rest rotation; late_update then passes each dial's share of full scale to
 * turn, which works from that rest rotation every time, so errors do not build up from frame to
 * frame.
 */
#include "cameras/cab_gauges.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/reflection.h"
#include "platform/car_controller.h"

namespace zv {

void CabGauges::start() {
    // The nearest object carrying a controller wins, starting with this one.
    for (const Object* o = &object(); o && !car_; o = o->parent())
        car_ = o->get_component<CarController>();
    for (auto [handle, state] : {std::pair{&speed_needle, &speed_}, std::pair{&rpm_needle, &rpm_}})
        if (Object* needle = handle->get()) {
            state->rest = needle->local_rotation();
            state->ready = true;
        }
}

void CabGauges::turn(const ObjectHandle& needle, Needle& state, float share) {
    Object* o = needle.get();
    if (!o || !state.ready) return;
    // With a sweep of 240, a share of 0.5 turns the needle by -120 degrees; readings above full
    // scale stop at -240.
    const float degrees = -sweep * std::clamp(share, 0.0f, 1.0f);
    o->set_local_rotation(state.rest *
                          glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 0.0f, 1.0f)));
}

void CabGauges::late_update() {
    const float speed = car_ ? car_->speed_kmh() : 0.0f;
    const float rpm = car_ ? car_->engine_rpm() : 0.0f;
    turn(speed_needle, speed_, full_speed_kmh > 0.0f ? speed / full_speed_kmh : 0.0f);
    turn(rpm_needle, rpm_, full_rpm > 0.0f ? rpm / full_rpm : 0.0f);
}

void CabGauges::bind(TypeRegistry& registry) {
    registry.add<CabGauges>("CabGauges")
        .field("speed_needle", &CabGauges::speed_needle)
        .field("rpm_needle", &CabGauges::rpm_needle)
        .field("full_speed_kmh", &CabGauges::full_speed_kmh)
        .field("full_rpm", &CabGauges::full_rpm)
        .field("sweep", &CabGauges::sweep);
}

}  // namespace zv
