/*
 * Turns the truck's position into the share of the way done and the metres left, and writes both
 * to the strip. Start collects the route points, their running distances and the finish, then
 * measures once; update repeats the measure at a fixed frame interval. A measure projects the
 * truck onto the route segments near the last match, or takes the straight line to the finish when
 * there is no usable route. Height is ignored throughout.
 */
#include "delivery/route_strip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "delivery/finish.h"
#include "delivery/game_pause_zv.h"
#include "delivery/level_texts.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_rect.h"
#include "state/key_catalogue.h"
#include "state/scene_object_names.h"

namespace zv {

namespace {

// Segments before and after the last one the truck was on that the next measure looks at: the
// truck cannot get further than that between two measures, and a road that doubles back on
// itself is not mistaken for the stretch beside it.
constexpr std::size_t kLookBack = 3;
constexpr std::size_t kLookAhead = 40;

float flat_distance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void RouteStrip::start() {
    truck_ = engine().scene().find(object_name::Kamaz, /*include_inactive=*/true);
    for (const auto& o : engine().scene().objects())
        if (!o->destroyed() && o->active() && o->get_component<Finish>()) {
            finish_ = o->position();
            has_finish_ = true;
            break;
        }
    if (Object* route = engine().scene().find(object_name::Route, /*include_inactive=*/true))
        for (Object* point : route->children()) route_.push_back(point->position());
    // A single point makes no segment, and along_route takes one from the unsigned size, so a
    // shorter route is dropped in favour of the straight line.
    if (route_.size() < 2) route_.clear();
    float sum = 0.0f;
    for (std::size_t i = 0; i < route_.size(); ++i) {
        if (i > 0) sum += flat_distance(route_[i], route_[i - 1]);
        // Points 30 m and then 50 m apart give 0, 30 and 80.
        along_.push_back(sum);
    }
    // The straight stretch from the last point to the finish counts too: 80 m of route and 20 m
    // beyond it make 100.
    if (!route_.empty()) total_ = sum + flat_distance(route_.back(), finish_);
    if (Strip) Strip->set_active(has_finish_ && truck_.get());
    measure();
}

void RouteStrip::update() {
    if (engine().time().frame % kPeriod == 0) measure();
}

// Metres along the route of the truck's nearest point on it.
float RouteStrip::along_route(const Vec3& at) {
    const Vec2 p(at.x, at.z);
    const std::size_t segments = route_.size() - 1;
    // The first search covers the whole route, since the truck may start anywhere along it. After
    // that, a last match of 10 searches segments 7 to 49; a match of 3 or less starts at 0, so the
    // unsigned subtraction cannot wrap.
    const std::size_t from = searched_ ? (index_ > kLookBack ? index_ - kLookBack : 0) : 0;
    const std::size_t to = searched_ ? std::min(segments, index_ + kLookAhead) : segments;
    searched_ = true;
    float best = std::numeric_limits<float>::max();
    float best_along = along_[index_];
    for (std::size_t i = from; i < to; ++i) {
        const Vec2 a(route_[i].x, route_[i].z), b(route_[i + 1].x, route_[i + 1].z);
        const Vec2 ab = b - a;
        const float len2 = glm::dot(ab, ab);
        // The share of the segment at the truck's nearest point, held to its ends: 10 m along a 40
        // m segment gives 0.25. Two points in the same place have no length to divide by and give
        // 0.
        const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        const float d = glm::length(p - (a + ab * t));
        if (d < best) {
            best = d;
            index_ = i;
            best_along = along_[i] + std::sqrt(len2) * t;
        }
    }
    return best_along;
}

void RouteStrip::measure() {
    Object* truck = truck_.get();
    if (!has_finish_ || !truck) return;
    const Vec3 at = truck->position();
    if (!route_.empty()) {
        const float along = along_route(at);
        // Past the route's last point only the straight line to the finish is left.
        remaining_ = along >= along_.back() ? flat_distance(at, finish_) : total_ - along;
    } else {
        remaining_ = flat_distance(at, finish_);
        // Without a route the first measured distance becomes the whole way, so progress starts at
        // 0.
        if (total_ <= 0.0f) total_ = remaining_;
    }
    // With 100 m in all and 25 left this is 0.75. Driving away from the finish cannot push it
    // below 0, and a way of no length counts as done.
    progress_ = total_ > 0.0f ? std::clamp(1.0f - remaining_ / total_, 0.0f, 1.0f) : 1.0f;
    if (Fill) Fill->fill_amount = progress_;
    if (Marker) Marker->anchor_min.x = Marker->anchor_max.x = progress_;
    if (DistanceLabel) {
        const auto* controller = object().get_component<GAME_PAUSE_zv>();
        DistanceLabel->text =
            distance_text(remaining_, controller ? controller->Perevod_game : kEnglish);
    }
}

std::string RouteStrip::distance_text(float metres, int language) {
    const LevelTexts* texts = LevelTexts::for_language(language);
    if (!texts) texts = LevelTexts::for_language(kEnglish);
    const auto unit = [&](std::size_t i) { return std::string(texts->DistanceUnits.at(i)); };
    if (!std::isfinite(metres) || metres < 0.0f) metres = 0.0f;
    char number[32];
    // From 995 m on, rounding to tens would give 1000, so the larger unit takes over: 994 shows as
    // 990, 995 as 1.0.
    if (metres < 995.0f) {
        std::snprintf(number, sizeof number, "%d",
                      static_cast<int>(std::lround(metres / 10.0f)) * 10);
        return std::string(number) + " " + unit(0);
    }
    // 1240 m becomes 12 tenths, split into 1 and 2.
    const long tenths = std::lround(metres / 100.0f);
    std::snprintf(number, sizeof number, "%ld%s%ld", tenths / 10, language == kRussian ? "," : ".",
                  tenths % 10);
    return std::string(number) + " " + unit(1);
}

void RouteStrip::bind(TypeRegistry& registry) {
    registry.add<RouteStrip>("RouteStrip")
        .field("Strip", &RouteStrip::Strip)
        .field("Fill", &RouteStrip::Fill)
        .field("Marker", &RouteStrip::Marker)
        .field("DistanceLabel", &RouteStrip::DistanceLabel);
}

}  // namespace zv
