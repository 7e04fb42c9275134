// The generated menu and start-up layouts as a thumb meets them: every button on screen, big
// enough to hit, and none lying over another button of the same screen. Checked on the reference
// screen and on a long phone.

#include <gtest/gtest.h>

#include <vector>

#include "engine/ui_button.h"
#include "engine/ui_panel.h"
#include "engine/ui_rect.h"
#include "menu_run.h"

namespace zv {
namespace {

// The smallest side of a touch target, in window pixels of a 1080-pixel-high screen.
constexpr float kMinTouch = 80.0f;

const UiPanel* screen_of(const Object& o) {
    for (const Object* p = o.parent(); p; p = p->parent())
        if (auto* panel = p->get_component<UiPanel>()) return panel;
    return nullptr;
}

bool overlap(const UiScreenRect& a, const UiScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

void check_buttons(MenuRun& run, const char* scene, Vec2 screen) {
    run.load(scene);
    struct Target {
        Object* object;
        const UiPanel* panel;
        UiScreenRect rect;
    };
    std::vector<Target> targets;
    for (auto& o : run.engine().scene().objects()) {
        if (!o->get_component<UiButton>() || o->name() == "ButtonGdprPolicy" ||
            o->name() == "ButtonPrivacyPolicy")
            continue;
        targets.push_back({o.get(), screen_of(*o), UiRect::screen_rect_of(*o, screen)});
    }
    ASSERT_FALSE(targets.empty());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const Target& t = targets[i];
        const std::string name = t.object->path();
        EXPECT_GE(t.rect.x, 0.0f) << name;
        EXPECT_GE(t.rect.y, 0.0f) << name;
        EXPECT_LE(t.rect.x + t.rect.w, screen.x + 0.5f) << name;
        EXPECT_LE(t.rect.y + t.rect.h, screen.y + 0.5f) << name;
        EXPECT_GE(std::min(t.rect.w, t.rect.h), kMinTouch * screen.y / 1080.0f) << name;
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            if (targets[j].panel != t.panel) continue;
            EXPECT_FALSE(overlap(t.rect, targets[j].rect))
                << name << " and " << targets[j].object->path();
        }
    }
}

TEST(Layout, EveryButtonIsOnScreenLargeEnoughAndClearOfTheOthers) {
    for (Vec2 screen : {Vec2(1920, 1080), Vec2(2340, 1080)}) {
        SaveFolder save;
        MenuRun run(save, {static_cast<int>(screen.x), static_cast<int>(screen.y)});
        check_buttons(run, "Menu", screen);
        check_buttons(run, "Start", screen);
    }
}

}  // namespace
}  // namespace zv
