#pragma once

// Drums from sine sweeps, noise and a bank of detuned squares (the metallic part of cymbals),
// each hit written into a buffer at a time with a velocity 0..1. A kit's settings give a genre its
// sound: a long booming kick for house, a short punchy one for rock.
//
// Like a sampled drum machine, the kit renders a few takes of each drum once and plays copies,
// scaled by velocity, picking a take at random per hit: quick to build, and the hats still never
// sound like one sample repeated.

#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "sound/sound_buffer.h"
#include "sound/synth_random.h"

namespace zv {

struct KitTuning {
    double kick_start = 140.0;  // Hz at the hit
    double kick_end = 48.0;     // Hz it falls to
    double kick_sweep = 0.035;  // seconds for the fall
    double kick_decay = 0.28;   // seconds
    float kick_click = 0.25f;
    double snare_tone = 185.0;  // Hz
    double snare_decay = 0.16;  // seconds
    double hat_decay = 0.035;   // closed hat, seconds
    double open_hat_decay = 0.26;
};

class DrumKit {
  public:
    DrumKit(KitTuning tuning, SynthRandom random) : tuning_(tuning), random_(random) {}

    void kick(SoundBuffer& out, double at, float velocity);
    void snare(SoundBuffer& out, double at, float velocity);
    void clap(SoundBuffer& out, double at, float velocity);
    void hat(SoundBuffer& out, double at, float velocity, bool open);
    void shaker(SoundBuffer& out, double at, float velocity);
    void crash(SoundBuffer& out, double at, float velocity);
    void ride(SoundBuffer& out, double at, float velocity);
    void tom(SoundBuffer& out, double at, float velocity, double pitch);
    // A rising wash of noise that ends at `at + seconds` (into a drop).
    void riser(SoundBuffer& out, double at, double seconds, float velocity);

  private:
    static constexpr int kTakes = 4;
    enum class Drum { Kick, Snare, Clap, Hat, OpenHat, Shaker, Crash, Ride, Tom };

    // Adds one of the drum's takes (made by `make` into a buffer at frame 0, velocity 1).
    void hit(SoundBuffer& out, double at, float velocity, Drum drum, double parameter,
             const std::function<void(SoundBuffer&)>& make);
    void make_kick(SoundBuffer& out);
    void make_snare(SoundBuffer& out);
    void make_clap(SoundBuffer& out);
    void make_shaker(SoundBuffer& out);
    void make_ride_bell(SoundBuffer& out);
    void make_tom(SoundBuffer& out, double pitch);
    void cymbal(SoundBuffer& out, double at, float velocity, double decay, double highpass,
                float noise_mix);

    KitTuning tuning_;
    SynthRandom random_;
    std::map<std::pair<Drum, double>, std::vector<std::vector<float>>> takes_;
};

}  // namespace zv
