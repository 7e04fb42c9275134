/*
 * Drives canvases, buttons, sliders, drag areas and panels inside a real engine and checks their
 * layout, input and animation. Buttons and sliders call a receiver component through operation
 * bindings, and the tests read its hit count and last argument. Pointer events are only queued by
 * the helpers and take effect in the next engine.frame(), while ui.click() and ui.slide() act at
 * once. Screen points and rectangles are in window pixels with y down, but anchored positions have
 * y up. Two further fixtures build on the first, one adding an animated panel and one loading the
 * UI from scene data.
 */
#include "engine/ui_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "engine/ui_button.h"
#include "engine/ui_canvas.h"
#include "engine/ui_drag_area.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_panel.h"
#include "engine/ui_rect.h"
#include "engine/ui_slider.h"

namespace zv {
namespace {

// What the bindings call: counts calls and keeps the last argument.
class Target : public Component {
  public:
    // Counts calls of all three operations together, so a test that cares which one ran also looks
    // at the last argument.
    int hits = 0;
    int last_int = -1;
    float last_float = -1.0f;
    void Hit() { ++hits; }
    void Take(int v) {
        ++hits;
        last_int = v;
    }
    void Value(float v) {
        ++hits;
        last_float = v;
    }
};

class UiTest : public ::testing::Test {
  protected:
    UiTest()
        : engine(EngineConfig{}, nullptr),
          ui(engine.system<UiModel>()),
          input(engine.system<InputModel>()) {
        engine.registry()
            .add<Target>("Target")
            .op("Hit", &Target::Hit)
            .op("Take", &Target::Take)
            .op("Value", &Target::Value);
        // Made straight in the scene the engine starts with, so no scene data is needed. These
        // objects go when another scene is loaded in its place.
        target_object = engine.scene().create_object("Receiver");
        target = target_object->add_component<Target>();
        canvas = make_canvas("Canvas", 0);
    }

    Object* make_canvas(const std::string& name, int sort_order) {
        Object* o = engine.scene().create_object(name);
        o->add_component<UiCanvas>()->sort_order = sort_order;
        return o;
    }
    // A rectangle anchored at the parent's centre, `at` from it to its own centre.
    Object* rect(Object* parent, const std::string& name, Vec2 at, Vec2 size) {
        Object* o = engine.scene().create_object(name, parent);
        // The rectangle's default anchors and pivot are at the centre, which is why only position
        // and size are set here.
        UiRect* r = o->add_component<UiRect>();
        // Positive y moves the rectangle up, against the direction of the points given to down,
        // move and up.
        r->anchored_position = at;
        r->size = size;
        return o;
    }
    UiButton* button(Object* parent, const std::string& name, Vec2 at = Vec2(0),
                     Vec2 size = Vec2(200, 100), const std::string& op = "Hit") {
        UiButton* b = rect(parent, name, at, size)->add_component<UiButton>();
        // The binding carries no chosen argument yet; tests that use "Take" set int_arg on
        // on_click[0] afterwards.
        b->on_click.push_back(OpBinding{target_object, "Target", op});
        return b;
    }
    // The id tells fingers apart: a press, its moves and its release belong together only when
    // they share it.
    void down(Vec2 p, int id = 0) { input.queue_pointer({id, PointerEvent::Phase::Down, p}); }
    void move(Vec2 p, int id = 0) { input.queue_pointer({id, PointerEvent::Phase::Move, p}); }
    void up(Vec2 p, int id = 0) { input.queue_pointer({id, PointerEvent::Phase::Up, p}); }
    // Press and release fall in separate frames, so afterwards the press is fully over and the
    // next tap starts afresh.
    void tap(Vec2 p) {
        down(p);
        engine.frame();
        up(p);
        engine.frame();
    }

    // The screen's centre at the default 1920 x 1080.
    static constexpr float cx = 960.0f;
    static constexpr float cy = 540.0f;

    // Declared before ui and input because members are initialised in declaration order and both
    // references are taken from the engine.
    Engine engine;
    UiModel& ui;
    InputModel& input;
    Object* target_object;
    Target* target;
    Object* canvas;
};

// Allows a hundredth of a pixel, since scales such as 2/3 can't be held exactly in a float.
void expect_rect(const UiScreenRect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 0.01f);
    EXPECT_NEAR(r.y, y, 0.01f);
    EXPECT_NEAR(r.w, w, 0.01f);
    EXPECT_NEAR(r.h, h, 0.01f);
}

// --- layout ------------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    Vec2 screen;
    // The size is added to the distance between the anchors. With both anchors on one point it is
    // the plain size; with anchors at 0 and 1 across 1920 pixels, -40 gives 1880, a margin of 20
    // on each side.
    Vec2 anchor_min, anchor_max, position, size, pivot;
    Vec3 scale;
    float x, y, w, h;  // expected, window pixels, y down
};

