#pragma once

// On a first start on a touch screen the player chooses how to steer before the first level:
// one screen with the three schemes (arrows, steering wheel, tilt) over the menu. The scheme
// buttons call the menu's own choice (which writes "Controls") and then Choose, which records
// that the question was answered and closes the screen. A player who already has coins is no
// new player and is not asked; neither is one without a touch screen (keys, pad and mouse drive
// there, and the choice stays in the settings).
//
// Scene fields:
//   Panel          object: the choice screen, shown when the scene starts if the question is open
//   Title, Hint    UiLabel: the question and a line saying the settings can change it later
//   ChoiceLabels   UiLabel: the captions of the three choices, in the order of Choose's numbers

#include <vector>

#include "engine/component.h"

namespace zv {

class UiLabel;

class FirstControlChoice : public Component {
  public:
    static void bind(TypeRegistry& registry);

    ObjectHandle Panel;
    Ref<UiLabel> Title;
    Ref<UiLabel> Hint;
    std::vector<Ref<UiLabel>> ChoiceLabels;

    // A scheme was chosen (the level's numbering: 0 arrows, 1 steering wheel, 2 tilt).
    void Choose(int scheme);

    void start() override;

    // Whether this start asks: a touch screen, the question not answered, no coins yet.
    bool should_ask() const;
};

}  // namespace zv
