#pragma once

// A hint for a truck that is stuck: the engine has pushed for StuckSeconds of game time and the
// truck has not got going (against a tree, a pole, a wall or in a ditch). It says to reverse, or
// to restart from the pause menu, and goes once the truck moves again or the run ends. A truck
// that merely stands (at a junction, in the finish, on the brakes) pushes nothing and gets no
// hint. It sits on the root of the level's interface (CANVAS_GAME); its texts are the level's
// (Text_StuckHint of GAME_PAUSE_zv).
//
// Scene fields:
//   Hint           object: shown while the hint is due (inside the driving HUD, so a pause or an
//                  outcome panel hides it with the HUD)
//   StuckSeconds   float: game seconds of pushing without moving before the hint
//   MovingKmh      float: the truck counts as moving from this speed on
//   PushEffort     float 0..1: the engine's effort that counts as pushing
// Found when the scene starts: the truck "Kamaz" (its CarController).

#include "engine/component.h"

namespace zv {

class CarController;

class StuckHint : public Component {
  public:
    static void bind(TypeRegistry& registry);

    ObjectHandle Hint;
    float StuckSeconds = 3.0f;
    float MovingKmh = 2.0f;
    float PushEffort = 0.3f;

    void start() override;
    void update() override;

    bool showing() const { return showing_; }
    double pushing_seconds() const { return pushed_; }

  private:
    CarController* truck() const;
    void show(bool shown);

    ObjectHandle truck_;
    double pushed_ = 0.0;  // game seconds the engine has pushed a standing truck
    bool showing_ = false;
};

}  // namespace zv
