// The equaliser heard for real: a test tone of known frequency through the sound output (the
// loopback device) lifts the bar of its band above the others, the bars move with the sound, and
// they rest at 0 when it stops.

#include <cmath>
#include <numbers>

#include "audio/openal_output.h"
#include "engine/ui_rect.h"
#include "radio/music_visulisation.h"
#include "radio_fixture.h"

namespace zv {
namespace {

constexpr int kRate = 44100;

class EqualiserTone : public testing::RadioLevel {
  protected:
    void SetUp() override {
        RadioLevel::SetUp();
        OpenAlOptions options;
        options.loopback = true;
        options.loopback_rate = kRate;
        output = &OpenAlOutput::install(*engine, options);
        opened = output->open();
    }
    // A tone whose loudness rises and falls four times a second, so bars have something to move
    // with.
    void add_tone(const std::string& name, double hz, double seconds) {
        std::vector<float> s(static_cast<std::size_t>(seconds * kRate));
        for (std::size_t i = 0; i < s.size(); ++i) {
            const double t = static_cast<double>(i) / kRate;
            const double swell = 0.55 + 0.45 * std::sin(2.0 * std::numbers::pi * 4.0 * t);
            s[i] = static_cast<float>(0.5 * swell * std::sin(2.0 * std::numbers::pi * hz * t));
        }
        engine->system<AudioModel>().clips().add_samples(name, 1, kRate, std::move(s));
    }
    std::vector<float> heights() const {
        std::vector<float> h;
        for (const ObjectHandle& bar : find("Radio")->get_component<MusicVisulisation>()->cubes)
            h.push_back(bar->get_component<UiRect>()->scale.y);
        return h;
    }
    OpenAlOutput* output = nullptr;
    bool opened = false;
};

TEST_F(EqualiserTone, TheToneLiftsItsBarTheBarsMoveAndRestOnSilence) {
    ASSERT_TRUE(opened) << "no OpenAL loopback device";
    // Band k of the mix is centred on k * 44100 / 1024 Hz: 129 Hz is band 3.
    add_tone("Tone", 3.0 * kRate / 1024.0, 3.0);
    radio["songsPopsa"] = {"Tone"};
    enter();
    run_to_next_check();
    ASSERT_TRUE(player().is_playing());
    engine->run_frames(5);
    std::vector<float> a = heights();
    ASSERT_EQ(a.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        if (i == 3) continue;
        EXPECT_GT(a[3], 2.0f * a[i]) << "bar " << i;
    }
    EXPECT_GT(a[3], 1.0f);  // a tone of 0.1 to 0.5 reads as much, times 16
    engine->run_frames(7);  // a quarter of a swell later
    std::vector<float> b = heights();
    EXPECT_GT(std::abs(b[3] - a[3]), 0.2f);

    player().stop();
    engine->frame();
    for (float h : heights()) EXPECT_EQ(h, 0.0f);
}

}  // namespace
}  // namespace zv
