// The sound tool's output: made the same every time, loops that join cleanly, music fit for the
// radio, and the files the build made matching what the tool makes now.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "audio/sound_file.h"
#include "audio/spectrum_analyzer.h"
#include "sound/song_composer.h"
#include "sound/sound_catalogue.h"
#include "sound/sound_effects.h"

#ifndef ZORVANT_GENERATED_AUDIO_DIR
#define ZORVANT_GENERATED_AUDIO_DIR "generated/audio"
#endif

namespace zv {
namespace {

const std::string kGenerated = ZORVANT_GENERATED_AUDIO_DIR;

nlohmann::json read_manifest() {
    std::ifstream in(kGenerated + "/clips.json");
    return nlohmann::json::parse(in, nullptr, false);
}

DecodedSound decode_generated(const std::string& file) {
    DecodedSound sound;
    std::string err = SoundFile::decode(kGenerated + "/" + file, sound);
    EXPECT_EQ(err, "");
    return sound;
}

// How far the sound moves from one sample to the next inside the clip, at a percentile: a join no
// bigger than the sound's own ordinary motion is not heard.
float step_percentile(const std::vector<float>& s, int percent) {
    std::vector<float> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    auto at = steps.begin() + static_cast<std::ptrdiff_t>(steps.size() * percent / 100);
    std::nth_element(steps.begin(), at, steps.end());
    return *at;
}

TEST(SoundToolTest, ClipsComeOutTheSameEveryTime) {
    // Every effect, and a piece of each kind of music (they take longest).
    std::set<std::string> music_done;
    for (const CatalogueEntry& e : SoundCatalogue::entries()) {
        const bool music = static_cast<bool>(e.length);
        const std::string kind = e.station.empty() ? e.name : e.station;
        if (music && !music_done.insert(kind).second) continue;
        SCOPED_TRACE(e.name);
        SoundBuffer first = e.render();
        SoundBuffer second = e.render();
        ASSERT_EQ(first.size(), second.size());
        EXPECT_TRUE(first.samples() == second.samples());
        EXPECT_GT(first.rms(), 0.01);
    }
}

TEST(SoundToolTest, TheBuildsFilesAreWhatTheToolMakesNow) {
    // The effects are 16-bit WAV: a fresh render rounds to the very samples on disk.
    for (const CatalogueEntry& e : SoundCatalogue::entries()) {
        if (!e.file.ends_with(".wav")) continue;
        SCOPED_TRACE(e.name);
        DecodedSound disk = decode_generated(e.file);
        SoundBuffer fresh = e.render();
        ASSERT_EQ(disk.samples.size(), fresh.size());
        float worst = 0.0f;
        for (std::size_t i = 0; i < fresh.size(); ++i)
            worst = std::max(worst, std::abs(disk.samples[i] - fresh[i]));
        EXPECT_LE(worst, 1.0f / 32767);
    }
}

TEST(SoundToolTest, EveryClipIsInTheManifestWithItsTrueLength) {
    nlohmann::json manifest = read_manifest();
    ASSERT_TRUE(manifest.is_object()) << "no manifest in " << kGenerated;
    EXPECT_EQ(manifest.size(), SoundCatalogue::entries().size());
    for (const CatalogueEntry& e : SoundCatalogue::entries()) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(manifest.contains(e.name));
        const nlohmann::json& entry = manifest[e.name];
        EXPECT_EQ(entry.value("file", ""), e.file);
        DecodedSound disk = decode_generated(e.file);
        EXPECT_EQ(disk.channels, 1);
        EXPECT_NEAR(entry.value("length", 0.0), disk.seconds(), 0.5 / disk.sample_rate);
        if (e.length) {
            EXPECT_NEAR(e.length(), disk.seconds(), 0.5 / disk.sample_rate);
        }
        EXPECT_EQ(entry.value("loop", false), e.loop);
    }
}

TEST(SoundToolTest, LoopsJoinWithoutAClick) {
    struct Case {
        const char* name;
        bool from_disk;  // the file as the game plays it, after 16-bit or Vorbis coding
    };
    for (Case c : {Case{"Engine", false}, Case{"Engine", true}, Case{"Ambience", false},
                   Case{"MenuTheme", false}}) {
        SCOPED_TRACE(::testing::Message() << c.name << (c.from_disk ? " on disk" : ""));
        const CatalogueEntry* e = SoundCatalogue::find(c.name);
        ASSERT_NE(e, nullptr);
        ASSERT_TRUE(e->loop);
        std::vector<float> s =
            c.from_disk ? decode_generated(e->file).samples : e->render().samples();
        ASSERT_GT(s.size(), 1000u);
        const float join = std::abs(s.front() - s.back());
        EXPECT_LE(join, 5.0f * step_percentile(s, 50));
        EXPECT_LE(join, step_percentile(s, 99));
    }
    // The one-shots, by contrast, end on silence.
    for (const char* name : {"Click", "FenceHit", "Horn", "Finish", "GameOver"}) {
        SCOPED_TRACE(name);
        SoundBuffer b = SoundCatalogue::find(name)->render();
        EXPECT_LT(std::abs(b.samples().back()), 1e-3f);
    }
}

TEST(SoundToolTest, RadioTracksAreFitForTheRadio) {
    nlohmann::json manifest = read_manifest();
    ASSERT_TRUE(manifest.is_object());
    std::map<std::string, int> per_station;
    std::vector<double> loudness;
    for (const CatalogueEntry& e : SoundCatalogue::entries()) {
        if (e.station.empty()) continue;
        SCOPED_TRACE(e.name);
        ++per_station[e.station];
        EXPECT_FALSE(e.title.empty());
        EXPECT_EQ(manifest[e.name].value("station", ""), e.station);
        DecodedSound disk = decode_generated(e.file);
        // Long enough to drive to: past two minutes, as a song on the radio is.
        EXPECT_GE(disk.seconds(), 120.0);
        EXPECT_LE(disk.seconds(), 240.0);
        float peak = 0.0f;
        double sum = 0.0;
        for (float v : disk.samples) {
            peak = std::max(peak, std::abs(v));
            sum += static_cast<double>(v) * v;
        }
        // Headroom after the encoder: the mix never reaches full scale.
        EXPECT_LT(peak, 0.99f);
        loudness.push_back(20.0 *
                           std::log10(std::sqrt(sum / static_cast<double>(disk.samples.size()))));
    }
    EXPECT_EQ(per_station.size(), SoundCatalogue::stations().size());
    for (auto& [station, tracks] : per_station) EXPECT_GE(tracks, 3) << station;
    // Changing station never jumps in volume: every track within 1.5 dB of every other.
    auto [quiet, loud] = std::minmax_element(loudness.begin(), loudness.end());
    EXPECT_LT(*loud - *quiet, 1.5);
}

TEST(SoundToolTest, TracksOfAStationAreDifferentSongs) {
    std::map<std::string, std::vector<SongPlan>> plans;
    for (const CatalogueEntry& e : SoundCatalogue::entries())
        if (!e.station.empty()) plans[e.station].push_back(e.compose());
    for (auto& [station, songs] : plans) {
        SCOPED_TRACE(station);
        for (std::size_t i = 0; i < songs.size(); ++i)
            for (std::size_t j = i + 1; j < songs.size(); ++j) {
                const SongPlan& a = songs[i];
                const SongPlan& b = songs[j];
                const bool same_tune =
                    a.root == b.root && a.progression_a == b.progression_a && a.bpm == b.bpm;
                EXPECT_FALSE(same_tune) << i << " and " << j;
            }
    }
}

// A song has a shape: it starts thinner than it gets, comes back to its sections changed (a
// second verse, a last chorus), and ends on an ending rather than running out.
TEST(SoundToolTest, SongsHaveAShape) {
    auto parts = [](unsigned p) { return std::popcount(p); };
    for (const CatalogueEntry& e : SoundCatalogue::entries()) {
        if (e.station.empty()) continue;
        SCOPED_TRACE(e.name);
        const SongPlan plan = e.compose();
        ASSERT_GE(plan.sections.size(), 5u);
        const auto fullest = std::max_element(
            plan.sections.begin(), plan.sections.end(),
            [&](const Section& a, const Section& b) { return parts(a.parts) < parts(b.parts); });
        EXPECT_LT(parts(plan.sections.front().parts), parts(fullest->parts));
        EXPECT_LT(parts(plan.sections.back().parts), parts(fullest->parts));
        EXPECT_TRUE(std::any_of(plan.sections.begin(), plan.sections.end(),
                                [](const Section& s) { return s.variant > 0; }));
        EXPECT_TRUE(std::any_of(plan.sections.begin(), plan.sections.end(),
                                [](const Section& s) { return s.second_progression; }));
        EXPECT_GE(plan.bars() * plan.bar_seconds(), 120.0);
    }
}

// The engine is a low rumble the truck pitches up: most of its energy sits below 600 Hz, with
// the firing rhythm (30 Hz at idle) underneath.
TEST(SoundToolTest, EngineIsALowRumble) {
    SoundBuffer engine = SoundEffects::engine(11);
    SpectrumAnalyzer analyzer(4096);
    std::vector<float> window(analyzer.window_size());
    std::copy_n(engine.samples().begin(), window.size(), window.begin());
    std::vector<float> bins(4096);
    analyzer.analyze(window, bins);
    const double hz_per_bin = static_cast<double>(engine.rate()) / analyzer.window_size();
    double low = 0.0, all = 0.0;
    for (std::size_t k = 1; k < bins.size(); ++k) {
        double e = static_cast<double>(bins[k]) * bins[k];
        all += e;
        if (k * hz_per_bin < 600.0) low += e;
    }
    EXPECT_GT(low / all, 0.8);
}

}  // namespace
}  // namespace zv
