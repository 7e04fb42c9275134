/*
 * Fades a UiPanel in by raising AlphaBS from 0 to 1 and copying it to the panel's opacity. awake()
 * settles which object is the cover and clears it, then update() moves the fade on.
 */
#include "menu/show_loading_screen.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/ui_panel.h"

namespace zv {

UiPanel* ShowLoadingScreen::cover() const {
    Object* o = BlackScreenImg.get();
    return o ? o->get_component<UiPanel>() : nullptr;
}

std::string ShowLoadingScreen::validate(const TypeRegistry&) const {
    // Falls back to its own object just as awake() does, so the check covers the object that will
    // really be faded.
    Object* o = BlackScreenImg ? BlackScreenImg.get() : &object();
    if (!o->get_component<UiPanel>())
        return "BlackScreenImg '" + o->path() + "' has no UiPanel to fade";
    return "";
}

void ShowLoadingScreen::awake() {
    if (!BlackScreenImg) BlackScreenImg = &object();
    if (Object* o = BlackScreenImg.get()) o->set_active(true);
    AlphaBS = 0.0f;
    if (UiPanel* panel = cover()) panel->opacity = 0.0f;
}

void ShowLoadingScreen::update() {
    UiPanel* panel = cover();
    if (!panel) return;
    // The opacity is written before the step, so the first update still shows a clear cover. At 60
    // frames a second a step is about 0.108, and the tenth reaches 1, where the minimum holds it.
    panel->opacity = AlphaBS;
    AlphaBS =
        std::min(AlphaBS + kFadePerSecond * static_cast<float>(engine().time().delta()), 1.0f);
}

void ShowLoadingScreen::bind(TypeRegistry& registry) {
    registry.add<ShowLoadingScreen>("ShowLoadingScreen")
        .field("BlackScreenImg", &ShowLoadingScreen::BlackScreenImg)
        .field("AlphaBS", &ShowLoadingScreen::AlphaBS);
}

}  // namespace zv