TEST_F(UiTest, RectFollowsAnchorsPivotAndScaleAtEachScreenSize) {
    // 1280/1920 and 720/1080 are both 2/3, so every canvas length shrinks by the same amount.
    const float third = 2.0f / 3.0f;
    // The width ratio is 1.25 and the height ratio 1; weighing them equally gives their geometric
    // mean, about 1.118.
    const float wide = std::sqrt(2400.0f / 1920.0f);  // 2400 x 1080: only the width grew
    // In the first row the pivot is the top-right corner, set 20 in from the screen's: the right
    // edge is at 1900, the left at 1700 and the top at 20. In "positive y moves up" the bottom
    // edge is 30 above the screen's bottom, at 1050, so a height of 50 puts the top at 1000.
    const LayoutCase cases[] = {
        {"top-right corner",
         {1920, 1080},
         {1, 1},
         {1, 1},
         {-20, -20},
         {200, 100},
         {1, 1},
         Vec3(1),
         1700,
         20,
         200,
         100},
        {"top-right corner, 720p",
         {1280, 720},
         {1, 1},
         {1, 1},
         {-20, -20},
         {200, 100},
         {1, 1},
         Vec3(1),
         1280 - 220 * third,
         20 * third,
         200 * third,
         100 * third},
        {"top-right corner, wide",
         {2400, 1080},
         {1, 1},
         {1, 1},
         {-20, -20},
         {200, 100},
         {1, 1},
         Vec3(1),
         2400 - 220 * wide,
         20 * wide,
         200 * wide,
         100 * wide},
        {"positive y moves up",
         {1920, 1080},
         {0, 0},
         {0, 0},
         {10, 30},
         {100, 50},
         {0, 0},
         Vec3(1),
         10,
         1000,
         100,
         50},
        {"stretched with margins",
         {1920, 1080},
         {0, 0},
         {1, 1},
         {0, 0},
         {-40, -40},
         {0.5f, 0.5f},
         Vec3(1),
         20,
         20,
         1880,
         1040},
        {"stretched, 720p",
         {1280, 720},
         {0, 0},
         {1, 1},
         {0, 0},
         {-40, -40},
         {0.5f, 0.5f},
         Vec3(1),
         20 * third,
         20 * third,
         1280 - 40 * third,
         720 - 40 * third},
        {"stretched across only",
         {1920, 1080},
         {0, 0.5f},
         {1, 0.5f},
         {0, 0},
         {-100, 80},
         {0.5f, 0.5f},
         Vec3(1),
         50,
         500,
         1820,
         80},
        {"scale around centre",
         {1920, 1080},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {0.5f, 0.5f},
         Vec3(2),
         760,
         440,
         400,
         200},
        {"scale around top-left pivot",
         {1920, 1080},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {0, 1},
         Vec3(2),
         960,
         540,
         400,
         200},
    };
    // Scaling keeps the pivot in place. Doubling 200 x 100 about the centre (960, 540) puts its
    // corner at 760, 440; about the top-left pivot, the corner stays at 960, 540 and the rectangle
    // grows right and down.
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        // No frame is run in this loop: screen_rect() has to answer for the size and the fields as
        // they are at the call.
        ui.set_screen_size(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        Object* o = engine.scene().create_object(c.name, canvas);
        UiRect* r = o->add_component<UiRect>();
        r->anchor_min = c.anchor_min;
        r->anchor_max = c.anchor_max;
        r->anchored_position = c.position;
        r->size = c.size;
        r->pivot = c.pivot;
        r->scale = c.scale;
        expect_rect(r->screen_rect(), c.x, c.y, c.w, c.h);
    }
}

