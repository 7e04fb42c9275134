// The renderer's pieces that need no GPU: text decoding and layout, picture names, procedural
// textures and icons, primitive meshes and their level of detail.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/ui_button.h"
#include "engine/ui_label.h"
#include "render/font.h"
#include "render/frame_scene.h"
#include "render/icon_atlas.h"
#include "render/mipmaps.h"
#include "render/picture_look.h"
#include "render/primitive_meshes.h"
#include "render/quality_profile.h"
#include "render/text_layout.h"
#include "render/texture_painter.h"
#include "render/texture_synth.h"
#include "render/ui_style.h"
#include "render/utf8.h"

namespace zv {
namespace {

TEST(Utf8, DecodesCharactersAndMarksDamage) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"Go", U"Go"},
        {"Привет", U"Привет"},
        {"km/h — 5€", U"km/h — 5€"},
        {"\xF0\x9F\x9A\x9A", U"\U0001F69A"},
        {"a\xD0", U"a\uFFFD"},                      // cut short at the end
        {"\xC0\xAF", U"\uFFFD\uFFFD"},              // overlong form of '/'
        {"\xED\xA0\x80x", U"\uFFFD\uFFFD\uFFFDx"},  // a surrogate
        {"\x80z", U"\uFFFDz"},                      // a continuation byte alone
    };
    for (const Case& c : cases) EXPECT_EQ(decode_utf8(c.text), c.expected) << c.text;
}

TEST(PictureLook, NamesPickTheirLook) {
    using K = PictureLook::Kind;
    struct Case {
        const char* name;
        K kind;
        Icon icon;
    };
    const Case cases[] = {
        {"", K::Plain, Icon::Circle},
        {"rt:mirror", K::Target, Icon::Circle},
        {"pause", K::Icon, Icon::Pause},
        {"btn_pause_white", K::Icon, Icon::Pause},
        {"Icon_Settings", K::Icon, Icon::Gear},
        {"btn_back", K::Icon, Icon::ArrowLeft},
        {"background", K::Panel, Icon::Circle},  // starts like "back", but it is a background
        {"fuel_bar", K::Panel, Icon::Circle},
        {"pedal_gas", K::Icon, Icon::Gas},
        {"brake", K::Icon, Icon::Brake},
        {"something_else", K::Panel, Icon::Circle},
        {"ui_lights_off", K::Icon, Icon::LightsOff},
        {"ui_drive_all", K::Icon, Icon::DriveAll},
        {"flag_russian", K::Icon, Icon::FlagRussian},
        {"season2_locked", K::Icon, Icon::LockedCard},
        {"ui_loading", K::Icon, Icon::Loading},
        {"ui_loading_screen", K::Panel, Icon::Circle},
        {"control_scheme_1_white", K::Icon, Icon::Tilt},
        {"ui_slider", K::Panel, Icon::Circle},
        {"mode_free_grass", K::Texture, Icon::Circle},
        {"rt:Season2#locked", K::Target, Icon::Circle},
        {"choice_card", K::Choice, Icon::Circle},
        {"backdrop", K::Panel, Icon::Circle},  // starts like "back", but it is a backdrop
        {"ui_truck", K::Icon, Icon::Truck},
        {"ui_parking_sign", K::Icon, Icon::ParkingSign},
        {"ui_mountain", K::Icon, Icon::Mountain},
        {"ui_compass", K::Icon, Icon::Compass},
    };
    for (const Case& c : cases) {
        PictureLook look = picture_look(c.name);
        EXPECT_EQ(look.kind, c.kind) << c.name;
        if (c.kind == K::Icon) {
            EXPECT_EQ(look.icon, c.icon) << c.name;
        }
    }
    EXPECT_EQ(picture_look("rt:mirror").name, "mirror");
    EXPECT_FALSE(picture_look("rt:mirror").locked);
    EXPECT_EQ(picture_look("rt:Season2#locked").name, "Season2");
    EXPECT_TRUE(picture_look("rt:Season2#locked").locked);
    EXPECT_EQ(target_in_picture("rt:Season2#locked"), "Season2");
    EXPECT_EQ(target_in_picture("season2"), "");
    EXPECT_EQ(picture_look("mode_free_grass").name, "mode_free_grass");
}

