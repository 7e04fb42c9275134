#pragma once

// The notice a tap on a locked level or season gets: what is locked and what opens it, shown for a
// moment over the panel. It sits on the notice itself; each tap shows it anew with its own texts
// and only the last tap's wait hides it, so quick taps on two locked buttons never cut the second
// notice short.
//
// Scene fields:
//   Title, Text   UiLabel: what is locked, and what opens it
//   Seconds       float: real seconds the notice stays

#include <string_view>

#include "engine/component.h"
#include "engine/sequence.h"

namespace zv {

class UiLabel;

class LockNotice : public Component {
  public:
    static void bind(TypeRegistry& registry);

    Ref<UiLabel> Title;
    Ref<UiLabel> Text;
    float Seconds = 2.5f;

    void show(std::string_view title, std::string_view text);

  private:
    Sequence stay_a_moment();

    int taps_ = 0;
};

}  // namespace zv
