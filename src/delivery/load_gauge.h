#pragma once

// The driving screen's load gauge: how securely the load rides, as a bar that empties as the load
// slides towards the limit where it is lost, coloured and named by its state (intact, shifted,
// nearly lost). A level without a load hides it. It sits on the root of the level's interface
// (CANVAS_GAME), beside GAME_PAUSE_zv, whose language it writes in.
//
// Scene fields (all optional but Gauge):
//   Gauge        object: the gauge, hidden without a load
//   Fill         UiImage: the bar, full while the load sits where it was put
//   StateLabel   UiLabel: the load's state in words

#include "delivery/load_watch.h"
#include "engine/component.h"

namespace zv {

class UiImage;
class UiLabel;

class LoadGauge : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr int kPeriod = 10;  // frames between two measures

    ObjectHandle Gauge;
    Ref<UiImage> Fill;
    Ref<UiLabel> StateLabel;

    void start() override;
    void update() override;

    const LoadWatch& load() const { return load_; }

    // The colour of a state: green, amber, red.
    static Color colour_of(LoadWatch::State state);

  private:
    void show_state();

    LoadWatch load_;
};

}  // namespace zv