TEST_F(UiTest, ParentScaleShrinksChildrenAroundTheParentPivot) {
    Object* parent = rect(canvas, "Parent", Vec2(0), Vec2(400, 400));
    parent->get_component<UiRect>()->scale = Vec3(0.5f);
    Object* child = rect(parent, "Child", Vec2(0), Vec2(100, 100));
    UiRect* cr = child->get_component<UiRect>();
    // Pins the child's top-right corner to the parent's, away from the parent's pivot, so the
    // parent's scale has to move the child as well as shrink it.
    cr->anchor_min = cr->anchor_max = cr->pivot = Vec2(1, 1);

    // 400 scaled by 0.5 is 200, centred on (960, 540), so the corner is at 860, 440. The child's
    // right edge meets the parent's at 1060, and its width of 50 puts its left edge at 1010.
    expect_rect(parent->get_component<UiRect>()->screen_rect(), 860, 440, 200, 200);
    UiScreenRect r = cr->screen_rect();
    expect_rect(r, 1010, 440, 50, 50);
    // The reported scale includes everything above the rectangle: the parent's 0.5 times the
    // canvas scale, which is 1 here and 2/3 at 1280 x 720 below.
    EXPECT_FLOAT_EQ(r.scale.x, 0.5f);

    ui.set_screen_size(1280, 720);
    const float k = 2.0f / 3.0f;
    expect_rect(cr->screen_rect(), 1010 * k, 440 * k, 50 * k, 50 * k);
    EXPECT_FLOAT_EQ(cr->screen_rect().scale.y, 0.5f * k);
}

TEST_F(UiTest, MatchChoosesBetweenWidthAndHeightGeometrically) {
    UiCanvas* c = canvas->get_component<UiCanvas>();
    const Vec2 tall(1080, 1920);  // portrait: width ratio 0.5625, height ratio 1.777
    c->match = 0.0f;
    EXPECT_NEAR(c->scale_factor(tall), 0.5625f, 1e-5f);
    c->match = 1.0f;
    EXPECT_NEAR(c->scale_factor(tall), 1920.0f / 1080.0f, 1e-5f);
    // 0.5625 and 1.7778 are reciprocals, so halfway between them geometrically is exactly 1. A
    // plain average would give about 1.17.
    c->match = 0.5f;
    EXPECT_NEAR(c->scale_factor(tall), 1.0f, 1e-5f);
}

// --- taps ----------------------------------------------------------------------------------------

struct TapCase {
    const char* name;
    Vec2 down, up;
    int hits;
};

TEST_F(UiTest, OnlyDownAndUpOnTheSameButtonIsATap) {
    button(canvas, "Play");  // 200 x 100 at the centre
    // The button spans x 860 to 1060 and y 490 to 590. An offset of (90, 40) from the centre is
    // still on it, and 150 to the right is off it.
    const TapCase cases[] = {
        {"on it", {cx, cy}, {cx + 90, cy + 40}, 1},
        {"outside", {cx + 150, cy}, {cx + 150, cy}, 0},
        {"slid off before letting go", {cx, cy}, {cx + 150, cy}, 0},
        {"slid on from outside", {cx + 150, cy}, {cx, cy}, 0},
    };
    for (const TapCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One button serves every row, so the count starts again for each.
        target->hits = 0;
        down(c.down);
        engine.frame();
        up(c.up);
        engine.frame();
        EXPECT_EQ(target->hits, c.hits);
    }
}

TEST_F(UiTest, TapWithinOneFramePassesTheBoundArgument) {
    UiButton* b = button(canvas, "Level", Vec2(0), Vec2(200, 100), "Take");
    b->on_click[0].int_arg = 7;
    // Both events wait for the same frame. They must be handled in order, or a quick tap on a slow
    // frame would be lost.
    down({cx, cy});
    up({cx, cy});
    engine.frame();
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(target->last_int, 7);
    // A press that begins and ends in one frame shows both edges, pressed and released, while the
    // held state is already over.
    EXPECT_TRUE(b->pressed_this_frame());
    EXPECT_TRUE(b->released());
    EXPECT_FALSE(b->pressed());
}

