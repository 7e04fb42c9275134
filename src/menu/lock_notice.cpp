/*
 * Shows a notice with the given texts and hides it after a wait. show() starts a new wait on each
 * call, and the counter taps_ lets a wait tell whether a later call has replaced it.
 */
#include "menu/lock_notice.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/ui_label.h"
#include "menu/menu_ui.h"

namespace zv {

void LockNotice::show(std::string_view title, std::string_view text) {
    set_text(Title, title);
    set_text(Text, text);
    object().set_active(true);
    start_sequence(stay_a_moment());
}

Sequence LockNotice::stay_a_moment() {
    // With Seconds 2.5 and taps at 0 s and 1 s, the first wait ends at 2.5 s holding 1 while taps_
    // is 2, so it hides nothing; the second hides the notice at 3.5 s.
    const int tap = ++taps_;
    co_await wait_real(Seconds);
    if (tap == taps_) object().set_active(false);
}

void LockNotice::bind(TypeRegistry& registry) {
    registry.add<LockNotice>("LockNotice")
        .field("Title", &LockNotice::Title)
        .field("Text", &LockNotice::Text)
        .field("Seconds", &LockNotice::Seconds);
}

}  // namespace zv
