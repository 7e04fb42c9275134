/*
 * Runs the audio model and the OpenAL output together and compares them frame by frame. Tests
 * start sources on the model, advance the engine, then read the voice back through OpenAL queries
 * and measure the loudness of the mixed samples. The model's clock is the authority: voices must
 * start, pause, move, loop and end with it. Most tests use a loopback device, so results are exact
 * to the sample and no sound card is needed. Later tests build their own engine for streamed
 * files, a device that does not open and a file that breaks off part way.
 */
#include "audio/openal_output.h"

#include <AL/al.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "audio/sound_file.h"
#include "audio_test_util.h"
#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/scene.h"

namespace zv {
namespace {

using testing::rms;
using testing::tone;

constexpr int kRate = 44100;
constexpr double kFrame = 1.0 / 60.0;  // 735 samples of the loopback mix

// Each case is a fresh run: an engine, its audio model, and the OpenAL output on the loopback
// device, which mixes exactly one frame of sound per frame.
class OpenAlOutputTest : public ::testing::Test {
  protected:
    // The tone lasts 22050 samples and the blip 4410, which divide by 735 into whole frames, so a
    // clip's end falls exactly on a frame boundary.
    OpenAlOutputTest() : engine(EngineConfig{}, nullptr), audio(engine.system<AudioModel>()) {
        audio.clips().add_samples("Tone", 1, kRate, tone(1000.0, kRate, 0.5));  // 30 frames
        audio.clips().add_samples("Blip", 1, kRate, tone(2000.0, kRate, 0.1));  // 6 frames
        OpenAlOptions options;
        options.loopback = true;
        options.loopback_rate = kRate;
        output = &OpenAlOutput::install(engine, options);
        // Only stored here, because GoogleTest's ASSERT macros cannot be used in a constructor.
        // SetUp checks it and stops the test before its body runs.
        opened = output->open();
    }
    void SetUp() override { ASSERT_TRUE(opened) << "no OpenAL loopback device"; }

    AudioSource* make_source(const std::string& name, const std::string& clip) {
        AudioSource* s = engine.scene().create_object(name)->add_component<AudioSource>();
        // Off, so that a sound starts on the frame the test chooses and frame counts begin at
        // play().
        s->play_on_awake = false;
        s->clip = clip;
        return s;
    }
    // A source without a voice has the id 0. The query then fails and leaves the 0 set here, which
    // is none of OpenAL's states, so it never passes for playing or paused.
    ALint state(const AudioSource& s) const {
        ALint st = 0;
        alGetSourcei(output->al_source(s), AL_SOURCE_STATE, &st);
        return st;
    }
    // Counted in the clip's own samples. At pitch 1 a tone made at kRate moves on by 735 a frame.
    ALint offset(const AudioSource& s) const {
        ALint at = 0;
        alGetSourcei(output->al_source(s), AL_SAMPLE_OFFSET, &at);
        return at;
    }
    double mix_level() const { return rms(output->last_mix()); }

