/*
 * Feeds hand-made SDL events to an SdlInput and checks what the InputModel then reports about
 * keys, pointers, axes and pad buttons. The tests open no window or device: the fixture's helpers
 * fill in an SDL_Event and pass it straight to handle(). Keys and pointer events are read after
 * engine.frame(), so a test sends its events, runs a frame and then looks at the model, while
 * stick and trigger values are also read straight after the event. GoogleTest builds the fixture
 * anew for each test, so nothing held carries over.
 */
#include "input/sdl_input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/log.h"

namespace zv {
namespace {

using Phase = PointerEvent::Phase;

// Ties the input under test to the model of a real engine. The helpers' default arguments describe
// the ordinary case, so a test spells out just what differs, such as a repeat or a copied event.
class SdlInputTest : public ::testing::Test {
  protected:
    SdlInputTest()
        : engine(EngineConfig{}, nullptr),
          model(engine.system<InputModel>()),
          input(model, engine.log()) {
        // Both sizes are equal, so mouse points map one to one to pixels, and a finger at 0.25
        // across lands at 0.25 * 1280 = 320.
        input.set_window(1280, 720, 1280, 720);
    }

    void key(SDL_Keycode sym, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        input.handle(e);
    }
    // SDL gives mouse positions in window points; a which of SDL_TOUCH_MOUSEID marks an event SDL
    // made from a touch.
    void mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        input.handle(e);
    }
    void mouse_move(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
        input.handle(e);
    }
    // SDL gives finger positions as fractions of the window, 0 to 1, unlike the mouse. The default
    // device only has to differ from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
    void finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 7) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        input.handle(e);
    }
    void axis(SDL_GameControllerAxis a, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = value;
        input.handle(e);
    }
    void pad_button(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        input.handle(e);
    }
    // The frame's pointer events as (id, phase, x, y).
    std::vector<PointerEvent> frame_pointers() {
        // Events sent since the last frame show up in the model once this frame has run. The list
        // is returned as a copy, so a later frame cannot change what a test holds.
        engine.frame();
        return model.pointer_events();
    }

    // Members are initialised in this order: the model is a reference obtained from the engine,
    // and the input takes both, so moving one would use another before it exists.
    Engine engine;
    InputModel& model;
    SdlInput input;
};

TEST_F(SdlInputTest, KeysArriveUnderTheNamesTheGameAsksFor) {
    struct Case {
        SDL_Keycode sym;
        const char* name;
    };
    const Case cases[] = {{SDLK_ESCAPE, "Escape"}, {SDLK_p, "P"},       {SDLK_l, "L"},
                          {SDLK_c, "C"},           {SDLK_t, "T"},       {SDLK_a, "A"},
                          {SDLK_d, "D"},           {SDLK_LEFT, "Left"}, {SDLK_SPACE, "Space"},
                          {SDLK_RETURN, "Return"}, {SDLK_UP, "Up"}};
    for (const Case& c : cases) {
        key(c.sym, true);
        // Press and release each get their own frame, because key_down and key_up are checked as
        // news of a single frame, while key tells whether it is still held.
        engine.frame();
        EXPECT_TRUE(model.key_down(c.name)) << c.name;
        EXPECT_TRUE(model.key(c.name)) << c.name;
        key(c.sym, false);
        engine.frame();
        EXPECT_TRUE(model.key_up(c.name)) << c.name;
        EXPECT_FALSE(model.key(c.name)) << c.name;
    }
}

TEST_F(SdlInputTest, AutoRepeatIsNotANewPressAndAStrayReleaseIsIgnored) {
    key(SDLK_d, true);
    engine.frame();
    key(SDLK_d, true, true);
    engine.frame();
    EXPECT_TRUE(model.key("D"));
    EXPECT_FALSE(model.key_down("D")) << "a repeat must not press again";

    // A release whose press went to another window does not count as this frame's release.
    key(SDLK_a, false);
    engine.frame();
    EXPECT_FALSE(model.key_up("A"));
}

TEST_F(SdlInputTest, TheLeftMouseButtonIsPointerZeroAndMovesOnlyWhileHeld) {
    mouse_move(10, 10);  // hovering: no pointer
    mouse_button(SDL_MOUSEBUTTONDOWN, 100, 200);
    mouse_move(130, 190);
    mouse_button(SDL_MOUSEBUTTONUP, 130, 190);
    mouse_move(500, 500);  // after the release: nothing
    mouse_button(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT);
    // All six mouse events fall into this one frame, so the list also shows that their order is
    // kept.
    auto events = frame_pointers();
    ASSERT_EQ(events.size(), 3u);
    const Phase phases[] = {Phase::Down, Phase::Move, Phase::Up};
    const Vec2 at[] = {{100, 200}, {130, 190}, {130, 190}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].id, 0);
        EXPECT_EQ(events[i].phase, phases[i]);
        EXPECT_EQ(events[i].position, at[i]);
    }
}

TEST_F(SdlInputTest, PointsAreScaledToPixelsOnADenseScreen) {
    // Twice as many pixels as window points each way, so the point (100, 50) must arrive as (200,
    // 100).
    input.set_window(2560, 1440, 1280, 720);
    mouse_button(SDL_MOUSEBUTTONDOWN, 100, 50);
    auto events = frame_pointers();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].position, Vec2(200, 100));
}

