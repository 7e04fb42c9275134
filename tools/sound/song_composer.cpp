/*
 * Turns a genre and a seed into a song plan: tempo, swing, key, chords, a list of sections and two
 * melodic motifs. compose() splits the seed into separate random streams for harmony, form and
 * melody, then fills the plan step by step. The order matters, since the form is measured in
 * seconds and needs the tempo, and the motifs are fitted to the first progression and need the
 * harmony. Apart from the looping menu music, a form that comes out too short is stretched with
 * extra sections before its ending.
 */
#include "sound/song_composer.h"

#include <algorithm>
#include <cmath>

namespace zv {

namespace {

// Semitones above the root, indexed by scale degree. The chord progressions and motifs hold
// degrees, not semitones, so they fit whichever of these scales is chosen.
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};
// Differs from kMinor only in its sixth note, 9 in place of 8.
constexpr std::array<int, 7> kDorian{0, 2, 3, 5, 7, 9, 10};
// Major with the seventh lowered, 10 for 11; kLydian below is major with the fourth raised, 6 for
// 5.
constexpr std::array<int, 7> kMixolydian{0, 2, 4, 5, 7, 9, 10};
constexpr std::array<int, 7> kLydian{0, 2, 4, 6, 7, 9, 11};

// A radio track's body is at least this long (its tail rings on after it): two minutes and more.
constexpr double kShortestBody = 122.0;  // seconds

using Progression = std::array<int, 4>;
// Chord degrees (0 the tonic) of progressions that have carried a thousand songs.
constexpr Progression kMinorProgressions[] = {
    {0, 5, 2, 6},  // i VI III VII
    {0, 6, 5, 6},  // i VII VI VII
    {0, 3, 5, 4},  // i iv VI v
    {5, 6, 0, 0},  // VI VII i i
    {0, 5, 3, 4},  // i VI iv v
    {0, 2, 6, 5},  // i III VII VI
};
constexpr Progression kMajorProgressions[] = {
    {0, 4, 5, 3},  // I V vi IV
    {0, 3, 4, 3},  // I IV V IV
    {5, 3, 0, 4},  // vi IV I V
    {0, 6, 3, 0},  // I bVII IV I (mixolydian rock)
    {0, 3, 0, 4},  // I IV I V
    {3, 0, 4, 4},  // IV I V V
};

// N comes from the array type, so a table can grow without a count to update. The reference points
// into the table itself.
template <class T, std::size_t N>
const T& pick(const T (&items)[N], SynthRandom& random) {
    return items[random.index(N)];
}

// Rhythm cells of one beat (four sixteenths) a genre's melodies are built from; 'x' an onset.
const char* const kHouseCells[] = {"x.x.", "x..x", ".x.x", "x...", "..x.", "xx.x", "x.xx"};
// A repeated cell is a weight: "x.x." stands twice among five, so it is drawn two times in five.
const char* const kRockCells[] = {"x.x.", "x...", "x.x.", "..x.", "x.xx"};
const char* const kBreaksCells[] = {"x..x", "..x.", "x.x.", ".x..", "x...", "x..x"};
const char* const kMenuCells[] = {"x...", "x.x.", "x...", "..x.", "x..."};
const char* const kAlternativaCells[] = {"x.x.", "x..x", "..x.", "x...", "x.xx", ".x.x"};
// Two of the five cells are silent, which leaves whole beats empty and keeps these melodies
// sparse.
const char* const kAmbientCells[] = {"x...", "....", "x...", "..x.", "...."};

}  // namespace