    // Must stay declared before audio, which is bound to a system of this engine in the
    // constructor's initialiser list. Members are initialised in the order they are declared, not
    // the order of that list.
    Engine engine;
    AudioModel& audio;
    OpenAlOutput* output = nullptr;
    bool opened = false;
};

constexpr double kHeard = 0.05;  // rms of a 0.5 sine through the mixer is ~0.25
constexpr double kSilent = 1e-4;

TEST_F(OpenAlOutputTest, PlayedClipIsHeardUntilItsEnd) {
    struct Case {
        float pitch;
        int frames_to_end;
    };
    // At pitch 2 the half second of tone is used up in a quarter, so 15 frames instead of 30.
    for (Case c : {Case{1.0f, 30}, Case{2.0f, 15}}) {
        SCOPED_TRACE(c.pitch);
        AudioSource* source = make_source("Radio", "Tone");
        source->pitch = c.pitch;
        source->play();
        for (int f = 1; f < c.frames_to_end; ++f) {
            engine.frame();
            ASSERT_TRUE(source->is_playing()) << "frame " << f;
            EXPECT_EQ(state(*source), AL_PLAYING) << "frame " << f;
            EXPECT_GT(mix_level(), kHeard) << "frame " << f;
        }
        // The frame that uses up the last sample. The model stops on it and the output gives up
        // the voice in the same frame, hence the id 0.
        engine.frame();
        EXPECT_FALSE(source->is_playing());
        EXPECT_EQ(output->al_source(*source), 0u);
        // Silence is measured a frame later, because the frame just mixed could still hold the
        // last stretch of the tone.
        engine.frame();
        EXPECT_LT(mix_level(), kSilent);
        engine.destroy(&source->object());
        engine.frame();
    }
}

TEST_F(OpenAlOutputTest, PausesHoldTheVoiceWhereItIsAndResumeIt) {
    // Both functions take the model and the source, though each case needs just one of them, so
    // that one table can hold both kinds of pause.
    struct Case {
        const char* name;
        void (*pause)(AudioModel&, AudioSource&);
        void (*resume)(AudioModel&, AudioSource&);
    };
    const Case cases[] = {
        {"source pause", [](AudioModel&, AudioSource& s) { s.pause(); },
         [](AudioModel&, AudioSource& s) { s.unpause(); }},
        {"global pause", [](AudioModel& a, AudioSource&) { a.set_paused(true); },
         [](AudioModel& a, AudioSource&) { a.set_paused(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* source = make_source("Radio", "Tone");
        source->play();
        engine.run_frames(10);
        c.pause(audio, *source);
        engine.frame();
        const ALint held = offset(*source);
        const double model_held = source->time();
        EXPECT_EQ(state(*source), AL_PAUSED);
        // The frame run after the pause adds nothing: the voice stands at 7350, the ten frames
        // played before it.
        EXPECT_EQ(held, 10 * 735);
        // Twice the 20 frames of tone that are left, so a voice or a model that ran on unheard
        // would have reached its end by now.
        engine.run_frames(40);
        EXPECT_EQ(state(*source), AL_PAUSED);
        EXPECT_EQ(offset(*source), held);
        EXPECT_DOUBLE_EQ(source->time(), model_held);
        EXPECT_LT(mix_level(), kSilent);

        c.resume(audio, *source);
        engine.frame();
        EXPECT_EQ(state(*source), AL_PLAYING);
        // Exactly one frame further on, 7350 + 735 = 8085, so the resume neither restarts the clip
        // nor skips the paused time.
        EXPECT_EQ(offset(*source), held + 735);
        EXPECT_GT(mix_level(), kHeard);
        engine.run_frames(18);  // 10 + 1 + 18 = 29 frames of play
        EXPECT_TRUE(source->is_playing());
        engine.frame();
        EXPECT_FALSE(source->is_playing());
        engine.destroy(&source->object());
        engine.frame();
    }
}

TEST_F(OpenAlOutputTest, SoundStartedDuringTheGlobalPauseWaitsForTheResume) {
    audio.set_paused(true);
    AudioSource* source = make_source("Radio", "Tone");
    source->play();
    engine.run_frames(5);
    // Asks only that it is not playing. Whether a voice already exists during the pause is left
    // open.
    EXPECT_NE(state(*source), AL_PLAYING);
    EXPECT_LT(mix_level(), kSilent);
    audio.set_paused(false);
    engine.frame();
    EXPECT_EQ(state(*source), AL_PLAYING);
    EXPECT_EQ(offset(*source), 735);  // from the clip's first sample
    EXPECT_GT(mix_level(), kHeard);
}

TEST_F(OpenAlOutputTest, GainFollowsVolumeMasterAndMute) {
    struct Case {
        float volume, master;
        bool mute;
        float gain;
    };
    AudioSource* source = make_source("Radio", "Tone");
    // Looped, so the clip cannot run out while the cases change the gain of one and the same
    // voice.
    source->loop = true;
    source->play();
    // The gain is volume times master volume, 0.5 * 0.5 = 0.25 in the third case, and mute brings
    // it to 0 whatever the two are.
    for (Case c : {Case{1.0f, 1.0f, false, 1.0f}, Case{0.5f, 1.0f, false, 0.5f},
                   Case{0.5f, 0.5f, false, 0.25f}, Case{1.0f, 1.0f, true, 0.0f},
                   Case{1.0f, 0.0f, false, 0.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.volume << " " << c.master << " " << c.mute);
        source->volume = c.volume;
        audio.set_master_volume(c.master);
        source->mute = c.mute;
        engine.frame();  // OpenAL glides to a new gain over a frame's mix rather than click
        engine.frame();
        // Starts at a value that no case expects, so a query that wrote nothing would show up as a
        // failure.
        ALfloat gain = -1.0f;
        alGetSourcef(output->al_source(*source), AL_GAIN, &gain);
        EXPECT_FLOAT_EQ(gain, c.gain);
        // Muted, the voice plays on in step, silent, so unmuting resumes where the model is.
        EXPECT_EQ(state(*source), AL_PLAYING);
        if (c.gain == 0.0f) {
            EXPECT_LT(mix_level(), kSilent);
        } else {
            // The bound shrinks with the gain: at 0.25 the mix has to pass 0.0125, since a quieter
            // voice cannot reach the full threshold.
            EXPECT_GT(mix_level(), kHeard * c.gain);
        }
    }
}

TEST_F(OpenAlOutputTest, LoopingSourcePlaysOnAndFollowsTheModelsTime) {
    AudioSource* source = make_source("Engine", "Tone");
    source->loop = true;
    source->play();
    engine.run_frames(75);  // two and a half times round
    EXPECT_TRUE(source->is_playing());
    EXPECT_EQ(state(*source), AL_PLAYING);
    // After 75 frames the model is at 0.25 s in its third round, which is sample 11025. The voice
    // has to agree to the sample, so its wrap and the model's happen at the same point.
    EXPECT_EQ(offset(*source), std::llround(source->time() * kRate));
    EXPECT_GT(mix_level(), kHeard);

    // The game moves the play position: the voice follows, not the other way round.
    source->set_time(0.1);
    // The jump goes to sample 4410 and this frame plays on from there, so both are expected at
    // 5145.
    engine.frame();
    EXPECT_NEAR(source->time(), 0.1 + kFrame, 1e-9);
    EXPECT_EQ(offset(*source), std::llround(source->time() * kRate));
}

TEST_F(OpenAlOutputTest, SourcesArePlacedAndTheListenerRidesTheCamera) {
    Object* camera = engine.scene().create_object("MainCameraGame");
    camera->add_component<Camera>();
    camera->set_position(Vec3(5.0f, 2.0f, -3.0f));
    AudioSource* spatial = make_source("Horn", "Tone");
    spatial->spatial = true;
    spatial->min_distance = 2.0f;
    spatial->max_distance = 50.0f;
    spatial->object().set_position(Vec3(1.0f, 2.0f, 3.0f));
    AudioSource* flat = make_source("Radio", "Tone");
    spatial->play();
    flat->play();
    engine.frame();

    ALfloat x = 0, y = 0, z = 0;
    // OpenAL gets the world mirrored in X (it is right-handed, the world has +X on the right).
    alGetListener3f(AL_POSITION, &x, &y, &z);
    // Compared exactly, which works because changing the sign of a float does not round: x 5
    // becomes -5, and y and z pass through.
    EXPECT_EQ(Vec3(x, y, z), Vec3(-5.0f, 2.0f, -3.0f));
    ALint relative = -1;
    alGetSourcei(output->al_source(*spatial), AL_SOURCE_RELATIVE, &relative);
    EXPECT_EQ(relative, AL_FALSE);
    alGetSource3f(output->al_source(*spatial), AL_POSITION, &x, &y, &z);
    EXPECT_EQ(Vec3(x, y, z), Vec3(-1.0f, 2.0f, 3.0f));
    ALfloat reference = 0, furthest = 0;
    // The source's minimum distance becomes OpenAL's reference distance, and its maximum distance
    // the OpenAL maximum.
    alGetSourcef(output->al_source(*spatial), AL_REFERENCE_DISTANCE, &reference);
    alGetSourcef(output->al_source(*spatial), AL_MAX_DISTANCE, &furthest);
    EXPECT_FLOAT_EQ(reference, 2.0f);
    EXPECT_FLOAT_EQ(furthest, 50.0f);
    // A source that is not spatial is set relative to the listener, so moving the camera does not
    // change how it sounds. The variable still holds AL_FALSE from the horn, so AL_TRUE can only
    // come from this query.
    alGetSourcei(output->al_source(*flat), AL_SOURCE_RELATIVE, &relative);
    EXPECT_EQ(relative, AL_TRUE);

    // The voice follows its object as it moves.
    spatial->object().set_position(Vec3(-4.0f, 0.0f, 8.0f));
    engine.frame();
    alGetSource3f(output->al_source(*spatial), AL_POSITION, &x, &y, &z);
    // Only x changes sign, so -4 is read back as 4.
    EXPECT_EQ(Vec3(x, y, z), Vec3(4.0f, 0.0f, 8.0f));
}

// Left and right as the camera draws them: a sound on the right of the picture is louder on the
// right.
TEST_F(OpenAlOutputTest, SoundIsHeardOnTheSideOfTheScreenItIsOn) {
    Object* camera_object = engine.scene().create_object("MainCameraGame");
    Camera* camera = camera_object->add_component<Camera>();
    AudioSource* horn = make_source("Horn", "Tone");
    horn->spatial = true;
    horn->loop = true;
    for (float side : {-6.0f, 6.0f}) {
        SCOPED_TRACE(side);
        horn->object().set_position(Vec3(side, 0.0f, 4.0f));
        horn->play();
        engine.run_frames(3);
        // The side is worked out with the camera's own view matrix instead of being assumed from
        // the sign of x, so the test ties what is heard to what is drawn. The 1 in the fourth
        // component makes it a point, which the camera's position affects.
        const Vec4 in_view = camera->view_matrix() * Vec4(horn->object().position(), 1.0f);
        const bool on_the_right = in_view.x > 0.0f;
        double left = 0.0, right = 0.0;
        const std::vector<float>& mix = output->last_mix();
        // The mix is interleaved, left then right. Squares are summed for each ear, so the
        // comparison is of energy, not of single samples.
        for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
            left += mix[i] * mix[i];
            right += mix[i + 1] * mix[i + 1];
        }
        // Both directions are checked with a factor of two. A sound in the middle or on both sides
        // alike would fail one of them, and a swapped pair would fail both.
        EXPECT_EQ(right > 2.0 * left, on_the_right);
        EXPECT_EQ(left > 2.0 * right, !on_the_right);
    }
}

TEST_F(OpenAlOutputTest, OneShotsAndClipsAtAPointPlayOnceAndEnd) {
    struct Case {
        const char* name;
        void (*play)(AudioModel&, AudioSource&);
    };
    const Case cases[] = {
        {"one-shot", [](AudioModel&, AudioSource& s) { s.play_one_shot("Blip"); }},
        {"at a point",
         [](AudioModel& a, AudioSource&) { a.play_clip_at_point("Blip", Vec3(0.0f, 0.0f, 1.0f)); }},
    };
    // Its own clip is never started, so whatever is heard comes from the one-shot or the point
    // voice alone.
    AudioSource* source = make_source("Ui", "Tone");  // not playing its own clip
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.play(audio, *source);
        // Five of the blip's six frames are checked for sound. The two after the loop play the
        // last one and leave one for the silence.
        for (int f = 1; f < 6; ++f) {
            engine.frame();
            EXPECT_GT(mix_level(), kHeard) << "frame " << f;
        }
        engine.frame();
        engine.frame();
        EXPECT_LT(mix_level(), kSilent);
        // Both lists are checked in both cases: a finished voice has to be dropped from the model
        // as well as fall silent.
        EXPECT_TRUE(source->one_shots().empty());
        EXPECT_TRUE(audio.point_voices().empty());
    }
}

TEST_F(OpenAlOutputTest, SourceThatGoesFallsSilent) {
    struct Case {
        const char* name;
        void (*end)(Engine&, AudioSource&);
    };
    const Case cases[] = {
        {"disabled", [](Engine&, AudioSource& s) { s.set_enabled(false); }},
        {"object hidden", [](Engine&, AudioSource& s) { s.object().set_active(false); }},
        {"destroyed", [](Engine& e, AudioSource& s) { e.destroy(&s.object()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioSource* source = make_source("Radio", "Tone");
        // Looped, so the silence at the end can only come from the way the source was taken away,
        // not from the clip running out.
        source->loop = true;
        source->play();
        engine.run_frames(3);
        ASSERT_GT(mix_level(), kHeard);
        // In the last case this destroys the source's object, so the pointer must not be used
        // below this line.
        c.end(engine, *source);
        // Two frames, so that a voice fading out over one frame's mix has ended before the level
        // is read.
        engine.run_frames(2);
        EXPECT_LT(mix_level(), kSilent);
    }
}

TEST_F(OpenAlOutputTest, SpectrumOfASinePeaksInItsBand) {
    struct Case {
        double frequency;
        int rate;
    };
    for (Case c : {Case{1000.0, 44100}, Case{440.0, 22050}, Case{5000.0, 44100}}) {
        SCOPED_TRACE(c.frequency);
        // The same name is used on every pass, so the test counts on the newest samples being the
        // ones played. Two seconds are far more than the 20 frames below use up.
        audio.clips().add_samples("Sine", 1, c.rate, tone(c.frequency, c.rate, 2.0));
        AudioSource* source = make_source("Radio", "Sine");
        source->play();
        engine.run_frames(20);
        std::array<float, AudioModel::kSpectrumSize> bins{};
        audio.spectrum(*source, bins);
        const auto peak = std::max_element(bins.begin(), bins.end()) - bins.begin();
        // The bands are the mix's, whatever the clip's rate: 1 kHz is bin 23.2 of 44.1 kHz.
        const double expected = c.frequency / (kRate / 1024.0);
        // A band is 44100 / 1024 = 43.07 Hz wide. So 440 Hz belongs at 10.2 and 5000 Hz at 116.1,
        // and the peak may be off by one band, as it is a whole number.
        EXPECT_NEAR(static_cast<double>(peak), expected, 1.0);
        EXPECT_NEAR(bins[static_cast<std::size_t>(peak)], 0.5, 0.15);  // the sine's amplitude
        // Twenty bands above the peak almost nothing may be left, which shows a narrow peak and
        // not a raised floor.
        EXPECT_LT(bins[static_cast<std::size_t>(peak) + 20], 0.01);

        // What a paused or muted source plays is nothing.
        source->mute = true;
        // The array still holds the peak from the call above, so finding all zeros proves that the
        // bands are overwritten, not left as they were.
        audio.spectrum(*source, bins);
        EXPECT_EQ(*std::max_element(bins.begin(), bins.end()), 0.0f);
        engine.destroy(&source->object());
        engine.frame();
    }
}

TEST_F(OpenAlOutputTest, LongClipStreamsFromItsFile) {
    testing::TempFolder folder;
    // Past the stream threshold: 31 s of 300 Hz at a low rate, a small file.
    constexpr int kStreamRate = 8000;
    {
        // Kept in a block of its own, so the file object is gone before the output opens the same
        // file for reading.
        SoundFile file;
        ASSERT_EQ(
            file.open_write(folder.file("long.wav"), SoundFile::Format::Wav16, 1, kStreamRate), "");
        std::vector<float> samples = tone(300.0, kStreamRate, 31.0);
        ASSERT_TRUE(file.write(samples.data(), static_cast<std::int64_t>(samples.size())));
    }
    // A second engine, because the fixture's output was opened in the constructor without a clip
    // folder or this manifest. Here both are in place before open().
    Engine streaming(EngineConfig{}, nullptr);
    AudioModel& model = streaming.system<AudioModel>();
    ASSERT_EQ(model.clips().load_manifest(
                  nlohmann::json{{"Long", {{"length", 31.0}, {"file", "long.wav"}}}}),
              "");
    OpenAlOptions options;
    options.loopback = true;
    options.clip_folders = {folder.path()};
    OpenAlOutput& out = OpenAlOutput::install(streaming, options);
    ASSERT_TRUE(out.open());
    ASSERT_NE(out.loader().streamed("Long"), nullptr);
    // The model's clip stays without samples. The sound comes from the loader's stream, so memory
    // does not grow with the length of the track.
    EXPECT_TRUE(model.clips().find("Long")->samples.empty());

    AudioSource* source = streaming.scene().create_object("Radio")->add_component<AudioSource>();
    source->clip = "Long";
    source->loop = true;
    source->play();
    streaming.run_frames(30);
    EXPECT_GT(rms(out.last_mix()), kHeard);
    std::array<float, AudioModel::kSpectrumSize> bins{};
    model.spectrum(*source, bins);
    const auto peak = std::max_element(bins.begin(), bins.end()) - bins.begin();
    // 300 / 43.07 is just under 7. The options above leave the loopback rate at its default, and
    // this figure relies on that being 44100.
    EXPECT_NEAR(static_cast<double>(peak), 300.0 / (44100 / 1024.0), 1.0);

    // Across the end of the file and round again, without a gap.
    source->set_time(30.5);
    for (int f = 0; f < 60; ++f) {
        streaming.frame();
        // 300 Hz fits five whole waves into a frame, so the level is steady and a frame that came
        // late from the file would stand out.
        ASSERT_GT(rms(out.last_mix()), kHeard) << "frame " << f;
    }
    EXPECT_TRUE(source->is_playing());
    EXPECT_LT(source->time(), 1.0);
}

// Not part of the fixture, which insists on a device that opens. Here open() is not called by the
// test: running frames is enough for the output to find that it has no device and go silent.
TEST(OpenAlOutputWithoutDevice, RunsSilentWithOneLogLine) {
    Engine engine(EngineConfig{}, nullptr);
    AudioModel& audio = engine.system<AudioModel>();
    audio.clips().add_samples("Tone", 1, kRate, tone(1000.0, kRate, 0.5));
    OpenAlOptions options;
    options.device = "zorvant-no-such-device";
    OpenAlOutput& output = OpenAlOutput::install(engine, options);
    AudioSource* source = engine.scene().create_object("Radio")->add_component<AudioSource>();
    source->clip = "Tone";
    source->loop = true;
    source->play();
    engine.run_frames(20);
    EXPECT_TRUE(output.silent());
    EXPECT_TRUE(source->is_playing());  // the model plays on, unheard
    const auto& lines = engine.log().recent();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& l) { return l.find("silent") != std::string::npos; }),
        1);
    // Twenty frames have passed, so a failure logged again on each frame, or some other message
    // beside it, would be caught here.
    EXPECT_EQ(lines.size(), 1u);
}

// A track whose file stops decoding part way (a damaged stretch in the middle) is not waited out in
// silence: it is reported once, marked broken and its player stops, so a radio moves on.
TEST(OpenAlOutputStreaming, ATrackThatStopsDecodingIsSkipped) {
    testing::TempFolder folder;
    constexpr int kStreamRate = 8000;
    const std::string path = folder.file("damaged.ogg");
    {
        SoundFile file;
        ASSERT_EQ(file.open_write(path, SoundFile::Format::OggVorbis, 1, kStreamRate), "");
        std::vector<float> samples = tone(300.0, kStreamRate, 34.0);
        ASSERT_TRUE(file.write(samples.data(), static_cast<std::int64_t>(samples.size())));
    }
    {
        // Opened for reading and writing together, which keeps the contents; opening for writing
        // alone would empty the file.
        std::fstream io(path, std::ios::in | std::ios::out | std::ios::binary);
        io.seekg(0, std::ios::end);
        const auto size = static_cast<std::size_t>(io.tellg());
        // The damage covers the file from 40 to 60 percent of its bytes. The start stays good, so
        // the track opens and plays for a while, and good data follows after the damage.
        io.seekp(static_cast<std::streamoff>(size * 2 / 5));
        const std::vector<char> junk(size / 5, 0x55);
        io.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    Engine engine(EngineConfig{}, nullptr);
    AudioModel& model = engine.system<AudioModel>();
    ASSERT_EQ(model.clips().load_manifest(
                  nlohmann::json{{"Damaged", {{"length", 34.0}, {"file", "damaged.ogg"}}}}),
              "");
    OpenAlOptions options;
    options.loopback = true;
    options.clip_folders = {folder.path()};
    OpenAlOutput& out = OpenAlOutput::install(engine, options);
    ASSERT_TRUE(out.open());
    ASSERT_TRUE(model.clip_playable("Damaged"));  // its header is fine
    AudioSource* source = engine.scene().create_object("Radio")->add_component<AudioSource>();
    source->clip = "Damaged";
    source->play();
    int frames = 0;
    // The limit of 2400 frames is 40 s, longer than the 34 s track, so a player that never stops
    // fails the test instead of hanging it.
    while (source->is_playing() && frames < 60 * 40) {
        engine.frame();
        ++frames;
    }
    EXPECT_FALSE(source->is_playing());
    // 1800 frames are 30 s, while the whole track would take 2040 frames, so waiting out its full
    // length cannot pass.
    EXPECT_LT(frames, 60 * 30);  // stopped where the damage starts, not at the end of its length
    EXPECT_FALSE(model.clip_playable("Damaged"));
    const auto& lines = engine.log().recent();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("'Damaged' stopped decoding") != std::string::npos;
                            }),
              1);
    // Played again, it ends at once.
    source->play();
    // One frame is enough this time, since the clip is already marked as broken and the damaged
    // stretch need not be reached again.
    engine.frame();
    EXPECT_FALSE(source->is_playing());
}

}  // namespace
}  // namespace zv
