#pragma once

// How the load rides: how far it has slid from where it sat on the bed, as a share of the slack
// the load sensor (potera_gruza) allows before the level is lost. 0 is where the load sat when it
// was first measured, 1 is the sensor's limit. The driving screen's load gauge and the finish
// panel read it; it decides nothing.

#include "engine/object.h"

namespace zv {

class Engine;

class LoadWatch {
  public:
    enum State { kIntact = 0, kShifted = 1, kNearlyLost = 2 };
    // Below kShifted of the slack the load reads as intact, from kNearlyLost on as nearly lost.
    static constexpr float kShiftedFrom = 0.2f;
    static constexpr float kNearlyLostFrom = 0.6f;

    // Finds the load sensor and the truck "Kamaz"; a level without a load has none.
    void find(Engine& engine);
    // Measures again; the first measure with both in place is where the load sits.
    void measure();

    bool has_load() const;
    float slip() const { return slip_; }
    // The worst slip measured since the load was found.
    float worst() const { return worst_; }
    State state() const { return state_of(slip_); }
    static State state_of(float slip);

  private:
    ObjectHandle load_;
    ObjectHandle truck_;
    float seated_ = -1.0f;  // m from the truck where the load sat; negative until measured
    float slip_ = 0.0f;
    float worst_ = 0.0f;
};

}  // namespace zv
