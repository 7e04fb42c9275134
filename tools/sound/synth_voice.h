#pragma once

// A note on a subtractive (or, for bells and electric piano, two-operator FM) voice, written into a
// buffer. A patch is one instrument's sound: the bass, the pads, the stabs, a lead, a distorted
// guitar are all patches of this one voice.

#include "sound/oscillator.h"
#include "sound/sound_buffer.h"
#include "sound/synth_random.h"

namespace zv {

struct Patch {
    Oscillator::Wave wave = Oscillator::Wave::Saw;
    int unison = 1;             // detuned copies
    double detune_cents = 0.0;  // spread of the copies
    float square_mix = 0.0f;    // a square an octave down (body of basses and organs)
    float sine_sub = 0.0f;      // a sine an octave down
    double attack = 0.005, decay = 0.2, sustain = 0.7, release = 0.1;  // seconds, level 0..1
    double cutoff = 2000.0;                                            // Hz
    double cutoff_env = 0.0;    // Hz added at the peak of the filter envelope
    double filter_decay = 0.2;  // seconds
    double key_track = 0.0;     // 0..1: the cutoff follows the note
    double resonance = 0.8;
    float drive = 0.0f;  // tanh drive: 0 clean, 5 a distorted guitar
    double vibrato_rate = 0.0, vibrato_cents = 0.0, vibrato_delay = 0.2;
    double bend_cents = 0.0;  // starts this far off the note and slides on in bend_time
    double bend_time = 0.05;
    // FM: a sine carrier modulated at ratio x the note, index falling from fm_index in fm_decay.
    bool fm = false;
    double fm_ratio = 1.0, fm_index = 0.0, fm_decay = 0.5;
    float gain = 1.0f;
};

class SynthVoice {
  public:
    // Holds the note for `length` seconds from `at`, then lets it ring for the release.
    static void play(SoundBuffer& out, double at, double length, double frequency, float velocity,
                     const Patch& patch, SynthRandom& random);
};

// tanh's shape for drive and saturation, at a fraction of its cost (a Pade approximant).
float soft_clip(float x);

// Equal temperament, A4 = MIDI 69 = 440 Hz.
double midi_to_hz(double note);

}  // namespace zv
