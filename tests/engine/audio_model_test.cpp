/*
 * Checks the engine's audio model by playing clips of known length and counting frames until they
 * end. A clip here is a name and a length in seconds, so no sound file or device is needed: play()
 * starts a source, engine.frame() advances it and is_playing() turns false at the end. The fixture
 * supplies the 30-frame Half, the 60-frame Horn and one source using Half. The remaining tests
 * cover volume, the spectrum, the clip manifest and calling source operations by name.
 */
#include "engine/audio_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/engine.h"
#include "engine/op_binding.h"
#include "engine/reflection.h"

namespace zv {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class AudioTest : public ::testing::Test {
  protected:
    AudioTest() : engine(EngineConfig{}, nullptr), audio(engine.system<AudioModel>()) {
        audio.clips().add("Half", 0.5);  // 30 frames at 60 fps
        audio.clips().add("Horn", 1.0);
        source = make_source("Radio", "Half");
    }
    AudioSource* make_source(const std::string& name, const std::string& clip) {
        AudioSource* s = engine.scene().create_object(name)->add_component<AudioSource>();
        // Play on awake is off so that a test decides for itself on which frame the sound begins.
        s->play_on_awake = false;
        s->clip = clip;
        return s;
    }

    // The engine must be declared before the reference to its audio system, since members are
    // initialised in this order and the reference is taken from the engine.
    Engine engine;
    AudioModel& audio;
    AudioSource* source;
};

struct PitchCase {
    float pitch;
    int frames_to_end;
};

TEST_F(AudioTest, ClipPlaysUntilItsEndThenStops) {
    // The frame count is 0.5 seconds times 60 divided by the pitch: 30 at pitch 1, 15 at pitch 2
    // and 60 at pitch 0.5. The same source is replayed, so play() must also start over after a
    // finished run.
    for (PitchCase c : {PitchCase{1.0f, 30}, PitchCase{2.0f, 15}, PitchCase{0.5f, 60}}) {
        SCOPED_TRACE(c.pitch);
        source->pitch = c.pitch;
        source->play();
        // Stopping one frame short pins the end to an exact frame. At pitch 2, 14 frames have
        // covered 28/60 of a second of the clip.
        engine.run_frames(c.frames_to_end - 1);
        EXPECT_TRUE(source->is_playing());
        EXPECT_NEAR(source->time(), (c.frames_to_end - 1) * kFrame * c.pitch, 1e-9);
        engine.frame();
        EXPECT_FALSE(source->is_playing());
    }
}

TEST_F(AudioTest, SoundsIgnoreTheTimeScale) {
    // Game time stands still at scale 0, so the clip can only finish if audio advances with real
    // time.
    engine.time().time_scale = 0.0;
    source->play();
    engine.run_frames(30);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioTest, LoopKeepsPlayingAndWraps) {
    source->loop = true;
    source->play();
    // 45 frames are 0.75 seconds; taking off one full pass of 0.5 leaves a position of 0.25.
    engine.run_frames(45);
    EXPECT_TRUE(source->is_playing());
    EXPECT_NEAR(source->time(), 0.25, 1e-9);
}

TEST_F(AudioTest, PausedSourceHoldsItsPlaceAndResumes) {
    source->play();
    engine.run_frames(10);
    source->pause();
    EXPECT_FALSE(source->is_playing());
    // 100 frames is longer than the whole clip, so a paused source that kept advancing would have
    // ended. After resuming, 20 of its 30 frames remain: it still plays after 19 and stops on the
    // next.
    engine.run_frames(100);
    EXPECT_NEAR(source->time(), 10 * kFrame, 1e-9);
    source->unpause();
    engine.run_frames(19);
    EXPECT_TRUE(source->is_playing());
    engine.frame();
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioTest, GlobalPauseFreezesEverythingYetSourcesStillReportPlaying) {
    source->play();
    source->play_one_shot("Horn");
    audio.play_clip_at_point("Horn", Vec3(1, 2, 3));
    engine.run_frames(10);
    audio.set_paused(true);
    // 200 frames exceed even the 60-frame Horn, so all three kinds of voice would be gone if the
    // global pause did not hold them.
    engine.run_frames(200);
    EXPECT_TRUE(source->is_playing());
    EXPECT_NEAR(source->time(), 10 * kFrame, 1e-9);
    EXPECT_EQ(source->one_shots().size(), 1u);
    EXPECT_EQ(audio.point_voices().size(), 1u);
    EXPECT_EQ(audio.effective_volume(*source), 0.0f);

    audio.set_paused(false);
    // Ten frames were played before the pause, so the source's own clip needs exactly 20 more.
    engine.run_frames(20);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioTest, MutedSourceKeepsAdvancing) {
    source->mute = true;
    source->play();
    engine.run_frames(20);
    EXPECT_NEAR(source->time(), 20 * kFrame, 1e-9);
    EXPECT_EQ(audio.effective_volume(*source), 0.0f);
    engine.run_frames(10);
    EXPECT_FALSE(source->is_playing());
}

TEST_F(AudioTest, OneShotsEndByThemselves) {
    source->play_one_shot("Horn", 0.5f);
    audio.play_clip_at_point("Half", Vec3(0), 0.8f);
    EXPECT_FALSE(source->is_playing()) << "a one-shot is not the source's own clip";
    // Half lasts 30 frames and Horn 60, so the voice at a point ends first and the source's
    // one-shot is left for the second run.
    engine.run_frames(30);
    EXPECT_EQ(audio.point_voices().size(), 0u);
    EXPECT_EQ(source->one_shots().size(), 1u);
    engine.run_frames(30);
    EXPECT_EQ(source->one_shots().size(), 0u);
}

TEST_F(AudioTest, UnknownClipIsLoggedOnceAndPlaysAsSilence) {
    source->clip = "Missing";
    source->play();
    source->play_one_shot("Missing");
    int reports = 0;
    // Two different calls used the missing name, yet one report is expected. The comparison yields
    // 0 or 1, which is added to the count.
    for (const std::string& line : engine.log().recent())
        reports += line.find("Missing") != std::string::npos;
    EXPECT_EQ(reports, 1);
    engine.frame();
    EXPECT_FALSE(source->is_playing());
    EXPECT_TRUE(source->one_shots().empty());
}

TEST_F(AudioTest, PlayOnAwakeStartsWithTheSourceAndDisablingStopsIt) {
    Object* truck = engine.scene().create_object("Truck");
    // The object is inactive before the source is attached, so waking is put off until the clip
    // has been set.
    truck->set_active(false);
    AudioSource* engine_sound = truck->add_component<AudioSource>();  // play_on_awake by default
    engine_sound->clip = "Horn";
    EXPECT_FALSE(engine_sound->is_playing());
    truck->set_active(true);
    // No frame has run since the activation, so the sound must start inside set_active itself.
    // Stopping is immediate as well.
    EXPECT_TRUE(engine_sound->is_playing());
    engine_sound->object().set_active(false);
    EXPECT_FALSE(engine_sound->is_playing());
    // The list of sources is examined only after a frame has passed, while the stop above is
    // expected at once.
    engine.frame();
    EXPECT_EQ(std::count(audio.sources().begin(), audio.sources().end(), engine_sound), 0);
}

struct VolumeCase {
    const char* name;
    float volume, master;
    bool mute, paused;
    float expected;
};

TEST_F(AudioTest, EffectiveVolumeCombinesSourceMasterMuteAndPause) {
    // The expected volume is source times master, 0.5 * 0.8 = 0.4, and zero when muted or paused.
    // A master of 3 is limited to 1, so a full source stays at 1.
    const VolumeCase cases[] = {
        {"plain", 0.5f, 0.8f, false, false, 0.4f},
        {"muted", 0.5f, 0.8f, true, false, 0.0f},
        {"paused", 0.5f, 0.8f, false, true, 0.0f},
        {"master clamped", 1.0f, 3.0f, false, false, 1.0f},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.name);
        source->volume = c.volume;
        source->mute = c.mute;
        audio.set_master_volume(c.master);
        audio.set_paused(c.paused);
        EXPECT_FLOAT_EQ(audio.effective_volume(*source), c.expected);
    }
}