// The part a label plays, which gives it its face and rim: what it says of itself first, then
// where it stands.
TEST(UiStyle, ALabelsPartComesFromItsStyleOrItsPlace) {
    Engine engine{EngineConfig{}, nullptr};
    Scene& scene = engine.scene();
    Object* button = scene.create_object("Button");
    button->add_component<UiButton>();
    Object* holder = scene.create_object("Holder", button);
    struct Case {
        const char* what;
        Object* parent;
        int font_size;
        const char* style;
        TextRole role;
    };
    const Case cases[] = {
        {"a button's own caption", button, 30, "", TextRole::Caption},
        {"a caption in a holder on the button", holder, 30, "", TextRole::Caption},
        {"big text on its own", nullptr, kHeadingFontSize, "", TextRole::Heading},
        {"small text on its own", nullptr, kHeadingFontSize - 1, "", TextRole::Body},
        {"the game's title", nullptr, 140, "logo", TextRole::Logo},
        {"a heading on a button, said so", button, 30, "heading", TextRole::Heading},
        {"body text on a button, said so", button, 30, "body", TextRole::Body},
    };
    for (const Case& c : cases) {
        Object* o = scene.create_object("Label", c.parent);
        auto* label = o->add_component<UiLabel>();
        label->font_size = c.font_size;
        label->style = c.style;
        EXPECT_EQ(text_role(*label, *o), c.role) << c.what;
    }
    EXPECT_EQ(text_face(TextRole::Body), FontFace::Regular);
    EXPECT_EQ(text_face(TextRole::Caption), FontFace::Bold);
    // Light text is rimmed dark, dark text never is.
    EXPECT_GT(text_look(TextRole::Heading, Color(1.0f)).outline_color.a, 0.0f);
    EXPECT_EQ(text_look(TextRole::Heading, Color(0.1f, 0.1f, 0.1f, 1.0f)).outline_color.a, 0.0f);
}

class TextLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!font.load(Font::default_paths("/nonexistent")))
            GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    TextBlock layout(const std::string& text, TextBox box, int size = 20) {
        return layout_text(font, decode_utf8(text), size, box);
    }
    Log log;
    Font font{log};
};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheWidth) {
    TextBox box{120.0f, 400.0f, UiLabel::Horizontal::Left, UiLabel::Vertical::Upper, true};
    TextBlock b = layout("deliver the load to the depot before dark", box);
    EXPECT_GT(b.lines, 2);
    EXPECT_LE(b.width, 120.0f);
    for (const PlacedGlyph& g : b.glyphs) EXPECT_GE(g.x, 0.0f);
    box.wrap = false;
    EXPECT_EQ(layout("deliver the load to the depot before dark", box).lines, 1);
    EXPECT_EQ(layout("one\ntwo\nthree", box).lines, 3) << "line breaks always break";
    // A word wider than the line stays whole on a line of its own, unless words may be split.
    box.wrap = true;
    box.width = 40.0f;
    TextBlock word = layout("Грузоперевозки и", box);
    EXPECT_EQ(word.lines, 2);
    EXPECT_GT(word.width, 40.0f);
    TextBlock split =
        layout_text(font, decode_utf8("Грузоперевозки"), 20, box, /*split_words=*/true);
    EXPECT_GT(split.lines, 1);
    EXPECT_LE(split.width, 40.0f);
}

