#pragma once

// The driving screen's route strip: how far the truck has come along the level's road and how far
// it still has to go to the finish. The road is the level's "Route" (its points in order from the
// start to the finish, as the autopilot follows them); a level without one measures the straight
// line from the truck to the finish. A level without an active finish (free ride, parking) hides
// the strip. It sits on the root of the level's interface (CANVAS_GAME), beside GAME_PAUSE_zv,
// whose language the distance is written in.
//
// Scene fields (all optional but Strip):
//   Strip          object: the strip, hidden without a finish to reach
//   Fill           UiImage: filled from the left as far as the truck has come
//   Marker         UiRect: the truck on the strip, its anchors moved along it
//   DistanceLabel  UiLabel: what is left to drive ("350 m", "1.2 km")
// Found when the scene starts: "Route", the active Finish and the truck "Kamaz".

#include <string>
#include <vector>

#include "engine/component.h"

namespace zv {

class UiImage;
class UiLabel;
class UiRect;

class RouteStrip : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr int kPeriod = 6;  // frames between two measures

    ObjectHandle Strip;
    Ref<UiImage> Fill;
    Ref<UiRect> Marker;
    Ref<UiLabel> DistanceLabel;

    void start() override;
    void update() override;

    // 0 at the start, 1 in the finish.
    float progress() const { return progress_; }
    // Metres left to drive.
    float remaining() const { return remaining_; }
    // "350 m", "1.2 km" ("1,2 км" in Russian): tens of metres below a kilometre, then tenths.
    static std::string distance_text(float metres, int language);

  private:
    void measure();
    float along_route(const Vec3& at);

    std::vector<Vec3> route_;
    std::vector<float> along_;  // metres along the route at each point
    std::size_t index_ = 0;     // the segment the truck was on at the last measure
    Vec3 finish_{0.0f};
    float total_ = 0.0f;
    float progress_ = 0.0f;
    float remaining_ = 0.0f;
    bool has_finish_ = false;
    bool searched_ = false;
    ObjectHandle truck_;
};

}  // namespace zv