TEST_F(UiTest, PressedLastsWhileHeldAndEachPointerCountsOnItsOwn) {
    UiButton* gas = button(canvas, "Gas", Vec2(300, 0));
    UiButton* brake = button(canvas, "Brake", Vec2(-300, 0));
    // The buttons are 200 wide and 600 apart, so no point is on both and each press can belong to
    // only one of them.
    const Vec2 on_gas(cx + 300, cy), on_brake(cx - 300, cy);

    down(on_gas, 1);
    engine.frame();
    EXPECT_TRUE(gas->pressed());
    EXPECT_TRUE(gas->pressed_this_frame());
    EXPECT_EQ(gas->look(), UiButton::Look::Pressed);

    down(on_brake, 2);
    move(on_gas + Vec2(400, 0), 1);  // the thumb slides off the pedal: still held
    engine.frame();
    EXPECT_TRUE(gas->pressed());
    // This is true only in the frame the press began, although the press itself goes on.
    EXPECT_FALSE(gas->pressed_this_frame());
    EXPECT_TRUE(brake->pressed());

    up(on_brake, 2);
    engine.frame();
    EXPECT_TRUE(brake->released());
    EXPECT_FALSE(brake->pressed());
    EXPECT_TRUE(gas->pressed());

    engine.frame();
    // released() also lasts for one frame only.
    EXPECT_FALSE(brake->released());
    EXPECT_EQ(target->hits, 1);  // the brake's tap; the gas is still down

    // A second thumb taps the held gas: it stays down for the first.
    down(on_gas, 5);
    up(on_gas, 5);
    engine.frame();
    // The button is held as long as some pointer that pressed it is still down, so the second
    // thumb's release isn't the button's. It still counts as a tap of its own, which brings the
    // hits to 2.
    EXPECT_TRUE(gas->pressed());
    EXPECT_FALSE(gas->released());
    EXPECT_EQ(target->hits, 2);
}

TEST_F(UiTest, HidingAHeldButtonLetsGoWithoutATap) {
    UiButton* gas = button(canvas, "Gas");
    down({cx, cy});
    engine.frame();
    gas->object().set_active(false);
    // Hiding the object ends the held state at once, before any frame has run.
    EXPECT_FALSE(gas->pressed());
    // This frame runs while the button is hidden, so its press is forgotten. The release that
    // comes after it is shown again then belongs to no press and isn't a tap.
    engine.frame();
    gas->object().set_active(true);
    up({cx, cy});
    engine.frame();
    EXPECT_FALSE(gas->pressed());
    EXPECT_EQ(target->hits, 0);
}

// --- the console's click ----------------------------------------------------------------------------

struct ClickCase {
    const char* name;
    // Gets a fresh button and the object holding it, and breaks at most one of the rules for being
    // clicked.
    std::function<void(UiButton&, Object& holder)> arrange;
    bool works;
    // A part of the explanation. The empty string is found in any text, so the usable row passes
    // that check whatever is said.
    const char* reason;
};

TEST_F(UiTest, ClickAndTapObeyTheSameRules) {
    const ClickCase cases[] = {
        {"usable", [](UiButton&, Object&) {}, true, ""},
        {"inactive parent", [](UiButton&, Object& holder) { holder.set_active(false); }, false,
         "not visible"},
        {"not interactable", [](UiButton& b, Object&) { b.interactable = false; }, false,
         "not interactable"},
        {"panel refuses input",
         [](UiButton&, Object& holder) { holder.add_component<UiPanel>()->accepts_input = false; },
         false, "does not accept input"},
        {"button disabled", [](UiButton& b, Object&) { b.set_enabled(false); }, false,
         "has no button"},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The holder covers the whole screen and the button sits at its centre, so the same point
        // can be tapped in every row.
        Object* holder = rect(canvas, std::string("Holder ") + c.name, Vec2(0), Vec2(1920, 1080));
        UiButton* b = button(holder, "Button");
        c.arrange(*b, *holder);

        target->hits = 0;
        std::string why;
        // The click calls the binding before it returns, so the hits are read without a frame.
        EXPECT_EQ(ui.click(b->object(), &why), c.works);
        EXPECT_EQ(target->hits, c.works ? 1 : 0);
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;

        // Counted afresh, so that a real tap is judged apart from the click and the two must agree
        // row by row.
        target->hits = 0;
        tap({cx, cy});
        EXPECT_EQ(target->hits, c.works ? 1 : 0);
        // Without this the holder would stay over the next row's button position. The frame is
        // needed because objects go at its end.
        engine.destroy(holder);
        engine.frame();
    }
}

// --- what is on top -------------------------------------------------------------------------------

TEST_F(UiTest, LaterSiblingIsOnTop) {
    UiButton* first = button(canvas, "First", Vec2(0), Vec2(200, 100), "Take");
    UiButton* second = button(canvas, "Second", Vec2(50, 0), Vec2(200, 100), "Take");
    first->on_click[0].int_arg = 1;
    second->on_click[0].int_arg = 2;
    // The first button spans x 860 to 1060 and the second 910 to 1110. 980 lies on both, 880 only
    // on the first.
    tap({cx + 20, cy});  // where both are
    EXPECT_EQ(target->last_int, 2);
    tap({cx - 80, cy});  // only the first
    EXPECT_EQ(target->last_int, 1);
}

