#pragma once

// Tells the player what happened to their save: a damaged save the game went on from the backup
// of, bad entries taken from the backup or reset, a save that did not go through, a second window
// that does not own the save. It takes what the store has to say when the scene starts and on
// every frame after, shows it in the menu's language for ShowSeconds of real time (a tap hides it
// sooner) and then hides it. Each thing is told once: what has been shown is not shown again.
//
// Scene fields:
//   Notice       the object shown while there is something to tell (hidden otherwise)
//   Label        the label that says it
//   ShowSeconds  how long a notice stays up, real time

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/preference_store.h"

namespace zv {

class UiLabel;

class SaveNoticeLabel : public Component {
  public:
    static void bind(TypeRegistry& registry);

    ObjectHandle Notice;
    Ref<UiLabel> Label;
    float ShowSeconds = 12.0f;

    void start() override;
    void update() override;
    // Hides the notice now (its tap).
    void Close();

  private:
    void take_new();
    void show();

    std::vector<StoreNotice> shown_;
    double shown_for_ = 0.0;
    int language_ = -1;
};

}  // namespace zv
