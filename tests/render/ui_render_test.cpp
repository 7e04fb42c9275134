/*
 * Draws interface elements through the real renderer and judges them by the pixels that come out.
 * The fixture records the colour of an empty screen first, and the tests then count or locate the
 * pixels that differ from it, or compare brightness at chosen points. Expected places come from
 * UiRect::screen_rect_of() with the picture's own size, so they follow the canvas's scaling.
 * Changes to a component, and pointer events put in the input model's queue, show in the picture
 * returned by the next frames() call, so each reading comes after its change.
 */
#include <gtest/gtest.h>

#include "engine/input_model.h"
#include "engine/ui_button.h"
#include "engine/ui_canvas.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_panel.h"
#include "engine/ui_rect.h"
#include "render_fixture.h"

namespace zv {
namespace {

// The interface over an empty scene (no camera: a plain dark background).
class UiRenderTest : public RenderFixture {
  protected:
    // A skip in the base SetUp() only returns from that function, so it is checked again here
    // before the engine is used.
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        canvas = engine->scene().create_object("Canvas");
        canvas->add_component<UiCanvas>();
        // Taken while the canvas is still empty; once an element covers that pixel it could no
        // longer serve as the reference for ink.
        background = frames().at(1, 1);
    }
    // A rectangle of `size` reference pixels centred `at` from the screen's centre.
    Object* element(const std::string& name, Vec2 size, Vec2 at = Vec2(0.0f),
                    Object* parent = nullptr) {
        Object* o = engine->scene().create_object(name, parent ? parent : canvas);
        auto* r = o->add_component<UiRect>();
        r->size = size;
        r->anchored_position = at;
        return o;
    }
    UiLabel* label(const std::string& text, Vec2 size = {1400, 300},
                   const std::string& alignment = "MiddleCenter") {
        auto* l = element("Label", size)->add_component<UiLabel>();
        l->text = text;
        l->font_size = 120;
        l->alignment = alignment;
        return l;
    }
    // Ink inside the element's own rectangle, whose edges are cut to whole pixels; anything drawn
    // outside it is not counted.
    int ink_in(const Picture& p, const Object& o) {
        UiScreenRect r = UiRect::screen_rect_of(o, Vec2(width, height));
        return ink(p, static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.w),
                   static_cast<int>(r.y + r.h), background);
    }

    Object* canvas = nullptr;
    Rgb background;
};

