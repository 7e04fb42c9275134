#include "delivery/load_watch.h"

#include <algorithm>
#include <cmath>

#include "delivery/potera_gruza.h"
#include "engine/engine.h"
#include "state/scene_object_names.h"

namespace zv {

namespace {
// Less slack than this (m) between the seated load and the sensor's limit is a level whose load
// sensor sits at its limit from the start: the gauge then reads only the limit itself.
constexpr float kNoSlack = 0.05f;
}  // namespace

void LoadWatch::find(Engine& engine) {
    load_ = ObjectHandle();
    for (const auto& o : engine.scene().objects())
        if (!o->destroyed() && o->get_component<potera_gruza>()) {
            load_ = o.get();
            break;
        }
    truck_ = engine.scene().find(object_name::Kamaz, /*include_inactive=*/true);
    seated_ = -1.0f;
    slip_ = worst_ = 0.0f;
}

bool LoadWatch::has_load() const { return load_.get() && truck_.get(); }

void LoadWatch::measure() {
    Object* load = load_.get();
    Object* truck = truck_.get();
    if (!load || !truck) return;
    const auto* sensor = load->get_component<potera_gruza>();
    if (!sensor) return;
    const float distance = glm::distance(load->position(), truck->position());
    if (!std::isfinite(distance)) return;
    if (seated_ < 0.0f) seated_ = std::min(distance, sensor->Distance_gruz);
    const float slack = sensor->Distance_gruz - seated_;
    if (slack < kNoSlack)
        slip_ = distance > sensor->Distance_gruz ? 1.0f : 0.0f;
    else
        slip_ = std::clamp((distance - seated_) / slack, 0.0f, 1.0f);
    worst_ = std::max(worst_, slip_);
}

LoadWatch::State LoadWatch::state_of(float slip) {
    if (slip >= kNearlyLostFrom) return kNearlyLost;
    if (slip >= kShiftedFrom) return kShifted;
    return kIntact;
}

}  // namespace zv