TEST_F(UiTest, HigherCanvasSortOrderIsOnTopWhateverTheSceneOrder) {
    Object* hud = make_canvas("Hud", -1);  // later in the scene, drawn under the first canvas
    UiButton* under = button(hud, "Under", Vec2(0), Vec2(200, 100), "Take");
    UiButton* over = button(canvas, "Over", Vec2(0), Vec2(200, 100), "Take");
    under->on_click[0].int_arg = 1;
    over->on_click[0].int_arg = 2;
    tap({cx, cy});
    EXPECT_EQ(target->last_int, 2);

    // Changed on a live canvas: the very next tap has to follow the new order.
    hud->get_component<UiCanvas>()->sort_order = 5;
    tap({cx, cy});
    EXPECT_EQ(target->last_int, 1);

    std::vector<UiElement> drawn = ui.elements();
    ASSERT_FALSE(drawn.empty());
    // The canvas with order 0 now comes before the Hud with 5, so the list runs from what is drawn
    // first to what covers it.
    EXPECT_EQ(drawn.front().object, canvas);  // back to front: the lower canvas first
}

TEST_F(UiTest, TheElementsFollowEveryChangeToWhichCanvasesAreLive) {
    // The canvases found are kept between frames: each way a canvas comes or goes must show in
    // the very next list of elements.
    auto drawn = [&](const Object* o) {
        // Asks for a new list on every call. No frame is run until hud is destroyed, so each
        // change has to show without one.
        for (const UiElement& e : ui.elements())
            if (e.object == o) return true;
        return false;
    };
    Object* holder = engine.scene().create_object("World");  // a 3D object, no canvas
    ASSERT_TRUE(drawn(canvas));
    Object* hud = make_canvas("Hud", 1);
    EXPECT_TRUE(drawn(hud)) << "a canvas made after the first list";
    hud->set_active(false);
    EXPECT_FALSE(drawn(hud)) << "a hidden canvas";
    holder->set_active(false);
    // Moved while hidden, then made active on its own: what counts is whether every object above
    // it is active as well, and World isn't.
    hud->set_parent(holder);
    hud->set_active(true);
    EXPECT_FALSE(drawn(hud)) << "a canvas moved under a hidden object";
    holder->set_active(true);
    EXPECT_TRUE(drawn(hud)) << "a canvas whose parent is shown again";
    hud->get_component<UiCanvas>()->set_enabled(false);
    EXPECT_FALSE(drawn(hud)) << "a disabled canvas";
    hud->get_component<UiCanvas>()->set_enabled(true);
    EXPECT_TRUE(drawn(hud));
    Object* late = engine.scene().create_object("Late", holder);
    // An object without a canvas component isn't listed, even under a parent that is shown. The
    // component added next makes the difference.
    EXPECT_FALSE(drawn(late));
    late->add_component<UiCanvas>();
    EXPECT_TRUE(drawn(late)) << "a canvas component attached later";
    engine.destroy(hud);
    engine.frame();
    // hud no longer points to a live object, and its address could be used again by another one,
    // so the names are compared.
    for (const UiElement& e : ui.elements()) EXPECT_NE(e.object->name(), "Hud");
    EXPECT_TRUE(drawn(canvas));
}

TEST_F(UiTest, BackdropImageBlocksButLabelsAndRefusingPanelsLetTapsThrough) {
    UiButton* b = button(canvas, "Play");
    // A child of the button with the same size, so it covers the button completely and lies above
    // it.
    Object* caption = rect(&b->object(), "Caption", Vec2(0), Vec2(200, 100));
    caption->add_component<UiLabel>()->text = "Играть";
    tap({cx, cy});
    EXPECT_EQ(target->hits, 1) << "a label on a button passes the tap to it";

    // A later child of the canvas that covers the screen, so it is above the button without being
    // related to it.
    Object* overlay = rect(canvas, "Overlay", Vec2(0), Vec2(1920, 1080));
    overlay->add_component<UiImage>();
    tap({cx, cy});
    EXPECT_EQ(target->hits, 1) << "an image drawn over the button takes the tap";

    // The panel is on the same object as the image, so it rules that object as well as anything
    // beneath it.
    overlay->add_component<UiPanel>()->accepts_input = false;
    tap({cx, cy});
    EXPECT_EQ(target->hits, 2) << "under a panel refusing input, the image lets it through";
}

// --- sliders ---------------------------------------------------------------------------------------