// What the interface draws a label at: smaller until it fits with its words whole.
TEST_F(TextLayoutTest, FitShrinksTextUntilItsWordsFitWhole) {
    const std::u32string policy = decode_utf8("ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ");
    const float word = layout("КОНФИДЕНЦИАЛЬНОСТИ", {1000.0f, 100.0f}, 40).width;
    struct Case {
        const char* what;
        TextBox box;
        bool fits;
        int lines;  // 0: any
    };
    const Case cases[] = {
        {"room to spare: the size it asked for", {2000.0f, 200.0f}, true, 1},
        {"two lines, the long word whole", {word * 0.95f, 200.0f}, true, 2},
        {"one line that is too short", {word * 1.2f, 50.0f}, true, 1},
        {"far too small even at the smallest size", {word * 0.3f, 20.0f}, false, 0},
    };
    for (const Case& c : cases) {
        FittedText fit = fit_text(font, policy, 40, 24, c.box);
        EXPECT_EQ(fit.fits, c.fits) << c.what;
        EXPECT_GE(fit.pixel_size, 24) << c.what;
        EXPECT_LE(fit.pixel_size, 40) << c.what;
        if (c.lines) {
            EXPECT_EQ(fit.block.lines, c.lines) << c.what;
        }
        if (!c.fits) continue;
        EXPECT_LE(fit.block.width, c.box.width + 0.5f) << c.what;
        // Never split inside a word: each line's glyphs are whole words of the text, in order.
        std::vector<std::u32string> lines;
        float baseline = -1e9f;
        for (const PlacedGlyph& g : fit.block.glyphs) {
            if (g.baseline != baseline) lines.emplace_back();
            baseline = g.baseline;
            lines.back() += g.character;
        }
        std::u32string words = U"ПОЛИТИКА|КОНФИДЕНЦИАЛЬНОСТИ", joined;
        for (const std::u32string& line : lines) joined += (joined.empty() ? U"" : U"|") + line;
        if (lines.size() == 1) words = U"ПОЛИТИКАКОНФИДЕНЦИАЛЬНОСТИ";
        EXPECT_EQ(joined, words) << c.what;
    }
    EXPECT_EQ(fit_text(font, policy, 40, 24, cases[0].box).pixel_size, 40);
    // The largest size that fits, not just any: one size more does not.
    FittedText tight = fit_text(font, policy, 40, 24, cases[2].box);
    EXPECT_LT(tight.pixel_size, 40);
    EXPECT_FALSE(block_fits(font, layout_text(font, policy, tight.pixel_size + 1, cases[2].box),
                            tight.pixel_size + 1, cases[2].box));
}

TEST_F(TextLayoutTest, AlignsLinesAndTheBlock) {
    struct Case {
        UiLabel::Horizontal h;
        UiLabel::Vertical v;
    };
    const float w = 300.0f, h = 200.0f;
    for (const Case& c : {Case{UiLabel::Horizontal::Left, UiLabel::Vertical::Upper},
                          Case{UiLabel::Horizontal::Center, UiLabel::Vertical::Middle},
                          Case{UiLabel::Horizontal::Right, UiLabel::Vertical::Lower}}) {
        TextBlock b = layout("Ok", {w, h, c.h, c.v, true}, 30);
        ASSERT_FALSE(b.glyphs.empty());
        float left = b.glyphs.front().x, right = left + b.width,
              baseline = b.glyphs.front().baseline;
        if (c.h == UiLabel::Horizontal::Left) {
            EXPECT_FLOAT_EQ(left, 0.0f);
        }
        if (c.h == UiLabel::Horizontal::Center) {
            EXPECT_NEAR(left + right, w, 1.0f);
        }
        if (c.h == UiLabel::Horizontal::Right) {
            EXPECT_NEAR(right, w, 0.5f);
        }
        if (c.v == UiLabel::Vertical::Upper) {
            EXPECT_LT(baseline, h * 0.3f);
        }
        if (c.v == UiLabel::Vertical::Middle) {
            EXPECT_NEAR(baseline, h * 0.5f + 10.0f, 12.0f);
        }
        if (c.v == UiLabel::Vertical::Lower) {
            EXPECT_GT(baseline, h * 0.8f);
        }
    }
}

