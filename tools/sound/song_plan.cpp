/*
 * Adds up a plan's length and tests melody degrees against triads, with octaves folded away.
 */
#include "sound/song_plan.h"

#include <cmath>

namespace zv {

int SongPlan::bars() const {
    int n = 0;
    for (const Section& s : sections) n += s.bars;
    return n;
}

long long SongPlan::frames() const { return std::llround(seconds() * sample_rate); }

bool is_chord_tone(int degree, int chord) {
    // The second + 7 lifts C++'s negative remainders into 0..6: degree 0 on chord 5 gives -5, then
    // 2, a third.
    int d = ((degree - chord) % 7 + 7) % 7;
    return d == 0 || d == 2 || d == 4;
}

int nearest_chord_tone(int degree, int chord, int centre) {
    if (is_chord_tone(degree, chord)) return degree;
    const int toward = degree > centre ? -1 : 1;
    return is_chord_tone(degree + toward, chord) ? degree + toward : degree - toward;
}

}  // namespace zv
