/*
 * Checks how the clip loader turns a manifest of names, lengths and files into playable clips.
 * Tones are written into temporary folders, a library is filled from a manifest, and the loader
 * then goes over that library, decoding short files, opening long ones as streams and returning a
 * line for what it could not load. The folders are searched in the order given to the loader.
 */
#include "audio/clip_loader.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio/sound_file.h"
#include "audio_test_util.h"
#include "engine/audio_clip_library.h"

namespace zv {
namespace {

// The tone is interleaved, so the sample count is divided by the channels to get the frames that
// write expects: 0.06 s at 44100 Hz in mono is 2646 frames.
void write_tone(const std::string& path, int channels, int rate, double seconds) {
    std::vector<float> samples = testing::tone(220.0, rate, seconds, channels);
    SoundFile file;
    ASSERT_EQ(file.open_write(path, SoundFile::Format::Wav16, channels, rate), "");
    ASSERT_TRUE(file.write(samples.data(), static_cast<std::int64_t>(samples.size()) / channels));
}

TEST(ClipLoaderTest, ShortClipsAreDecodedLongOnesStreamedMissingOnesReported) {
    testing::TempFolder generated, assets;
    write_tone(generated.file("click.wav"), 1, 44100, 0.06);
    // Its length is taken from the loader's own threshold, so it stays on the streaming side if
    // that changes. The low rate keeps the file small.
    write_tone(generated.file("song.wav"), 2, 4000, ClipLoader::kStreamLongerThan + 1.0);
    write_tone(assets.file("horn.wav"), 1, 22050, 1.0);
    AudioClipLibrary library;
    // The manifest's lengths are what headless runs go by; decoding makes them exact.
    ASSERT_EQ(library.load_manifest(nlohmann::json{
                  {"Click", {{"length", 0.1}, {"file", "click.wav"}}},
                  {"Song", {{"length", 1.0}, {"file", "song.wav"}}},
                  {"Horn", {{"length", 1.0}, {"file", "horn.wav"}}},
                  {"Gone", {{"length", 2.0}, {"file", "gone.ogg"}}},
                  {"Silence", 0.5},
              }),
              "");
    ClipLoader loader({assets.path(), generated.path()});
    std::vector<std::string> problems = loader.load(library);

    // Channels are 0 where the clip holds no decoded samples. For the streamed song the count is
    // asked of the stream instead, after the loop.
    struct Case {
        const char* name;
        int channels;
        double length;
        bool samples;
        bool streamed;
    };
    // Click goes from the manifest's 0.1 to 0.06 and Song from 1.0 to its file's length. Gone
    // drops from 2.0 to 0, while Silence, which names no file, keeps its 0.5.
    for (Case c : {Case{"Click", 1, 0.06, true, false}, Case{"Horn", 1, 1.0, true, false},
                   Case{"Song", 0, ClipLoader::kStreamLongerThan + 1.0, false, true},
                   Case{"Gone", 0, 0.0, false, false}, Case{"Silence", 0, 0.5, false, false}}) {
        SCOPED_TRACE(c.name);
        const AudioClip* clip = library.find(c.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels, c.channels);
        EXPECT_NEAR(clip->length, c.length, 1e-9);
        EXPECT_EQ(!clip->samples.empty(), c.samples);
        EXPECT_EQ(loader.streamed(c.name) != nullptr, c.streamed);
    }
    EXPECT_EQ(loader.streamed("Song")->channels, 2);
    // The clip that cannot be loaded keeps no length to wait out, and says why.
    EXPECT_NE(library.find("Gone")->fault.find("gone.ogg"), std::string::npos);
    EXPECT_TRUE(library.find("Click")->fault.empty());
    // Silence has no file to miss, so Gone is the one problem.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("'Gone'"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("gone.ogg"), std::string::npos) << problems[0];

    // A second load finds nothing more to do, and does not report the broken clip again.
    EXPECT_TRUE(loader.load(library).empty());
}

TEST(ClipLoaderTest, TheFirstFolderWithTheFileWins) {
    testing::TempFolder own, generated;
    // The two files differ in length but share a name, so only the folder order can decide between
    // them.
    write_tone(own.file("horn.wav"), 1, 22050, 0.5);
    write_tone(generated.file("horn.wav"), 1, 22050, 1.5);
    ClipLoader loader({own.path(), generated.path()});
    EXPECT_EQ(loader.resolve("horn.wav"), own.file("horn.wav"));
    EXPECT_EQ(ClipLoader({generated.path()}).resolve("horn.wav"), generated.file("horn.wav"));
    EXPECT_EQ(loader.resolve("nowhere.wav"), "");
}

}  // namespace
}  // namespace zv