struct SlideCase {
    const char* name;
    float min, max;
    bool whole;
    float start, to;
    // The slider's value after the slide; when the binding is called, it has to receive this and
    // not the value asked for.
    float expected;
    bool fires;
};

TEST_F(UiTest, SlideClampsRoundsAndReportsOnlyChanges) {
    // In the whole-number rows 6.6 becomes 7, which is a change from 2, while 7.3 also becomes 7,
    // where the slider already is. Asking for 5 when the value is at its maximum of 1 changes
    // nothing either, so the comparison comes after clamping and rounding.
    const SlideCase cases[] = {
        {"inside", 0, 1, false, 0.2f, 0.7f, 0.7f, true},
        {"above", 0, 1, false, 0.2f, 3.0f, 1.0f, true},
        {"below", 0, 1, false, 0.2f, -1.0f, 0.0f, true},
        {"whole numbers round", 0, 10, true, 2, 6.6f, 7, true},
        {"whole numbers round to the same", 0, 10, true, 7, 7.3f, 7, false},
        {"same value", 0, 1, false, 0.5f, 0.5f, 0.5f, false},
        {"clamped to where it is", 0, 1, false, 1.0f, 5.0f, 1.0f, false},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        Object* o = rect(canvas, c.name, Vec2(0), Vec2(400, 40));
        UiSlider* s = o->add_component<UiSlider>();
        s->min_value = c.min;
        s->max_value = c.max;
        s->whole_numbers = c.whole;
        s->value = c.start;
        s->on_value_changed.push_back(OpBinding{target_object, "Target", "Value"});
        target->hits = 0;
        // True means the slider could be used, not that its value changed: the rows that fire
        // nothing expect it too.
        EXPECT_TRUE(ui.slide(*o, c.to));
        EXPECT_FLOAT_EQ(s->value, c.expected);
        EXPECT_EQ(target->hits, c.fires ? 1 : 0);
        if (c.fires) {
            EXPECT_FLOAT_EQ(target->last_float, c.expected);
        }
        // Hides this row's slider, so that those still to come aren't stacked with it.
        o->set_active(false);
    }
}

TEST_F(UiTest, PressOnSliderSetsTheValueUnderThePointerAndFollowsIt) {
    Object* o = rect(canvas, "Volume", Vec2(0), Vec2(400, 40));  // x from 760 to 1160
    UiSlider* s = o->add_component<UiSlider>();
    s->max_value = 100;
    s->whole_numbers = true;
    // 860 is 100 pixels into a track of 400, a quarter of the way, so the value is 25 of 100.
    // Later 1060 is three quarters of the way and gives 75.
    down({860, cy});
    engine.frame();
    EXPECT_FLOAT_EQ(s->value, 25);
    move({1060, cy + 300});  // off the track vertically: still follows
    engine.frame();
    EXPECT_FLOAT_EQ(s->value, 75);
    // The position of the release counts too. It is far past the right end, so the value stops at
    // the maximum.
    up({2000, cy});
    engine.frame();
    EXPECT_FLOAT_EQ(s->value, 100);
}

// --- drags ------------------------------------------------------------------------------------------

TEST_F(UiTest, DragAreaSumsThisFramesMovesOfPointersThatStartedOnIt) {
    Object* wheel = rect(canvas, "Wheel", Vec2(0), Vec2(600, 600));
    UiDragArea* area = wheel->add_component<UiDragArea>();

    down({cx, cy}, 3);
    engine.frame();
    EXPECT_TRUE(area->dragging());
    EXPECT_EQ(area->drag_delta(), Vec2(0));

    // The two moves are steps of (30, 10) and (5, 0), and the frame reports their sum, (35, 10). A
    // downward move is positive here, as in window pixels.
    move({cx + 30, cy + 10}, 3);
    move({cx + 35, cy + 10}, 3);
    // Pointer 4 was never pressed on the area, so its large jump must not show in the sum.
    move({cx + 500, cy}, 4);  // a pointer that did not start on it
    engine.frame();
    EXPECT_EQ(area->drag_delta(), Vec2(35, 10));

    // The delta is for one frame only, while dragging() lasts until the pointer is released.
    engine.frame();
    EXPECT_EQ(area->drag_delta(), Vec2(0)) << "no move, no delta";
    EXPECT_TRUE(area->dragging());

    up({cx + 35, cy + 10}, 3);
    engine.frame();
    EXPECT_FALSE(area->dragging());
}