TEST_F(AudioTest, SpectrumIsSilentHeadlessAndFilledByTheHook) {
    std::array<float, AudioModel::kSpectrumSize> bins;
    // The non-zero fill proves that the silent result is written by the call and not simply left
    // over in the buffer.
    bins.fill(7.0f);
    audio.spectrum(*source, bins);
    EXPECT_EQ(bins[0], 0.0f);
    EXPECT_EQ(bins[511], 0.0f);
    audio.set_spectrum_hook(
        [](const AudioSource&, std::span<float> out, SpectrumWindow) { out[3] = 0.5f; });
    audio.spectrum(*source, bins);
    EXPECT_EQ(bins[3], 0.5f);
}

TEST_F(AudioTest, ManifestGivesLengthsOrNothingWhenAnyEntryIsBad) {
    AudioClipLibrary library;
    // An entry may be a bare length or an object with a length and a file; an empty string
    // returned means success.
    EXPECT_EQ(library.load_manifest(nlohmann::json::parse(
                  R"({"Click": 0.12, "Horn": {"length": 1.4, "file": "horn.ogg"}})")),
              "");
    ASSERT_NE(library.find("Horn"), nullptr);
    EXPECT_DOUBLE_EQ(library.find("Click")->length, 0.12);
    EXPECT_EQ(library.find("Horn")->file, "horn.ogg");

    // Bell is valid and only Siren is wrong, yet Bell must not be added: a manifest is taken whole
    // or not at all, and the error names the bad entry.
    std::string err =
        library.load_manifest(nlohmann::json::parse(R"({"Bell": 2.0, "Siren": "long"})"));
    EXPECT_NE(err.find("Siren"), std::string::npos) << err;
    EXPECT_EQ(library.find("Bell"), nullptr);

    // 100 interleaved values over 2 channels are 50 per channel, which at 100 a second last 0.5
    // seconds.
    library.add_samples("Beep", 2, 100, std::vector<float>(2 * 50, 0.0f));
    EXPECT_DOUBLE_EQ(library.find("Beep")->length, 0.5);
}

TEST_F(AudioTest, SourceOperationsCanBeBound) {
    OpBinding play{&source->object(), "AudioSource", "Play"};
    OpBinding stop{&source->object(), "AudioSource", "Stop"};
    // Validation looks the type and operation names up in the registry; an empty string means that
    // they were found.
    ASSERT_EQ(play.validate(engine.registry()), "");
    ASSERT_TRUE(play.invoke());
    EXPECT_TRUE(source->is_playing());
    ASSERT_TRUE(stop.invoke());
    EXPECT_FALSE(source->is_playing());
}

}  // namespace
}  // namespace zv
