/*
 * Serves notes from a store of finished renderings. play() fetches the samples through note() and
 * adds them to the output at the wanted frame. note() searches the map by rate, length, frequency
 * and patch, and on a miss renders the note at full velocity, with a random source seeded from
 * that same key. Velocity stays out of the key, so loud and soft copies share one entry.
 */
#include "sound/note_cache.h"

#include <cmath>

namespace zv {

namespace {

// Everything that shapes the sound of a note, as one comparable key.
std::vector<double> key_of(int rate, double length, double frequency, const Patch& p) {
    // A field added to Patch belongs here too, or patches differing only in it would share one
    // rendering. Length and frequency round to millionths: 0.25 s and 0.2500001 s get the same
    // entry.
    return {static_cast<double>(rate),
            std::round(length * 1e6),
            std::round(frequency * 1e6),
            static_cast<double>(p.wave),
            static_cast<double>(p.unison),
            p.detune_cents,
            p.square_mix,
            p.sine_sub,
            p.attack,
            p.decay,
            p.sustain,
            p.release,
            p.cutoff,
            p.cutoff_env,
            p.filter_decay,
            p.key_track,
            p.resonance,
            p.drive,
            p.vibrato_rate,
            p.vibrato_cents,
            p.vibrato_delay,
            p.bend_cents,
            p.bend_time,
            p.fm ? 1.0 : 0.0,
            p.fm_ratio,
            p.fm_index,
            p.fm_decay,
            p.gain};
}

}  // namespace

const std::vector<float>& NoteCache::note(int rate, double length, double frequency,
                                          const Patch& patch) {
    std::vector<double> key = key_of(rate, length, frequency, patch);
    auto it = notes_.find(key);
    if (it != notes_.end()) return it->second;
    // The note's own random source (oscillator phases) follows from what it is, not from when it
    // was first asked for.
    std::uint64_t h = seed_;
    for (double k : key)
        h = (h ^ static_cast<std::uint64_t>(std::llround(k * 1000.0))) * 0x100000001B3ull;
    SynthRandom random(h);
    // Leaves room for the release: 0.5 s with a release of 0.1 s takes 1.01 s. The exact zeros at
    // the end are then trimmed.
    SoundBuffer buffer = SoundBuffer::of_seconds(rate, length + 5.0 * patch.release + 0.01);
    SynthVoice::play(buffer, 0.0, length, frequency, 1.0f, patch, random);
    std::vector<float>& samples = buffer.samples();
    while (!samples.empty() && samples.back() == 0.0f) samples.pop_back();
    // Map nodes stay put on insertion, so the returned reference survives later misses.
    return notes_.emplace(std::move(key), std::move(samples)).first->second;
}

void NoteCache::play(SoundBuffer& out, double at, double length, double frequency, float velocity,
                     const Patch& patch) {
    const std::vector<float>& samples = note(out.rate(), length, frequency, patch);
    const long long start = out.frame_at(at);
    for (std::size_t i = 0; i < samples.size(); ++i)
        out.add(start + static_cast<long long>(i), samples[i] * velocity);
}

}  // namespace zv