SongPlan SongComposer::compose(Genre genre, std::uint64_t seed) {
    SongPlan plan;
    plan.genre = genre;
    plan.seed = seed;
    SynthRandom random(seed);
    // All three streams are forked before any is drawn from, so an extra draw in one part does not
    // shift the choices made in the others.
    SynthRandom harmony = random.fork(1);
    SynthRandom form = random.fork(2);
    SynthRandom melody = random.fork(3);

    switch (genre) {
        case Genre::ElectroHouse:
            // Rounded to a whole number of beats per minute. The tempo and swing draws come from
            // the harmony stream ahead of choose_harmony(), so adding one here changes the key and
            // chords of existing seeds.
            plan.bpm = std::round(harmony.range(124.0, 129.0));
            plan.swing = harmony.range(0.0, 0.08);
            break;
        case Genre::Rock:
            plan.bpm = std::round(harmony.range(122.0, 142.0));
            break;
        case Genre::Breaks:
            plan.bpm = std::round(harmony.range(132.0, 141.0));
            plan.swing = harmony.range(0.05, 0.12);
            break;
        case Genre::Alternativa:
            plan.bpm = std::round(harmony.range(104.0, 125.0));
            plan.swing = harmony.range(0.0, 0.04);
            break;
        case Genre::Ambient:
            plan.bpm = std::round(harmony.range(64.0, 79.0));
            plan.swing = 0.05;
            break;
        case Genre::Menu:
            plan.bpm = std::round(harmony.range(96.0, 104.0));
            plan.swing = 0.08;
            plan.loop = true;
            break;
    }
    choose_harmony(plan, harmony);
    choose_form(plan, form);
    // Starts on degree 7, 9 or 11: the tonic, third or fifth in the octave above the root. The
    // second motif starts on 9, 10 or 11. Both continue the same melody stream, so the second
    // depends on how many draws the first took.
    plan.motif_a = write_motif(plan, melody, 7 + 2 * static_cast<int>(melody.index(3)));
    plan.motif_b = write_motif(plan, melody, 9 + static_cast<int>(melody.index(3)));
    return plan;
}

void SongComposer::choose_harmony(SongPlan& plan, SynthRandom& random) {
    // Bass-octave roots from D2 to G2 keep every genre's bass line in the same comfortable place.
    plan.root = 38 + static_cast<int>(random.index(6));
    // Picks the family of progressions below, and is kept apart from the scale because several
    // scales share a family: Mixolydian and Lydian use the major table, Dorian the minor one.
    bool major = false;
    switch (plan.genre) {
        case Genre::ElectroHouse:
            plan.scale = random.chance(0.7) ? kMinor : kDorian;
            break;
        case Genre::Rock:
            major = random.chance(0.7);
            // Works out at 35% major, 35% Mixolydian and 30% minor.
            plan.scale = major ? (random.chance(0.5) ? kMajor : kMixolydian) : kMinor;
            break;
        case Genre::Breaks:
            plan.scale = random.chance(0.6) ? kMinor : kDorian;
            break;
        case Genre::Alternativa:
            major = random.chance(0.55);
            plan.scale = major ? kMajor : (random.chance(0.5) ? kMinor : kDorian);
            break;
        case Genre::Ambient:
            major = random.chance(0.6);
            plan.scale = major ? (random.chance(0.5) ? kLydian : kMajor) : kDorian;
            break;
        case Genre::Menu:
            major = true;
            plan.scale = kMajor;
            break;
    }
    plan.progression_a =
        major ? pick(kMajorProgressions, random) : pick(kMinorProgressions, random);
    // Redraws until the two progressions differ. This ends only because each table holds at least
    // two different rows.
    do {
        plan.progression_b =
            major ? pick(kMajorProgressions, random) : pick(kMinorProgressions, random);
    } while (plan.progression_b == plan.progression_a);
}

