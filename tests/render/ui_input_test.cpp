// Taps and drags as a player makes them: SDL mouse events through the input translator into the
// input model, then the interface model's frame. No window is needed for this path.

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/reflection.h"
#include "engine/ui_button.h"
#include "engine/ui_canvas.h"
#include "engine/ui_drag_area.h"
#include "engine/ui_model.h"
#include "engine/ui_rect.h"
#include "input/sdl_input.h"

namespace zv {
namespace {

// Receiver for a button's click: the binding in the tap test finds it by the strings "Counter" and
// "Hit", so those must match the names registered in the fixture's constructor.
class Counter : public Component {
  public:
    int hits = 0;
    void Hit() { ++hits; }
};

class UiInputTest : public ::testing::Test {
  protected:
    UiInputTest()
        : engine(EngineConfig{}, nullptr), input(engine.system<InputModel>(), engine.log()) {
        engine.registry().add<Counter>("Counter").op("Hit", &Counter::Hit);
        // The interface model and the input translator get the same 1280 by 720, and centre_of()
        // passes it too, so a point taken from a UiScreenRect can be sent as a mouse position
        // without scaling.
        engine.system<UiModel>().set_screen_size(1280, 720);
        input.set_window(1280, 720, 1280, 720);
        counter = engine.scene().create_object("Receiver")->add_component<Counter>();
        canvas = engine.scene().create_object("Canvas");
        canvas->add_component<UiCanvas>();
    }
    Object* element(const std::string& name, Vec2 at, Vec2 size) {
        Object* o = engine.scene().create_object(name, canvas);
        auto* r = o->add_component<UiRect>();
        r->anchored_position = at;
        r->size = size;
        return o;
    }
    Vec2 centre_of(const Object& o) {
        UiScreenRect r = UiRect::screen_rect_of(o, Vec2(1280, 720));
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void mouse(Uint32 type, Vec2 at) {
        // SDL_Event is a union, so the type decides which member is filled: motion for moves,
        // button for presses and releases. Positions are cut to whole pixels.
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = static_cast<Sint32>(at.x);
            e.motion.y = static_cast<Sint32>(at.y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(at.x);
            e.button.y = static_cast<Sint32>(at.y);
        }
        input.handle(e);
    }
    // Press and release each get a frame of their own, so the interface model sees the pointer
    // held before it sees it let go.
    void tap(Vec2 at) {
        mouse(SDL_MOUSEBUTTONDOWN, at);
        engine.frame();
        mouse(SDL_MOUSEBUTTONUP, at);
        engine.frame();
    }

    // Must stay declared before `input`: members are built in declaration order, and the
    // translator's constructor takes this engine's input model and log.
    Engine engine;
    SdlInput input;
    Counter* counter = nullptr;
    Object* canvas = nullptr;
};

TEST_F(UiInputTest, ATapOnAButtonCallsItsOperationAndATapBesideItDoesNot) {
    Object* o = element("Play", {300, 0}, {240, 120});
    o->add_component<UiButton>()->on_click.push_back(
        OpBinding{&counter->object(), "Counter", "Hit"});
    Vec2 c = centre_of(*o);
    UiScreenRect r = UiRect::screen_rect_of(*o, Vec2(1280, 720));
    struct Case {
        Vec2 at;
        int hits;
    };
    // The last point lies 2 pixels inside the top left corner and still counts, so the whole
    // rectangle takes taps, while 5 pixels outside an edge does not.
    const Case cases[] = {
        {c, 1}, {{r.x - 5, c.y}, 0}, {{c.x, r.y + r.h + 5}, 0}, {{r.x + 2, r.y + 2}, 1}};
    for (const Case& k : cases) {
        counter->hits = 0;
        tap(k.at);
        EXPECT_EQ(counter->hits, k.hits) << "tap at " << k.at.x << ", " << k.at.y;
    }
}

TEST_F(UiInputTest, ADragOnADragAreaMovesItsDelta) {
    Object* o = element("Steer", {-300, 0}, {400, 400});
    auto* area = o->add_component<UiDragArea>();
    Vec2 c = centre_of(*o);
    mouse(SDL_MOUSEBUTTONDOWN, c);
    engine.frame();
    EXPECT_TRUE(area->dragging());
    mouse(SDL_MOUSEMOTION, c + Vec2(30, -10));
    mouse(SDL_MOUSEMOTION, c + Vec2(50, -20));
    engine.frame();
    // Moves within one frame add up: (30, -10) and then a further (20, -10) give (50, -20), not
    // just the last step.
    EXPECT_EQ(area->drag_delta(), Vec2(50, -20));
    engine.frame();
    EXPECT_EQ(area->drag_delta(), Vec2(0.0f)) << "a frame without moves has no delta";
    // Dragged off the area, it keeps following until the button goes up.
    mouse(SDL_MOUSEMOTION, c + Vec2(900, 0));
    engine.frame();
    // Measured from where the last frame left the pointer: 900 - 50 = 850 across and 0 - (-20) =
    // 20 down.
    EXPECT_EQ(area->drag_delta(), Vec2(850, 20));
    mouse(SDL_MOUSEBUTTONUP, c + Vec2(900, 0));
    engine.frame();
    EXPECT_FALSE(area->dragging());
}

}  // namespace
}  // namespace zv