TEST_F(UiRenderTest, LabelsDrawLatinAndCyrillicText) {
    UiLabel* l = label("");
    EXPECT_EQ(ink_in(frames(), l->object()), 0) << "an empty label draws nothing";
    UiScreenRect r = UiRect::screen_rect_of(l->object(), Vec2(width, height));
    const int area = static_cast<int>(r.w * r.h);
    std::vector<std::vector<unsigned char>> seen;
    for (const char* text :
         {"Hello, world", "Привет, мир",
          "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}) {
        l->text = text;
        Picture p = frames();
        int covered = ink_in(p, l->object());
        // Between 2% and 50% of the rectangle: enough for real strokes, too little for a filled
        // block.
        EXPECT_GT(covered, area / 50) << text;
        EXPECT_LT(covered, area / 2) << text;
        seen.push_back(p.rgb);
    }
    // Cyrillic letters are letters of the face, not its replacement sign drawn six times.
    int differing = 0;
    // The pictures hold three bytes a pixel, so a step of 3 compares one channel of each. Only the
    // text changed between the second and third pictures, so the differences come from the shapes
    // of the letters.
    for (std::size_t i = 0; i < seen[1].size(); i += 3) differing += seen[1][i] != seen[2][i];
    EXPECT_GT(differing, area / 50);
}

TEST_F(UiRenderTest, AlignmentPlacesTextInItsRectangle) {
    UiLabel* l = label("Go", {1400, 300});
    UiScreenRect r = UiRect::screen_rect_of(l->object(), Vec2(width, height));
    // Mean position of the ink over the whole screen, so text that lands outside its rectangle
    // still pulls the result. With no ink at all it gives (0, 0), which the right and bottom
    // checks below reject.
    auto centre_of_ink = [&](const std::string& alignment) {
        l->alignment = alignment;
        Picture p = frames();
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (ink(p, x, y, x + 1, y + 1, background) > 0) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        return Vec2(static_cast<float>(sx / std::max(n, 1)),
                    static_cast<float>(sy / std::max(n, 1)));
    };
    Vec2 left = centre_of_ink("MiddleLeft"), right = centre_of_ink("MiddleRight"),
         top = centre_of_ink("UpperCenter"), bottom = centre_of_ink("LowerCenter");
    // The outer quarters are asked for across, but only the halves in height, since the letters
    // take up much more of the rectangle's height than of its width.
    EXPECT_LT(left.x, r.x + r.w * 0.25f);
    EXPECT_GT(right.x, r.x + r.w * 0.75f);
    EXPECT_LT(top.y, r.y + r.h * 0.5f);
    EXPECT_GT(bottom.y, r.y + r.h * 0.5f);
}

TEST_F(UiRenderTest, WrappedTextBreaksIntoLinesInsideItsWidth) {
    UiLabel* l = label("one two three four five six", {500, 900}, "UpperLeft");
    l->font_size = 80;
    // Counts the pixel rows that hold ink, not lines of text, and finds the furthest inked column.
    // It looks at the whole screen because the unwrapped text is expected to leave the rectangle.
    auto rows_with_ink = [&] {
        Picture p = frames();
        int rows = 0, right_most = 0;
        for (int y = 0; y < height; ++y) {
            bool any = false;
            for (int x = 0; x < width; ++x)
                if (ink(p, x, y, x + 1, y + 1, background) > 0) {
                    any = true;
                    right_most = std::max(right_most, x);
                }
            rows += any;
        }
        return std::pair<int, int>{rows, right_most};
    };
    UiScreenRect r = UiRect::screen_rect_of(l->object(), Vec2(width, height));
    auto [wrapped_rows, wrapped_right] = rows_with_ink();
    l->wrap = false;
    auto [single_rows, single_right] = rows_with_ink();
    // The single line gives the height of one line in pixel rows: if that were 40, the wrapped
    // text would need more than 80, which two lines of the same height cannot reach.
    EXPECT_GT(wrapped_rows, single_rows * 2) << "several lines";
    // One pixel of slack, because the edge is cut to a whole number and smoothed letters may touch
    // the next column.
    EXPECT_LE(wrapped_right, static_cast<int>(r.x + r.w) + 1) << "inside the width";
    EXPECT_GT(single_right, static_cast<int>(r.x + r.w)) << "unwrapped, it runs past";
}

TEST_F(UiRenderTest, PanelOpacityAndButtonLooksShadeTheirPictures) {
    Object* panel = element("Panel", {800, 500});
    auto* p = panel->add_component<UiPanel>();
    auto* image = panel->add_component<UiImage>();
    image->pictures = {"panel_white"};
    const int x = width / 2, y = height / 2;
    int full = frames().at(x, y).luma();
    p->opacity = 0.5f;
    int half = frames().at(x, y).luma();
    EXPECT_GT(full, 230);
    // Half opacity should land midway between the panel and what lies behind it: with 250 and 20
    // that is 135, give or take 12.
    EXPECT_NEAR(half, (full + background.luma()) / 2, 12);

    p->opacity = 1.0f;
    auto* button = panel->add_component<UiButton>();
    // Read again with the button attached and the opacity restored, so the pressed look is
    // compared with the button's own normal look.
    int normal = frames().at(x, y).luma();
    // Held down by a finger, the button takes its pressed look.
    engine->system<InputModel>().queue_pointer({1, PointerEvent::Phase::Down, Vec2(x, y)});
    int pressed = frames().at(x, y).luma();
    EXPECT_TRUE(button->pressed());
    EXPECT_LT(pressed, normal - 30);
}

TEST_F(UiRenderTest, IconNamesDrawShapesAndUnknownNamesDrawPanels) {
    Object* o = element("Picture", {400, 400});
    auto* image = o->add_component<UiImage>();
    UiScreenRect r = UiRect::screen_rect_of(*o, Vec2(width, height));
    const int area = static_cast<int>(r.w * r.h);
    struct Case {
        const char* picture;
        int least, most;  // share of the rectangle covered, percent
    };
    // A rounded panel covers nearly all of it, a pause sign about a third, a cross less.
    for (const Case& c : {Case{"window_background", 85, 100}, Case{"zz_whatever", 85, 100},
                          Case{"btn_pause", 15, 55}, Case{"icon_close", 8, 45}}) {
        image->pictures = {c.picture};
        // Multiplied before dividing, as whole-number division the other way round would give 0
        // for anything short of full cover: 40 of 160 pixels is 4000 / 160 = 25.
        int covered = ink_in(frames(), *o) * 100 / area;
        EXPECT_GE(covered, c.least) << c.picture;
        EXPECT_LE(covered, c.most) << c.picture;
    }
}

TEST_F(UiRenderTest, ACoverReachingAcrossTheScreenHidesItToTheCornersAndACardKeepsItsRoundedOnes) {
    // The restart cover: black over the whole screen, not a rounded card with the scene at its
    // corners.
    Object* cover = element("Cover", {0, 0});
    auto* r = cover->get_component<UiRect>();
    // With the anchors at opposite corners of the canvas the rectangle spans all of it, and the
    // size of zero adds nothing to that span.
    r->anchor_min = Vec2(0.0f);
    r->anchor_max = Vec2(1.0f);
    auto* image = cover->add_component<UiImage>();
    image->pictures = {"ui_loading_screen"};
    image->tint = Color(0.0f, 0.0f, 0.0f, 1.0f);
    Picture p = frames();
    for (auto [x, y] : {std::pair{0, 0}, std::pair{width - 1, 0}, std::pair{0, height - 1},
                        std::pair{width - 1, height - 1}})
        EXPECT_LT(p.at(x, y).luma(), 8) << x << "," << y;
    // A window in the middle of the screen keeps rounded corners: its very corner is background.
    r->anchor_min = r->anchor_max = Vec2(0.5f);
    r->size = {1200, 800};
    image->pictures = {"ui_window"};
    p = frames();
    UiScreenRect w = UiRect::screen_rect_of(*cover, Vec2(width, height));
    EXPECT_LT(p.at(width / 2, height / 2).luma(), 8);
    // One pixel in from the corner on both axes: inside the rectangle, but outside the curve of a
    // rounded corner.
    EXPECT_NEAR(p.at(static_cast<int>(w.x) + 1, static_cast<int>(w.y) + 1).luma(),
                background.luma(), 12);
}

TEST_F(UiRenderTest, APressedButtonSinksWithItsCaptionAndADisabledOneIsDrainedOfColour) {
    Object* b = element("Button", {900, 400});
    auto* image = b->add_component<UiImage>();
    image->tint = Color(0.9f, 0.2f, 0.1f, 1.0f);
    auto* button = b->add_component<UiButton>();
    // A child of the button, not of the canvas, so that it can move with the button when that
    // sinks.
    Object* caption = element("Caption", {800, 300}, Vec2(0.0f), b);
    auto* l = caption->add_component<UiLabel>();
    l->text = "GO";
    l->font_size = 160;
    // Measured once, before the press, so both readings scan the same area and a shift of the mean
    // comes from the letters.
    UiScreenRect r = UiRect::screen_rect_of(*caption, Vec2(width, height));
    // Where the caption's white letters are, as a height on the screen.
    auto letters_y = [&] {
        Picture p = frames();
        double sy = 0;
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
                if (p.at(x, y).luma() > 215) {
                    sy += y;
                    ++n;
                }
        EXPECT_GT(n, 10);
        return sy / std::max(n, 1);
    };
    double standing = letters_y();
    const int x = width / 2, y = height / 2;
    engine->system<InputModel>().queue_pointer({1, PointerEvent::Phase::Down, Vec2(x, y)});
    double pressed = letters_y();
    ASSERT_TRUE(button->pressed());
    // Screen rows grow downwards, so sinking means a larger mean; close to a full pixel is asked
    // for.
    EXPECT_GT(pressed, standing + 0.9) << "the caption goes down with the button";
    engine->system<InputModel>().queue_pointer({1, PointerEvent::Phase::Up, Vec2(x, y)});
    // Lets the release take effect, so that the colour below is read from a button that is not
    // held.
    frames();

    auto colourfulness = [&] {
        // Just above the bottom of the caption's rectangle, where the centred letters do not
        // reach, so this is the button's own face.
        Rgb c = frames().at(x, static_cast<int>(r.y + r.h) - 2);
        // Spread between the strongest and weakest channel: any grey gives 0, while (230, 50, 25)
        // gives 205.
        return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
    };
    int enabled = colourfulness();
    button->interactable = false;
    int disabled = colourfulness();
    EXPECT_GT(enabled, 120);
    EXPECT_LT(disabled, enabled / 2);
}

TEST_F(UiRenderTest, ATurnedElementIsDrawnTurned) {
    // A wide flat bar: turned a quarter about z it stands upright.
    Object* bar = element("Bar", {900, 60});
    bar->add_component<UiImage>();
    // Height of the ink in a strip four pixels wide down the middle of the screen. With no ink it
    // returns minus the screen's height, so a bar that vanished when turned fails the comparison.
    auto extent = [&] {
        Picture p = frames();
        int top = height, bottom = 0;
        for (int y = 0; y < height; ++y)
            if (ink(p, width / 2 - 2, y, width / 2 + 2, y + 1, background) > 0) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        return bottom - top;
    };
    int flat = extent();
    bar->set_local_rotation(euler_degrees({0, 0, 90}));
    int upright = extent();
    // The bar is 900 by 60, so turning it upright should make the strip about 15 times as tall; 5
    // leaves ample room.
    EXPECT_GT(upright, flat * 5);
}

}  // namespace
}  // namespace zv