void SongComposer::choose_form(SongPlan& plan, SynthRandom& random) {
    std::vector<Section>& s = plan.sections;
    // Both choices are drawn before the switch, whether or not the genre uses them: Ambient reads
    // only the first, Menu neither.
    const bool longer = random.chance(0.5);
    const bool bridge = random.chance(0.6);
    // What a track is extended with, should its form come out shorter than a radio track must be:
    // one more of its fullest section, just before the ending.
    Section filler;
    switch (plan.genre) {
        case Genre::ElectroHouse: {
            // The groove has no snare; it arrives with the drop, which the build-up section before
            // it leaves room for.
            const unsigned groove = kKick | kHats | kPerc;
            const unsigned drop = groove | kSnare | kBass | kChords | kLead;
            s.push_back({longer ? 16 : 8, kKick | kHats});
            s.push_back({8, groove | kBass | kChords, false, true});
            s.push_back({16, drop, false, false, true});
            s.push_back({8, kPad | kLead | kArp, true, true});
            s.push_back({16, drop | kArp, false, false, true, 1});
            if (bridge) {
                s.push_back({8, kKick | kHats | kBass | kPad | kArp, true, true, false, 2, true});
                s.push_back({8, drop | kArp, false, false, true, 2});
            }
            s.push_back({8, kKick | kHats | kBass});
            // Without the longer intro or the bridge the form has 64 bars. At 124 bpm that is
            // about 123.9 s and passes; at 129 bpm it is about 119.1 s, so one filler goes in.
            filler = {8, drop | kArp, false, false, true, 2};
            break;
        }
        case Genre::Rock: {
            const unsigned band = kKick | kSnare | kHats | kBass | kChords;
            const unsigned chorus = band | kPerc | kLead;
            s.push_back({longer ? 8 : 4, longer ? (kChords | kHats | kKick) : (kChords | kHats)});
            s.push_back({8, band, false, false, true});
            s.push_back({8, chorus, true, false, true});
            s.push_back({8, band, false, false, true, 1});
            s.push_back({8, chorus, true, false, true, 1});
            // Either branch adds eight bars, so the bridge changes the character of the song but
            // not its length.
            if (bridge)
                s.push_back(
                    {8, kKick | kSnare | kHats | kBass | kPad | kLead, false, true, true, 2, true});
            else
                s.push_back({8, band | kLead | kArp, false, false, true, 2});
            s.push_back({8, chorus | kArp, true, false, true, 2});
            s.push_back({4, band | kPerc, false, false, true});
            filler = {8, chorus, true, false, true, 1};
            break;
        }
        case Genre::Breaks: {
            const unsigned beat = kKick | kSnare | kHats;
            // Kick, snare and bass are held back here and enter together in the next section.
            s.push_back({8, kPad | kHats | kArp, false, true});
            s.push_back({longer ? 16 : 8, beat | kBass | kPad | kArp, false, false, true});
            s.push_back({8, kPad | kLead | kPerc, true, true});
            s.push_back({16, beat | kPerc | kBass | kPad | kLead, false, false, true});
            if (bridge)
                s.push_back({8, kKick | kSnare | kPad | kBass | kArp, true, false, true, 1, true});
            s.push_back({16, beat | kPerc | kBass | kPad | kLead | kArp, false, false, true, 1});
            s.push_back({4, kKick | kSnare | kPad | kBass});
            filler = {8, beat | kPerc | kBass | kPad | kLead, false, false, true, 2};
            break;
        }
        case Genre::Alternativa: {
            const unsigned verse = kKick | kSnare | kHats | kBass | kArp;
            const unsigned chorus = kKick | kSnare | kHats | kPerc | kBass | kChords | kLead;
            s.push_back({4, longer ? (kArp | kHats) : kArp});
            s.push_back({8, verse});
            s.push_back({4, verse | kPad, false, true});
            s.push_back({8, chorus, true, false, true});
            s.push_back({8, verse, false, false, true, 1});
            s.push_back({4, verse | kPad, false, true, false, 1});
            s.push_back({8, chorus, true, false, true, 1});
            if (bridge) s.push_back({8, kKick | kBass | kPad | kArp, false, true, false, 1, true});
            s.push_back({8, chorus | kArp, true, false, true, 2});
            s.push_back({4, kArp | kPad});
            filler = {8, chorus, true, false, true, 1};
            break;
        }
        case Genre::Ambient: {
            s.push_back({4, kPad});
            s.push_back({8, kPad | kArp});
            s.push_back({8, kPad | kArp | kBass | kPerc});
            s.push_back({8, kPad | kLead | kBass, true});
            if (longer) s.push_back({8, kPad | kArp | kBass, true, false, false, 1});
            // The kick is heard in this section only; the filler leaves it out as well.
            s.push_back({8, kPad | kArp | kLead | kBass | kKick | kPerc, false, false, false, 1});
            s.push_back({4, kPad | kArp});
            filler = {8, kPad | kArp | kLead | kBass, true, false, false, 2};
            break;
        }
        case Genre::Menu:
            s.push_back({8, kPad | kArp});
            s.push_back({8, kPad | kArp | kKick | kHats | kBass});
            s.push_back({8, kPad | kLead | kKick | kHats | kPerc | kBass, true});
            s.push_back({4, kPad | kLead});
            // Skips the lengthening loop, which would otherwise stretch these 28 bars to a full
            // track.
            return;  // a loop of its own length
    }
    while (plan.bars() * plan.bar_seconds() < kShortestBody) s.insert(s.end() - 1, filler);
}

