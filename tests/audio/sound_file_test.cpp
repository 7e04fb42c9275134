/*
 * Round-trips generated sound through SoundFile and checks what comes back. Samples are written to
 * a temporary folder by one SoundFile, which goes out of scope before the same path is read again,
 * either whole through decode or piecemeal through open_read, seek and read. Lengths passed to
 * write and read count frames, while the sample vectors hold channels times as many floats. The
 * last test feeds decode paths that cannot yield a sound.
 */
#include "audio/sound_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "audio_test_util.h"

namespace zv {
namespace {

using testing::tone;

TEST(SoundFileTest, EachFormatDecodesToWhatWasWritten) {
    struct Case {
        SoundFile::Format format;
        const char* name;
        int channels;
        int rate;
        double seconds;
        float tolerance;  // worst sample error: 16-bit rounding, or what Vorbis may take away
    };
    const Case cases[] = {
        {SoundFile::Format::Wav16, "tone.wav", 1, 44100, 0.25, 1.0f / 16384},
        {SoundFile::Format::Flac16, "tone.flac", 2, 48000, 0.5, 1.0f / 16384},
        {SoundFile::Format::OggVorbis, "tone.ogg", 2, 22050, 1.0, 0.05f},
    };
    testing::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<float> written = tone(440.0, c.rate, c.seconds, c.channels);
        {
            SoundFile file;
            ASSERT_EQ(file.open_write(folder.file(c.name), c.format, c.channels, c.rate), "");
            // The count is in frames: half a second of stereo at 48000 Hz is 48000 floats, so
            // 24000 is passed.
            ASSERT_TRUE(
                file.write(written.data(), static_cast<std::int64_t>(written.size()) / c.channels));
        }
        DecodedSound sound;
        ASSERT_EQ(SoundFile::decode(folder.file(c.name), sound), "");
        EXPECT_EQ(sound.channels, c.channels);
        EXPECT_EQ(sound.sample_rate, c.rate);
        EXPECT_EQ(sound.frames(), std::llround(c.seconds * c.rate));
        EXPECT_DOUBLE_EQ(sound.seconds(), c.seconds);
        // The loop below indexes both vectors with one i, so a size mismatch has to stop the test
        // here.
        ASSERT_EQ(sound.samples.size(), written.size());
        float worst = 0.0f;
        // Vorbis smears the very first and last block; judge the body of the tone.
        const std::size_t margin = c.format == SoundFile::Format::OggVorbis ? 4096 : 0;
        // The margin counts interleaved floats, so 4096 skips 2048 stereo frames at each end; of
        // the 44100 Vorbis samples, 4096 to 40003 are compared.
        for (std::size_t i = margin; i + margin < written.size(); ++i)
            worst = std::max(worst, std::abs(sound.samples[i] - written[i]));
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST(SoundFileTest, StreamingReadsSeekAndEnd) {
    testing::TempFolder folder;
    std::vector<float> ramp(1000);
    // Neighbouring frames differ by 0.0005, five times the 1e-4 allowed below, so a seek that
    // lands one frame off fails.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 2000.0f;
    {
        SoundFile file;
        ASSERT_EQ(file.open_write(folder.file("ramp.wav"), SoundFile::Format::Wav16, 1, 8000), "");
        ASSERT_TRUE(file.write(ramp.data(), 1000));
    }
    SoundFile file;
    ASSERT_EQ(file.open_read(folder.file("ramp.wav")), "");
    EXPECT_EQ(file.frames(), 1000);
    ASSERT_TRUE(file.seek(600));
    std::vector<float> out(500);
    EXPECT_EQ(file.read(out.data(), 500), 400);  // to the end, no further
    EXPECT_NEAR(out[0], ramp[600], 1e-4);
    EXPECT_EQ(file.read(out.data(), 500), 0);
}

TEST(SoundFileTest, BadFilesAreAMessageNotACrash) {
    testing::TempFolder folder;
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // decode opens it.
    std::ofstream(folder.file("noise.ogg")) << "this is not a sound";
    struct Case {
        std::string path;
    };
    for (const Case& c : {Case{folder.file("missing.wav")}, Case{folder.file("noise.ogg")}}) {
        SCOPED_TRACE(c.path);
        DecodedSound sound;
        std::string err = SoundFile::decode(c.path, sound);
        EXPECT_NE(err.find(c.path), std::string::npos) << err;
        EXPECT_TRUE(sound.samples.empty());
    }
}

}  // namespace
}  // namespace zv
