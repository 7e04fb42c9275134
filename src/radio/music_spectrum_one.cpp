/*
 * Reads the audio source's spectrum into a member buffer on each update and, when debug lines are
 * shown, draws it as four connected curves. With no source or no audio model the buffer keeps its
 * earlier values.
 */
#include "radio/music_spectrum_one.h"

#include <cmath>

#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/debug_lines.h"
#include "engine/engine.h"
#include "engine/reflection.h"

namespace zv {

namespace {
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};
const Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
}  // namespace

void MusicSpectrumOne::start() { audio = object().get_component<AudioSource>(); }

void MusicSpectrumOne::update() {
    auto* model = engine().find_system<AudioModel>();
    if (model && audio) model->spectrum(*audio, spectrum, SpectrumWindow::BlackmanHarris);
    auto* lines = engine().find_system<DebugLines>();
    // The buffer is a registered field and may have been resized from outside, so a short one is
    // refused before the loop indexes it.
    if (!lines || !lines->shown() || spectrum.size() < kSpectrumSize) return;
    const auto& s = spectrum;
    // j runs from 1 to 254, which keeps s[j - 1] and s[j + 1] within bands 0 to 255.
    for (std::size_t j = 1; j + 1 < kSpectrumSize; ++j) {
        const float a = static_cast<float>(j - 1);
        const float b = static_cast<float>(j);
        // Here x is one below the band: j = 1 joins band 1 at x 0 to band 2 at x 1.
        lines->line(Vec3(a, s[j] + 10.0f, 0.0f), Vec3(b, s[j + 1] + 10.0f, 0.0f), kRed);
        lines->line(Vec3(a, std::log(s[j - 1]) + 10.0f, 2.0f),
                    Vec3(b, std::log(s[j]) + 10.0f, 2.0f), kCyan);
        lines->line(Vec3(std::log(a), s[j - 1] - 10.0f, 1.0f),
                    Vec3(std::log(b), s[j] - 10.0f, 1.0f), kGreen);
        lines->line(Vec3(std::log(a), std::log(s[j - 1]), 3.0f),
                    Vec3(std::log(b), std::log(s[j]), 3.0f), kYellow);
    }
}

void MusicSpectrumOne::bind(TypeRegistry& registry) {
    registry.add<MusicSpectrumOne>("MusicSpectrumOne")
        .field("audio", &MusicSpectrumOne::audio)
        .field("spectrum", &MusicSpectrumOne::spectrum);
}

}  // namespace zv
