#pragma once

// What a piece of music is before it is sound: tempo, key and mode, two four-bar chord
// progressions, the sections with the parts that play in each, and a melody built from a
// two-bar motif. Composing is cheap, so the tool knows a track's exact length without rendering it.

#include <array>
#include <cstdint>
#include <vector>

namespace zv {

enum class Genre { ElectroHouse, Rock, Breaks, Alternativa, Ambient, Menu };

// Parts a section can have playing.
enum Part : unsigned {
    kKick = 1u << 0,
    kSnare = 1u << 1,  // the clap in house
    kHats = 1u << 2,
    kPerc = 1u << 3,  // shaker, ride
    kBass = 1u << 4,
    kChords = 1u << 5,  // stabs, guitars
    kPad = 1u << 6,
    kLead = 1u << 7,
    kArp = 1u << 8,
};

struct Section {
    int bars = 8;
    unsigned parts = 0;
    bool second_progression = false;  // the chorus / break harmony
    bool rise = false;                // builds towards the next section (filter opens, a riser)
    bool crash = false;               // a cymbal crash on its first beat
    // How a repeat differs from the first time round: 0 as written, 1 and 2 busier drums and
    // bass, the lead an octave up (2), so a second verse or last chorus is not a copy.
    int variant = 0;
    bool half_time = false;  // the beat at half speed: a bridge or breakdown that breathes
};

struct MelodyNote {
    double step = 0.0;    // sixteenths from the start of the two-bar motif, 0..31
    double length = 1.0;  // sixteenths
    int degree = 0;       // scale degree from the key's root; 7 is an octave up
    float velocity = 1.0f;
};

struct SongPlan {
    Genre genre = Genre::ElectroHouse;
    std::uint64_t seed = 1;
    double bpm = 120.0;
    int root = 45;                       // MIDI note of the key's root, bass octave
    std::array<int, 7> scale{};          // semitones of the mode's degrees
    std::array<int, 4> progression_a{};  // chord degrees, one per bar
    std::array<int, 4> progression_b{};
    std::vector<Section> sections;
    std::vector<MelodyNote> motif_a;  // two bars each
    std::vector<MelodyNote> motif_b;
    double swing = 0.0;  // fraction of a sixteenth the off sixteenths are late by
    bool loop = false;   // the menu theme: rendered round, no ending
    int sample_rate = 22050;

    int bars() const;
    double bar_seconds() const { return 240.0 / bpm; }
    double step_seconds() const { return 15.0 / bpm; }
    // A radio track rings out after its last bar; a loop has no tail.
    double tail_seconds() const { return loop ? 0.0 : genre == Genre::Ambient ? 6.0 : 3.0; }
    double seconds() const { return bars() * bar_seconds() + tail_seconds(); }
    long long frames() const;
};

// Whether scale degree `degree` is a tone of the triad on degree `chord`.
bool is_chord_tone(int degree, int chord);
// The chord tone nearest `degree` (a triad leaves no degree more than one step from one); ties go
// towards `centre`, which keeps a melody in its register.
int nearest_chord_tone(int degree, int chord, int centre);

}  // namespace zv