TEST(TextureSynth, NamesPickKindsAndEveryKindTiles) {
    EXPECT_STREQ(texture_kind("Road_Main"), "road");
    EXPECT_STREQ(texture_kind("grass_field"), "grass");
    EXPECT_STREQ(texture_kind("CrateBox"), "crate");
    EXPECT_STREQ(texture_kind("Plank_floor"), "wood");
    EXPECT_STREQ(texture_kind("steel_pipe"), "pipe")
        << "the load's own word before the general one";
    EXPECT_STREQ(texture_kind("truck_dirt"), "dirt");
    EXPECT_EQ(texture_kind("qqq"), nullptr);
    EXPECT_FALSE(synthesize_texture("qqq").has_value());
    for (const char* name :
         {"road",   "asphalt",  "grass",  "wood",      "metal", "dirt",   "mud",   "sand",
          "gravel", "concrete", "brick",  "snow",      "water", "tire",   "glass", "checker",
          "crate",  "boards",   "barrel", "container", "pipe",  "grille", "rubber"}) {
        auto image = synthesize_texture(name, 64);
        ASSERT_TRUE(image.has_value()) << name;
        ASSERT_EQ(image->rgba.size(), 64u * 64u * 4u);
        // Seamless: the step across the wrap is no bigger than the largest step inside, so no
        // seam shows where the texture repeats.
        auto texel = [&](int x, int y, int c) {
            return static_cast<int>(image->rgba[(y * 64 + x) * 4 + c]);
        };
        int across = 0, inside = 0;
        for (int y = 0; y < 64; ++y)
            for (int c = 0; c < 3; ++c) {
                across = std::max(across, std::abs(texel(63, y, c) - texel(0, y, c)));
                for (int x = 0; x + 1 < 64; ++x)
                    inside = std::max(inside, std::abs(texel(x + 1, y, c) - texel(x, y, c)));
            }
        EXPECT_LE(across, inside + 2) << name;
    }
    EXPECT_TRUE(synthesize_texture("road", 16)->wants_anisotropy);
    EXPECT_FALSE(synthesize_texture("metal", 16)->wants_anisotropy);
}

TEST(TexturePainter, HandsEveryKindOverAsItIsPaintedWhateverTheOrder) {
    std::vector<std::string> kinds = texture_kinds();
    ASSERT_GE(kinds.size(), 10u);
    for (const std::string& k : kinds)
        EXPECT_STREQ(texture_kind(k), k.c_str()) << "a kind's own name picks it";
    // Never started, every kind is painted on the spot; started (twice: the second does nothing),
    // taken from the back, most are not reached by the worker yet and the first ones are.
    for (bool started : {false, true}) {
        TexturePainter painter(16, kinds);
        if (started) {
            painter.start();
            painter.start();
        }
        for (auto k = kinds.rbegin(); k != kinds.rend(); ++k) {
            std::optional<TextureImage> taken = painter.take(*k);
            std::optional<TextureImage> direct = synthesize_texture(*k, 16);
            ASSERT_TRUE(taken && direct) << *k << (started ? " (started)" : " (not started)");
            EXPECT_EQ(taken->rgba, direct->rgba) << *k;
            EXPECT_EQ(taken->wants_anisotropy, direct->wants_anisotropy) << *k;
        }
        EXPECT_FALSE(painter.take("no such kind"));
    }
}

