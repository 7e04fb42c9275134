#pragma once

// The fence-contact counter of a parking run, added to the truck at run time by PlayerCarManager.
// Each new contact with an object tagged "Ograda" counts once: it raises ManagerParking's
// OgradaZadeto and OgradaZadetoPodskazka (the controller turns them into the time penalty, the
// hint and game over at the second touch) and retags the piece "Untagged", so the same piece
// never counts again. One impact reports several contacts (each of the truck's colliders, each
// physics step); Zadeto shuts the counter for 0.005 s of game time after a counted one so that
// they count once.

#include "engine/component.h"
#include "engine/sequence.h"
#include "state/cross_scene_flags.h"

namespace zv {

class ColliderEnter_Parking : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr double kReleaseSeconds = 0.005;
    static constexpr const char* kFenceTag = "Ograda";
    static constexpr const char* kCountedTag = "Untagged";

    void start() override;
    void on_collision_enter(const Collision& collision) override;

  private:
    Sequence release();
};

}  // namespace zv