TEST_F(SdlInputTest, FingersAreSeparatePointersNumberedFromOne) {
    finger(SDL_FINGERDOWN, 501, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 902, 0.75f, 0.5f);
    finger(SDL_FINGERMOTION, 902, 0.8f, 0.4f);
    finger(SDL_FINGERUP, 501, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 33, 0.1f, 0.1f);  // takes the freed number 1
    auto events = frame_pointers();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].id, 1);
    EXPECT_EQ(events[0].position, Vec2(320, 360));
    EXPECT_EQ(events[1].id, 2);
    EXPECT_EQ(events[2].id, 2);
    EXPECT_EQ(events[2].phase, Phase::Move);
    // 0.8 * 1280 = 1024 and 0.4 * 720 = 288. The second finger keeps number 2 while the first
    // comes and goes.
    EXPECT_EQ(events[2].position, Vec2(1024, 288));
    EXPECT_EQ(events[3].id, 1);
    EXPECT_EQ(events[3].phase, Phase::Up);
    EXPECT_EQ(events[4].id, 1);
    EXPECT_EQ(events[4].phase, Phase::Down);
}

TEST_F(SdlInputTest, SdlsCopiesOfEventsDoNotPressTwice) {
    // SDL makes mouse events out of touches and touches out of the mouse; only the originals count.
    mouse_button(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);
    mouse_move(120, 100, SDL_TOUCH_MOUSEID);
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID);
    EXPECT_TRUE(frame_pointers().empty());
}

// The dead zone is the player's, applied where the stick steers, so the stick reports its whole
// travel here, resting drift included.
TEST_F(SdlInputTest, SticksReportTheirTravelAndTriggersRunFromZeroToOne) {
    struct Case {
        SDL_GameControllerAxis axis;
        const char* name;
        Sint16 raw;
        float expected;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, "leftx", 2000, 2000.0f / 32767.0f},  // resting drift
        {SDL_CONTROLLER_AXIS_LEFTX, "leftx", 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_LEFTX, "leftx", -32768, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, "lefty", 16384, 0.5f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "righttrigger", 32767, 1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, "righttrigger", 8192, 0.25f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, "lefttrigger", 0, 0.0f},
    };
    for (const Case& c : cases) {
        axis(c.axis, c.raw);
        // The tolerance absorbs the uneven Sint16 range: -32768 / 32767 is about -1.00003, and
        // 16384 / 32767 about 0.50002.
        EXPECT_NEAR(model.axis(c.name), c.expected, 1e-3f) << c.name << " at " << c.raw;
    }
}

TEST_F(SdlInputTest, PadButtonsAreKeysNamedPadSomething) {
    const std::pair<SDL_GameControllerButton, const char*> cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "pad_a"},
        {SDL_CONTROLLER_BUTTON_B, "pad_b"},
        {SDL_CONTROLLER_BUTTON_START, "pad_start"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "pad_dpleft"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "pad_leftshoulder"}};
    for (const auto& [button, name] : cases) {
        pad_button(button, true);
        engine.frame();
        EXPECT_TRUE(model.key_down(name)) << name;
        pad_button(button, false);
        engine.frame();
        EXPECT_TRUE(model.key_up(name)) << name;
    }
}

TEST_F(SdlInputTest, LosingFocusLetsGoOfEverythingHeld) {
    key(SDLK_d, true);
    mouse_button(SDL_MOUSEBUTTONDOWN, 50, 60);
    finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f);
    // Delivers the presses first, so the frame after release_all() shows the releases by
    // themselves.
    engine.frame();
    input.release_all();
    auto events = frame_pointers();
    EXPECT_TRUE(model.key_up("D"));
    EXPECT_FALSE(model.key("D"));
    int ups = 0;
    for (const auto& e : events) ups += e.phase == Phase::Up ? 1 : 0;
    EXPECT_EQ(ups, 2) << "the mouse and the finger both go up";
    // Once let go, later moves of them are not pointer events.
    mouse_move(70, 70);
    finger(SDL_FINGERMOTION, 9, 0.6f, 0.6f);
    EXPECT_TRUE(frame_pointers().empty());
}

TEST_F(SdlInputTest, ARemovedControllerLeavesNothingHeldOrDeflected) {
    axis(SDL_CONTROLLER_AXIS_RIGHTX, 30000);
    pad_button(SDL_CONTROLLER_BUTTON_A, true);
    engine.frame();
    // Without a button really held here, the checks after the removal would pass for nothing.
    ASSERT_TRUE(model.key("pad_a"));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 42;  // not one we opened: still nothing may stay held
    input.handle(removed);
    // The release, like a press, is looked for after a frame has run.
    engine.frame();
    EXPECT_FALSE(model.gamepad_connected);
    EXPECT_FALSE(model.key("pad_a"));
    EXPECT_EQ(model.axis("rightx"), 0.0f);
}

TEST_F(SdlInputTest, WindowEventsAreNotInput) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    // A false result tells the caller that the event was not taken as input.
    EXPECT_FALSE(input.handle(e));
}

}  // namespace
}  // namespace zv