TEST_F(UiTest, ButtonOverADragAreaTakesThePressInstead) {
    Object* wheel = rect(canvas, "Wheel", Vec2(0), Vec2(600, 600));
    UiDragArea* area = wheel->add_component<UiDragArea>();
    // A child of the wheel, so it lies on top of the area at the shared centre.
    UiButton* horn = button(wheel, "Horn");
    down({cx, cy});
    engine.frame();
    EXPECT_TRUE(horn->pressed());
    EXPECT_FALSE(area->dragging());

    horn->interactable = false;  // a button that cannot be pressed lets the drag through
    // Ends the first pointer's press before another starts at the same place, so the drag can only
    // come from pointer 1.
    up({cx, cy});
    down({cx, cy}, 1);
    engine.frame();
    EXPECT_TRUE(area->dragging());
}

// --- panels -----------------------------------------------------------------------------------------

class PanelTest : public UiTest {
  protected:
    PanelTest() {
        Object* o = rect(canvas, "Pause", Vec2(0), Vec2(800, 600));
        panel = o->add_component<UiPanel>();
        UiPanelAnimation show;
        show.name = "Show_Panel";
        show.length = 0.5f;  // 30 frames at 60 fps
        show.animates_opacity = true;
        show.from_opacity = 0.0f;
        show.to_opacity = 1.0f;
        show.animates_scale = true;
        show.from_scale = Vec3(0.3f);
        show.to_scale = Vec3(1.0f);
        panel->animations.push_back(show);
        // Points into the rectangle on the panel's object, where the animation writes its scale;
        // the opacity is read from the panel itself.
        scale = &o->get_component<UiRect>()->scale;
    }
    UiPanel* panel;
    Vec3* scale;
};

TEST_F(PanelTest, AnimationTakesItsLengthAndLandsOnTheEndValues) {
    EXPECT_FLOAT_EQ(panel->animation_length("Show_Panel"), 0.5f);
    // An unknown name has length 0 and isn't an error.
    EXPECT_FLOAT_EQ(panel->animation_length("Spin"), 0.0f);
    ASSERT_TRUE(panel->play("Show_Panel"));
    // play() sets the starting values straight away, so the panel isn't shown for a frame with its
    // old ones.
    EXPECT_EQ(panel->opacity, 0.0f);
    EXPECT_EQ(scale->x, 0.3f);

    // One frame short of the 30 the animation takes, so it must be close to the end but not there.
    engine.run_frames(29);
    EXPECT_TRUE(panel->playing());
    EXPECT_GT(panel->opacity, 0.9f);
    EXPECT_LT(panel->opacity, 1.0f);

    engine.frame();
    EXPECT_FALSE(panel->playing());
    // Compared exactly, not nearly: the last frame has to set the end value itself, without a
    // rounding error left over from adding up time.
    EXPECT_EQ(panel->opacity, 1.0f);
    EXPECT_EQ(*scale, Vec3(1.0f));
}

TEST_F(PanelTest, AnimationRunsOnGameTime) {
    panel->play("Show_Panel");
    // A third of the 30 frames, so the animation is well under way when time is stopped.
    engine.run_frames(10);
    float before = panel->opacity;
    // Frames go on but game time stands still, so the animation neither moves nor ends, however
    // many of them are run.
    engine.time().time_scale = 0.0;
    engine.run_frames(100);
    EXPECT_TRUE(panel->playing());
    EXPECT_EQ(panel->opacity, before);

    engine.time().time_scale = 2.0;
    // At double speed 10 frames give 20 frames of game time, which with the first 10 makes 30.
    engine.run_frames(10);  // the 20 frames of game time left
    EXPECT_FALSE(panel->playing());
    EXPECT_EQ(panel->opacity, 1.0f);
}

TEST_F(PanelTest, ElementOpacityIsTheProductOfPanelsAbove) {
    // A panel on the canvas itself lies above the whole tree, so the label gets 0.5 * 0.4 = 0.2
    // although it has no panel of its own.
    canvas->add_component<UiPanel>()->opacity = 0.5f;
    panel->opacity = 0.4f;
    Object* label = rect(&panel->object(), "Title", Vec2(0), Vec2(100, 40));
    label->add_component<UiLabel>();
    EXPECT_FLOAT_EQ(UiModel::opacity(*label), 0.2f);
    // Counts the label's entries, because the loop would check nothing if the label were missing
    // from the list.
    int seen = 0;
    for (const UiElement& e : ui.elements()) {
        if (e.object != label) continue;
        EXPECT_FLOAT_EQ(e.opacity, 0.2f);
        ++seen;
    }
    EXPECT_EQ(seen, 1);
}