TEST(TexturePainter, PaintsKindsHandedOverAgainOnItsWorkerWithoutWaitingForThem) {
    TexturePainter painter(16, {"grass", "metal"});
    ASSERT_TRUE(painter.take("grass"));
    ASSERT_TRUE(painter.take("metal"));
    EXPECT_FALSE(painter.take_if_painted("grass")) << "handed over once";
    // Painted again on the worker (started by the request, the list having run out): polled until
    // done, never painted on the caller's thread.
    painter.repaint({"grass", "metal"});
    painter.repaint({"grass"});  // already listed: painted once
    std::optional<TextureImage> grass, metal;
    for (int i = 0; i < 2000 && !(grass && metal); ++i) {
        if (!grass) grass = painter.take_if_painted("grass");
        if (!metal) metal = painter.take_if_painted("metal");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(grass && metal);
    EXPECT_EQ(grass->rgba, synthesize_texture("grass", 16)->rgba);
    EXPECT_EQ(metal->rgba, synthesize_texture("metal", 16)->rgba);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(painter.take_if_painted("grass")) << "the second request added nothing";
    // And once more, after the worker has ended: a new one takes the request.
    painter.repaint({"metal"});
    EXPECT_TRUE(painter.take("metal"));
}

TEST(PrimitiveMeshes, AreSizedAsEditorsSizeThemAndFaceOutwards) {
    struct Case {
        const char* name;
        Vec3 size;
        float slack = 1e-3f;  // the log's bark and the drum's hoops stand a little proud
    };
    const Case cases[] = {
        {"box", {1, 1, 1}},         {"sphere", {1, 1, 1}},       {"cylinder", {1, 2, 1}},
        {"capsule", {1, 2, 1}},     {"plane", {10, 0, 10}},      {"quad", {1, 1, 0}},
        {"rounded_box", {1, 1, 1}}, {"bevelled_box", {1, 1, 1}}, {"tyre", {1, 1, 1}},
        {"rim", {0.14f, 1, 1}},     {"tank", {1, 1, 1}},         {"mudguard", {1, 0.56f, 1}, 0.01f},
        {"tube", {1, 2, 1}},        {"log", {1, 2, 1}, 0.06f},   {"barrel", {1, 2, 1}, 0.05f}};
    for (const Case& c : cases) {
        MeshData m = make_primitive_mesh(c.name, 16);
        ASSERT_FALSE(m.indices.empty()) << c.name;
        Vec3 size = m.bounds_max - m.bounds_min;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(size[k], c.size[k], c.slack) << c.name << " axis " << k;
        if (is_round_primitive(c.name)) {
            EXPECT_LT(make_primitive_mesh(c.name, 8).indices.size(),
                      make_primitive_mesh(c.name, 36).indices.size())
                << c.name << " keeps its detail however far away it is";
        }
        // Every triangle's winding agrees with its normals (front faces seen from outside).
        for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                             &d = m.vertices[m.indices[i + 2]];
            Vec3 facing = glm::cross(b.position - a.position, d.position - a.position);
            if (glm::length(facing) < 1e-9f) continue;
            ASSERT_GE(glm::dot(facing, a.normal + b.normal + d.normal), 0.0f)
                << c.name << " triangle " << i / 3;
        }
    }
    EXPECT_EQ(make_primitive_mesh("quad", 16).vertices.front().normal, Vec3(0, 0, -1))
        << "faces a camera looking along +Z";
    EXPECT_TRUE(make_primitive_mesh("teapot", 16).vertices.empty());
}

TEST(PrimitiveMeshes, InlineGroundComesOutLitFromAbove) {
    // Two triangles of flat ground, wound either way round, without normals.
    const std::vector<Vec3> v = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
    for (const std::vector<int>& indices :
         {std::vector<int>{0, 1, 2, 0, 2, 3}, std::vector<int>{0, 2, 1, 0, 3, 2}}) {
        MeshData m = make_inline_mesh(v, {}, {}, indices, {});
        for (const MeshVertex& vertex : m.vertices) EXPECT_GT(vertex.normal.y, 0.99f);
        EXPECT_FALSE(m.cull_back_faces);
    }
    MeshData bad = make_inline_mesh(v, {}, {}, {0, 1, 7, 0, 2, 3}, {});
    EXPECT_EQ(bad.indices.size(), 3u) << "a triangle pointing past the vertices is dropped";
}

TEST(LevelOfDetail, RoundMeshesLoseSegmentsWithDistanceNeverBelowEight) {
    int previous = 64;
    for (float distance : {1.0f, 10.0f, 30.0f, 100.0f, 400.0f, 2000.0f}) {
        int s = segments_for(1.0f, distance, 1.0f, 36);
        EXPECT_LE(s, previous) << distance;
        EXPECT_GE(s, 8);
        EXPECT_EQ(s % 4, 0);
        previous = s;
    }
    EXPECT_EQ(segments_for(1.0f, 5.0f, 1.0f, 36), 36);
    EXPECT_EQ(segments_for(1.0f, 2000.0f, 1.0f, 36), 8);
    EXPECT_GT(segments_for(1.0f, 60.0f, 4.0f, 36), segments_for(1.0f, 60.0f, 1.0f, 36))
        << "a larger bias keeps detail";
}