// A two-bar motif: a rhythm from the genre's cells, pitches walking by step through the scale
// and landing on chord tones on the beat. Later bars re-fit it to their own chords.
std::vector<MelodyNote> SongComposer::write_motif(const SongPlan& plan, SynthRandom& random,
                                                  int start_degree) {
    // Holds pointers to string literals, which outlive the vector.
    std::vector<const char*> cells;
    switch (plan.genre) {
        case Genre::ElectroHouse:
            cells.assign(std::begin(kHouseCells), std::end(kHouseCells));
            break;
        case Genre::Rock:
            cells.assign(std::begin(kRockCells), std::end(kRockCells));
            break;
        case Genre::Breaks:
            cells.assign(std::begin(kBreaksCells), std::end(kBreaksCells));
            break;
        case Genre::Alternativa:
            cells.assign(std::begin(kAlternativaCells), std::end(kAlternativaCells));
            break;
        case Genre::Ambient:
            cells.assign(std::begin(kAmbientCells), std::end(kAmbientCells));
            break;
        case Genre::Menu:
            cells.assign(std::begin(kMenuCells), std::end(kMenuCells));
            break;
    }
    // Steps in sixteenths, 0 to 31 over two bars, in rising order. The fixed first cell puts
    // onsets at 0 and 2, so the list is never empty.
    std::vector<int> onsets;
    // The rest is drawn for the last beat only, with a 60% chance; otherwise that beat takes a
    // cell like the others.
    for (int beat = 0; beat < 8; ++beat) {
        // The motif starts on its downbeat and breathes at the end of its second bar.
        const char* cell = beat == 0                         ? "x.x."
                           : beat == 7 && random.chance(0.6) ? "...."
                                                             : cells[random.index(cells.size())];
        for (int i = 0; i < 4; ++i)
            if (cell[i] == 'x') onsets.push_back(beat * 4 + i);
    }
    std::vector<MelodyNote> notes;
    int degree = start_degree;
    for (std::size_t i = 0; i < onsets.size(); ++i) {
        // The last note has no successor, so it is measured to the end of the second bar.
        int next = i + 1 < onsets.size() ? onsets[i + 1] : 32;
        MelodyNote n;
        n.step = onsets[i];
        // At most six sixteenths, then shortened by a tenth to part it from the next note: a gap
        // of 4 gives 3.6 steps, a gap of 10 gives 5.4.
        n.length = std::min(next - onsets[i], 6) * 0.9;
        // Six of the eleven moves are single steps, and the moves add up to zero, so the walk has
        // no built-in drift up or down.
        static constexpr int kMoves[] = {-2, -1, -1, 0, 1, 1, 2, 1, -1, 3, -3};
        if (i > 0) degree += kMoves[random.index(std::size(kMoves))];
        // Keeps the walk in range before the chord fitting below; the fitted degree is not clamped
        // again until the next note moves.
        degree = std::clamp(degree, 4, 13);
        // On the beat the note belongs to the chord it sounds over (the progression's first here).
        const int chord = plan.progression_a[onsets[i] / 16];
        // The fitted degree is also where the next move starts from. Step 4 is fitted, for
        // example, while step 6 keeps the pitch it walked to.
        if (onsets[i] % 4 == 0) degree = nearest_chord_tone(degree, chord, 9);
        n.degree = degree;
        n.velocity = onsets[i] % 4 == 0 ? 1.0f : 0.8f;
        notes.push_back(n);
    }
    return notes;
}

}  // namespace zv
