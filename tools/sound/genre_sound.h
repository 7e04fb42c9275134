#pragma once

// What a genre sounds like: its instruments (patches for the voice), its drum kit's tuning, how
// the mix treats it, and the one-bar patterns its drums and bass lines are made of.
//
// Patterns have sixteen steps, one bar: 'X' an accent, 'x' a normal hit, 'o' a ghost, '.' a rest;
// in bass lines 'O' is the octave up and 'F' the fifth. Where a part has several, bars take them
// in turn.

#include <cstdint>
#include <string>
#include <vector>

#include "sound/drum_kit.h"
#include "sound/song_plan.h"
#include "sound/synth_voice.h"

namespace zv {

struct GenreSound {
    // The genre's sound, with the seed's own small turns of the knobs (brighter or darker
    // instruments, a kit tuned a little up or down, one of the genre's beats), so two songs of a
    // station do not sound like one band's single take.
    explicit GenreSound(Genre genre, std::uint64_t seed = 0);

    Patch bass, chords, pad, lead, arp;
    Patch chug;  // palm-muted rock guitar; the chords elsewhere
    KitTuning kit;
    float pump = 0.0f;       // sidechain depth under the kick
    float room = 0.2f;       // reverb send of the melodic parts
    float echo = 0.0f;       // dotted-eighth delay on the lead
    float loudness = 0.17f;  // target RMS of the master

    std::vector<std::string> kick, snare, hats, open_hats, perc;
    std::vector<std::string> bass_lines;  // plain, turnaround, busy

  private:
    void choose_instruments(Genre genre);
    void choose_patterns(Genre genre);
    void vary(Genre genre, std::uint64_t seed);
};

}  // namespace zv
