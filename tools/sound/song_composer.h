#pragma once

// Writes a song plan for a genre from a seed: the choices a songwriter makes before anyone plays a
// note. Each genre keeps to what makes it itself (house's four-on-the-floor at 124-128 bpm in a
// minor key, rock's I-IV-V at 120-140, breaks at 132-140 with a syncopated beat, alternativa's
// picked guitars and strummed choruses at 104-124, ambient's slow drifting pads at 64-78, the
// menu's calm loop); within that the seed picks the key, the progressions, the form (intro,
// verses, choruses, a bridge or a breakdown, repeats that differ from the first time, an ending)
// and the melody. A radio track always runs past two minutes.

#include <cstdint>

#include "sound/song_plan.h"
#include "sound/synth_random.h"

namespace zv {

class SongComposer {
  public:
    static SongPlan compose(Genre genre, std::uint64_t seed);

  private:
    static void choose_harmony(SongPlan& plan, SynthRandom& random);
    static void choose_form(SongPlan& plan, SynthRandom& random);
    static std::vector<MelodyNote> write_motif(const SongPlan& plan, SynthRandom& random,
                                               int start_degree);
};

}  // namespace zv
