#pragma once

// Plays a song plan: drums, bass, chords or guitars, pads, arpeggios and the lead, each on its own
// bus, then the mix (house pumps its bass and chords under the kick), a room, and the master:
// every track comes out at the same loudness, so the radio does not jump when it changes station.

#include <string>
#include <vector>

#include "sound/drum_kit.h"
#include "sound/genre_sound.h"
#include "sound/note_cache.h"
#include "sound/song_plan.h"
#include "sound/sound_buffer.h"
#include "sound/synth_random.h"

namespace zv {

class SongRenderer {
  public:
    // Mono at plan.sample_rate, exactly plan.frames() long; a loop is rendered round (its tails
    // wrap into its start).
    static SoundBuffer render(const SongPlan& plan);

  private:
    explicit SongRenderer(const SongPlan& plan);
    SoundBuffer perform();

    SoundBuffer make_bus() const;
    double time_of(int bar, double step) const;
    int semitones(int degree) const;
    int chord_of(const Section& s, int bar_in_section) const;
    // The chord's tones moved by octaves into [low, low + 12): close voicings that move little
    // from chord to chord, as a keyboard player's hands would.
    std::vector<int> voicing(int chord, int low, int tones) const;
    void play_bar(const Section& s, int bar, int in_section);
    float humanize();
    double nudge() const;
    void play_drums(const Section& s, int bar, int in_section, bool fill);
    void play_bass(const Section& s, int bar, int in_section, int chord);
    void play_chords(const Section& s, int bar, int in_section, int chord);
    void play_pad(int bar, int chord);
    void play_arp(int bar, int chord);
    // The lead plays an eight-bar phrase of its motifs, A A' B A (B B' A B in the second
    // progression's sections), each note re-fitted to the chord it sounds over, ending long.
    void play_lead(const Section& s, int bar, int in_section, int chord);
    // The last chord, held and left to ring into the tail, on a crash and a kick.
    void play_ending(int bar);
    // Gain under the kick, 1 - depth at each kick, recovering in about a tenth of a second.
    SoundBuffer pump() const;
    SoundBuffer echo(const SoundBuffer& in) const;
    SoundBuffer mix();
    // To the target loudness, peaks rounded off towards -1 dBFS rather than clipped.
    void level(SoundBuffer& master) const;

    const SongPlan& plan_;
    GenreSound sound_;
    SynthRandom random_;
    DrumKit kit_;
    NoteCache notes_;
    SoundBuffer drums_, bass_, chords_, pads_, lead_, arp_;
    std::vector<double> kicks_;  // when each kick falls, for the pump
};

}  // namespace zv
