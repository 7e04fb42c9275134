// The windowed run around the engine's frame: what reaches the engine from the window (its size,
// full screen, events, quitting) and what a run of the real executable writes.

#include "app/windowed_loop.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "app/windowed.h"
#include "engine/input_model.h"
#include "input/sdl_input.h"
#include "render_fixture.h"

namespace zv {
namespace {

class WindowedLoopTest : public RenderFixture {
  protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (IsSkipped()) return;
        input = std::make_unique<SdlInput>(engine->system<InputModel>(), engine->log());
        loop = std::make_unique<WindowedLoop>(*engine, *window, *renderer, *input, true);
    }
    // Also runs after a skipped SetUp(), where resetting the empty pointers does nothing. The loop
    // goes first because it was built on the input translator.
    void TearDown() override {
        loop.reset();
        input.reset();
    }
    // Goes through SDL's own queue, which copies the event, so the local may end here. The loop
    // then picks it up as it would a real key.
    void push_key(SDL_Keycode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = key;
        e.key.windowID = window->id();
        SDL_PushEvent(&e);
    }

    std::unique_ptr<SdlInput> input;
    std::unique_ptr<WindowedLoop> loop;
};

TEST_F(WindowedLoopTest, AResizeReachesTheEngineAndKeepsTheRenderScale) {
    camera();
    // Half the window in each direction: this ratio, not the number of pixels, is what must
    // survive the resize.
    engine->display().resolution = {width / 2, height / 2};
    SDL_SetWindowSize(window->sdl_window(), 640, 360);
    // A window system may take several frames to deliver a new size, so single frames are run
    // until it arrives, ten at most.
    for (int i = 0; i < 10 && engine->display().native.width != 640; ++i) loop->play(1);
    EXPECT_EQ(engine->display().native, (Resolution{640, 360}));
    EXPECT_EQ(engine->display().resolution, (Resolution{320, 180}))
        << "half the window before, half after";
    EXPECT_EQ(engine->system<UiModel>().screen_size(), Vec2(640, 360));
    // The settings change when the event is read; the scene target is checked after one more frame
    // has been drawn with them.
    loop->play(1);
    EXPECT_EQ(renderer->scene_target().width(), 320);
}

TEST_F(WindowedLoopTest, FullScreenFollowsTheSettingAndF11) {
    engine->display().fullscreen = true;
    loop->play(2);
    EXPECT_TRUE(window->fullscreen());
    int w = 0, h = 0;
    // The full screen size depends on the display, so it is asked of the window instead of being
    // written down here.
    window->drawable_size(w, h);
    EXPECT_EQ(engine->display().native, (Resolution{w, h}));
    push_key(SDLK_F11, true);
    loop->play(2);
    EXPECT_FALSE(window->fullscreen());
    EXPECT_FALSE(engine->display().fullscreen) << "the setting shows what F11 did";
}

TEST_F(WindowedLoopTest, KeysReachTheInputModelOnTheNextFrame) {
    push_key(SDLK_p, true);
    loop->play(1);  // the event is read at the end of this frame
    loop->play(1);
    EXPECT_TRUE(engine->system<InputModel>().key_down("P"));
}

TEST_F(WindowedLoopTest, PlayEndsWhenTheGameQuitsOrTheWindowCloses) {
    engine->app().quit();
    std::uint64_t before = engine->time().frame;
    // No number of frames to run is given, so it is the quit request that has to end this call.
    loop->play(-1);
    EXPECT_LE(engine->time().frame, before + 1);
    // Cleared so that the second half ends because of the window's event and not the earlier
    // request.
    engine->app().quit_requested = false;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    loop->play(100);
    EXPECT_TRUE(loop->closed());
    // play(100) would come back by itself in the end; staying under 10 frames shows that the
    // closing cut it short.
    EXPECT_LT(engine->time().frame, before + 10);
}

TEST_F(WindowedLoopTest, AutomatedRunsKeepTheFixedFrameTime) {
    double fixed = engine->time().frame_time;
    loop->play(5);
    // The frame time must not take on the measured duration of these frames, or automated runs
    // would differ from one machine to the next.
    EXPECT_DOUBLE_EQ(engine->time().frame_time, fixed);
}

// PNG width and height from its header; 0 when the file is not a PNG.
std::pair<int, int> png_size(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof(h));
    // A file shorter than 24 bytes fails the read and gives the same {0, 0} as a wrong signature.
    if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    // PNG stores its numbers with the highest byte first: 0, 0, 5, 0 reads as 5 * 256 = 1280.
    auto be = [&](int at) {
        return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    // The 8-byte signature, the chunk's 4-byte length and its 4-byte name come first, which puts
    // the width at 16 and the height at 20.
    return {be(16), be(20)};
}

TEST(WindowedRun, TheExecutableWritesScreenshotsFromTheCommandLineAndFromAScript) {
    if (!window_available()) GTEST_SKIP() << window_unavailable_reason();
    // Per-process names: the sanitizer run and other checkouts may run this test at the same time
    // in the same temporary folder.
    const std::string dir = ::testing::TempDir() + "zv" + std::to_string(::getpid()) + "_";
    const std::string flag_png = dir + "zv_flag_shot.png", script_png = dir + "zv_script_shot.png",
                      script = dir + "zv_shot.zvs";
    // Pictures left from an earlier run would let the checks pass even if the executable wrote
    // nothing.
    std::remove(flag_png.c_str());
    std::remove(script_png.c_str());
    // The unnamed stream closes at the end of this statement, so the script is complete on disk
    // before the executable is started.
    std::ofstream(script) << "frames 3\nscreenshot " << script_png << "\n";
    std::string run =
        std::string(ZORVANT_BINARY) + " --prefs " + dir + "zv_prefs.json --scene Demo ";
    ASSERT_EQ(std::system((run + "--frames 3 --screenshot " + flag_png + " 2>/dev/null").c_str()),
              0);
    ASSERT_EQ(std::system((run + "--script " + script + " >/dev/null 2>&1").c_str()), 0);
    for (const std::string& png : {flag_png, script_png}) {
        auto [w, h] = png_size(png);
        EXPECT_GT(w, 0) << png;
        EXPECT_GT(h, 0) << png;
        std::remove(png.c_str());
    }
    std::remove(script.c_str());
}

}  // namespace
}  // namespace zv