TEST(LevelOfDetail, RoundOutlinesAreTrueToAFractionOfAPixelAndNoLevelIsCoarserThanTheOneBelow) {
    // At 720 lines and a 60-degree view a radius r at distance d is r/d * 623 pixels; a circle
    // drawn with n segments strays from the true one by up to p * (1 - cos(pi / n)).
    constexpr float kPixelsPerSize = 623.0f;
    auto stray = [](int n, float pixels) {
        return pixels * (1.0f - std::cos(3.14159265f / static_cast<float>(n)));
    };
    for (float distance = 2.0f; distance < 900.0f; distance *= 1.1f) {
        const float pixels = kPixelsPerSize / distance;
        int below = 0;
        for (int level = 0; level <= 5; ++level) {
            const QualityProfile& q = quality_profile(level);
            int n = segments_for(1.0f, distance, 1.0f, q.mesh_segments, q.round_full_detail);
            EXPECT_GE(n, below) << "level " << level << " at " << distance << " m";
            below = n;
            // Where the level does not already give all it has or the fewest there are.
            if (n < q.mesh_segments && n > 8) {
                float limit = level == 5 ? 0.45f : level >= 3 ? 0.9f : 2.0f;
                EXPECT_LT(stray(n, pixels), limit)
                    << "level " << level << " at " << distance << " m: " << n;
            }
        }
    }
}

TEST(Mipmaps, EachLevelAveragesTheTexelsOfTheOneAbove) {
    struct Case {
        int width, height;
        std::vector<int> red;  // the red channel, rows from the first
        int out_width, out_height;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {2, 2, {0, 100, 200, 100}, 1, 1, {100}},
        {4, 2, {0, 0, 255, 255, 0, 0, 255, 255}, 2, 1, {0, 255}},
        // An odd last column is folded into the texel beside it.
        {3, 1, {30, 60, 90}, 1, 1, {60}},
        {1, 4, {10, 20, 30, 40}, 1, 2, {15, 35}},
        {1, 1, {77}, 1, 1, {77}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> rgba;
        for (int r : c.red) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(r), 0, 0, 255});
        int w = 0, h = 0;
        std::vector<std::uint8_t> out = half_level(c.width, c.height, rgba, w, h);
        EXPECT_EQ(w, c.out_width);
        EXPECT_EQ(h, c.out_height);
        ASSERT_EQ(out.size(), c.expected.size() * 4);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            EXPECT_EQ(out[i * 4], c.expected[i]) << c.width << "x" << c.height << " texel " << i;
            EXPECT_EQ(out[i * 4 + 3], 255);
        }
    }
}

TEST(IconAtlas, EveryIconHasAShapeInItsCell) {
    IconPixels atlas = IconAtlas::paint();
    for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
        Vec4 cell = IconAtlas::cell(static_cast<Icon>(i));
        int x0 = static_cast<int>(cell.x * static_cast<float>(atlas.width)),
            y0 = static_cast<int>(cell.y * static_cast<float>(atlas.height));
        // White shapes are tinted; flags and cards keep their colours, so only their cover counts.
        bool coloured = static_cast<Icon>(i) >= Icon::FlagEnglish;
        int solid = 0;
        for (int y = y0; y < y0 + IconAtlas::kCell; ++y)
            for (int x = x0; x < x0 + IconAtlas::kCell; ++x) {
                const std::uint8_t* p =
                    &atlas.rgba[(static_cast<std::size_t>(y) * atlas.width + x) * 4];
                solid += p[3] > 200 && (coloured || p[0] > 200);
            }
        const int cell_area = IconAtlas::kCell * IconAtlas::kCell;
        EXPECT_GT(solid, cell_area / 25) << "icon " << i;
        EXPECT_LT(solid, coloured ? cell_area : cell_area * 3 / 4) << "icon " << i;
    }
}

// Painted ahead (as the game does while its window opens) or when the atlas is made: the same
// pixels; what was painted ahead is taken once.
TEST(IconAtlas, PaintedAheadItIsTheSameAtlasTakenOnce) {
    const IconPixels now = IconAtlas::paint();
    IconAtlas::paint_ahead();
    IconAtlas::paint_ahead();  // a second call while one is under way starts nothing more
    for (int take = 0; take < 2; ++take) {
        IconPixels got = IconAtlas::painted();
        EXPECT_EQ(got.width, now.width) << take;
        EXPECT_EQ(got.height, now.height) << take;
        EXPECT_TRUE(got.rgba == now.rgba) << take;
    }
}

}  // namespace
}  // namespace zv