// --- scene data --------------------------------------------------------------------------------------

class UiSceneTest : public UiTest {
  protected:
    std::string load(const nlohmann::json& binding) {
        // nlohmann::json turns a braced list into an object when every item is a pair starting
        // with a string, and into an array otherwise. The depth of the braces therefore decides
        // the shape of the data, and a pair added or dropped can change it.
        nlohmann::json scene = {{"objects",
                                 {{{"name", "Canvas"},
                                   {"components", {{{"type", "UiCanvas"}}}},
                                   {"children",
                                    {{{"name", "Menu"}, {"components", {{{"type", "Target"}}}}},
                                     {{"name", "Plain"}},
                                     {{"name", "Play"},
                                      {"components",
                                       {{{"type", "UiRect"}, {"size", {200, 100}}},
                                        {{"type", "UiButton"}, {"on_click", {binding}}}}}}}}}}}};
        engine.scenes().add_scene("Tiny", scene);
        // Replaces the scene that the base fixture built. target, target_object and canvas must
        // not be used after this; tests look up the loaded objects by path.
        engine.scenes().load("Tiny");
        engine.frame();
        return engine.scenes().last_error();
    }
};

TEST_F(UiSceneTest, SceneButtonCallsItsTargetWithTheArgument) {
    ASSERT_EQ(
        load({{"target", "Canvas/Menu"}, {"component", "Target"}, {"op", "Take"}, {"arg", 3}}), "");
    Object* play = engine.scene().find_path("Canvas/Play");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(ui.click(*play));
    // This is the Target from the scene data, not the receiver made by the base fixture.
    Target* menu = engine.scene().find_path("Canvas/Menu")->get_component<Target>();
    EXPECT_EQ(menu->last_int, 3);
}

struct BadBindingCase {
    const char* name;
    // Goes into the button's on_click, so each row can leave out or misname one part of it.
    nlohmann::json binding;
    const char* message;
};

TEST_F(UiSceneTest, BadBindingFailsTheLoadNamingWhatIsWrong) {
    // "Plain" is an object that exists but has no components, which sets the second row apart from
    // the third, where the path itself leads nowhere.
    const BadBindingCase cases[] = {
        {"unknown operation",
         {{"target", "Canvas/Menu"}, {"component", "Target"}, {"op", "Explode"}},
         "Target.Explode"},
        {"target without the component",
         {{"target", "Canvas/Plain"}, {"component", "Target"}, {"op", "Hit"}},
         "has no component 'Target'"},
        {"target nowhere",
         {{"target", "Canvas/Gone"}, {"component", "Target"}, {"op", "Hit"}},
         "Canvas/Gone"},
        {"no op", {{"target", "Canvas/Menu"}, {"component", "Target"}}, "\"op\""},
    };
    for (const BadBindingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error = load(c.binding);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Whatever is wrong inside the binding, the message also has to name the field that holds
        // it.
        EXPECT_NE(error.find("on_click"), std::string::npos) << error;
        EXPECT_EQ(engine.scene().find_path("Canvas/Play"), nullptr)
            << "a failed load leaves no half scene";
    }
}

TEST_F(UiSceneTest, PanelAnimationsReadFromSceneData) {
    // Gives the opacity ends as whole numbers, which a float field accepts, and no scale, so the
    // animation changes opacity only.
    nlohmann::json scene = {{"objects",
                             {{{"name", "Canvas"},
                               {"components",
                                {{{"type", "UiCanvas"}},
                                 {{"type", "UiPanel"},
                                  {"animations",
                                   {{{"name", "Hide_Panel"},
                                     {"length", 0.25},
                                     {"from_opacity", 1},
                                     {"to_opacity", 0}}}}}}}}}}};
    engine.scenes().add_scene("Tiny", scene);
    engine.scenes().load("Tiny");
    engine.frame();
    ASSERT_EQ(engine.scenes().last_error(), "");
    UiPanel* p = engine.scene().find_path("Canvas")->get_component<UiPanel>();
    EXPECT_FLOAT_EQ(p->animation_length("Hide_Panel"), 0.25f);
    p->play("Hide_Panel");
    // 0.25 seconds at 60 frames a second is 15 frames, so the animation has just reached its end.
    engine.run_frames(15);
    EXPECT_EQ(p->opacity, 0.0f);
}

}  // namespace
}  // namespace zv
