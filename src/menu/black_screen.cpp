/*
 * Runs a timed fade on a cover panel and destroys the cover at the end. start() settles which
 * object is the cover and makes it opaque, then each update() shows the current opacity and lowers
 * it for the next frame. cover() looks the panel up anew each time, so without one update() does
 * nothing.
 */
#include "menu/black_screen.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/ui_panel.h"

namespace zv {

UiPanel* BlackScreen::cover() const {
    Object* o = BlackScreenImg.get();
    return o ? o->get_component<UiPanel>() : nullptr;
}

std::string BlackScreen::validate(const TypeRegistry&) const {
    // An unset cover means the component's own object, the same choice start() makes.
    Object* o = BlackScreenImg ? BlackScreenImg.get() : &object();
    if (!o->get_component<UiPanel>())
        return "BlackScreenImg '" + o->path() + "' has no UiPanel to fade";
    return "";
}

void BlackScreen::start() {
    if (!BlackScreenImg) BlackScreenImg = &object();
    if (Object* o = BlackScreenImg.get()) o->set_active(true);
    // Overrides a value from the scene data, so the fade has its full length.
    AlphaBS = 1.0f;
    if (UiPanel* panel = cover()) panel->opacity = 1.0f;
}

void BlackScreen::update() {
    UiPanel* panel = cover();
    if (!panel) return;
    panel->opacity = AlphaBS;
    // Lowered after it is shown, so the first update still draws full black. A frame of 0.1 s
    // takes off 0.05.
    AlphaBS -= kFadePerSecond * static_cast<float>(engine().time().delta());
    if (AlphaBS <= 0.0f) {
        AlphaBS = 0.0f;
        engine().destroy(BlackScreenImg.get());
    }
}

void BlackScreen::bind(TypeRegistry& registry) {
    registry.add<BlackScreen>("BlackScreen")
        .field("BlackScreenImg", &BlackScreen::BlackScreenImg)
        .field("AlphaBS", &BlackScreen::AlphaBS);
}

}  // namespace zv
