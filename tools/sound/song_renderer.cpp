/*
 * Turns a song plan into one finished buffer by walking its sections bar by bar, converting
 * pattern steps and scale degrees into times and pitches, and playing each part onto its own bus.
 * The buses share one length, so mix() can combine them frame by frame once the last bar and any
 * ending have been played. Kick times are collected along the way and read back by pump(), so
 * drums must be played before mixing. The drums, bass, arpeggio and lead draw from one random
 * sequence, which makes the order of the calls part of what a seed sounds like.
 */
#include "sound/song_renderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sound/drum_kit.h"
#include "sound/note_cache.h"
#include "sound/reverb.h"
#include "sound/svf_filter.h"
#include "sound/synth_voice.h"

namespace zv {

namespace {

// Pattern characters carry both rhythm and loudness; '.' falls to the default and gives 0, which
// the drum code takes as no hit. 'O' and 'F' are bass marks whose pitch shift is applied in
// play_bass().
float velocity_of(char c) {
    switch (c) {
        case 'X':
            return 1.0f;
        case 'x':
            return 0.75f;
        case 'o':
            return 0.4f;
        case 'O':
        case 'F':
            return 0.9f;
        default:
            return 0.0f;
    }
}

// Steps from `step` to the next onset of `pattern` (or the bar's end).
int gap_after(const std::string& pattern, int step) {
    // In "X..X..X...X..X.." step 0 gives 3, and step 13, the last onset, gives 16 - 13 = 3. The
    // pattern must hold sixteen characters.
    for (int s = step + 1; s < 16; ++s)
        if (pattern[static_cast<std::size_t>(s)] != '.') return s - step;
    return 16 - step;
}

}  // namespace

SoundBuffer SongRenderer::render(const SongPlan& plan) { return SongRenderer(plan).perform(); }

// Members initialise in the order the class declares them: make_bus() reads plan_, and kit_ needs
// sound_ and random_, so those must stay declared first. The plan is held by reference and has to
// outlive the renderer.
SongRenderer::SongRenderer(const SongPlan& plan)
    : plan_(plan),
      sound_(plan.genre, plan.seed),
      random_(plan.seed ^ 0x5EEDull),
      kit_(sound_.kit, random_.fork(10)),
      notes_(plan.seed ^ 0x7073ull),
      drums_(make_bus()),
      bass_(make_bus()),
      chords_(make_bus()),
      pads_(make_bus()),
      lead_(make_bus()),
      arp_(make_bus()) {}

SoundBuffer SongRenderer::perform() {
    int bar = 0;
    // `bar` is counted from the start of the song and `b` from the start of the section: timing
    // uses the first, harmony and phrasing the second. A riser fills a section's last two bars, so
    // for eight bars starting at bar 16 it begins at bar 22.
    for (std::size_t i = 0; i < plan_.sections.size(); ++i) {
        const Section& section = plan_.sections[i];
        for (int b = 0; b < section.bars; ++b) play_bar(section, bar + b, b);
        if (section.rise)
            kit_.riser(drums_, time_of(bar + section.bars - 2, 0), 2 * plan_.bar_seconds(), 0.35f);
        bar += section.bars;
    }
    // By now `bar` equals the plan's bar count, so the ending starts exactly where the tail
    // seconds begin.
    if (!plan_.loop) play_ending(bar);
    return mix();
}

// Every bus gets the same rate, length and loop flag, which the frame-by-frame products in mix()
// depend on.
SoundBuffer SongRenderer::make_bus() const {
    return SoundBuffer(plan_.sample_rate, static_cast<std::size_t>(plan_.frames()), plan_.loop);
}

double SongRenderer::time_of(int bar, double step) const {
    double t = bar * plan_.bar_seconds() + step * plan_.step_seconds();
    // The cast drops fractions, so step 3.5 swings like step 3. At 120 bpm a step is 0.125 s; with
    // a swing of 0.2, step 3 of bar 1 falls at 2 + 0.375 + 0.025 = 2.4 s.
    if (static_cast<int>(step) % 2 == 1) t += plan_.swing * plan_.step_seconds();
    return t;
}

int SongRenderer::semitones(int degree) const {
    // Subtracting 6 first makes the division round down for negative degrees, so the scale index
    // stays in 0..6. Degree -1 gives octave -1 and index 6, the top scale note an octave lower.
    int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    return 12 * octave + plan_.scale[static_cast<std::size_t>(degree - 7 * octave)];
}

int SongRenderer::chord_of(const Section& s, int bar_in_section) const {
    const auto& progression = s.second_progression ? plan_.progression_b : plan_.progression_a;
    // Counting from the section's start makes each section open on the first chord of its
    // progression.
    return progression[static_cast<std::size_t>(bar_in_section % 4)];
}

// The chord's tones moved by octaves into [low, low + 12): close voicings that move little
// from chord to chord, as a keyboard player's hands would.
std::vector<int> SongRenderer::voicing(int chord, int low, int tones) const {
    std::vector<int> notes;
    // Stacks every other scale degree, so three tones make a triad and four add the seventh. With
    // root 45, a natural minor scale and low 62, chord 0 is 45, 48, 52, 55 and becomes 64, 67, 69,
    // 72 once folded and sorted.
    for (int i = 0; i < tones; ++i) {
        int n = plan_.root + semitones(chord + 2 * i);
        while (n < low) n += 12;
        while (n >= low + 12) n -= 12;
        notes.push_back(n);
    }
    std::sort(notes.begin(), notes.end());
    return notes;
}

void SongRenderer::play_bar(const Section& s, int bar, int in_section) {
    const int chord = chord_of(s, in_section);
    // The second test gives a section whose length is not a multiple of eight its fill too: six
    // bars fill in bar 5.
    const bool last_of_phrase = in_section % 8 == 7 || in_section == s.bars - 1;
    if (s.crash && in_section == 0) kit_.crash(drums_, time_of(bar, 0), 0.8f);
    // These calls share random_, so reordering them or adding a draw changes the velocities of
    // later notes for the same seed.
    play_drums(s, bar, in_section, last_of_phrase);
    if (s.parts & kBass) play_bass(s, bar, in_section, chord);
    if (s.parts & kChords) play_chords(s, bar, in_section, chord);
    if (s.parts & kPad) play_pad(bar, chord);
    if (s.parts & kArp) play_arp(bar, chord);
    if (s.parts & kLead) play_lead(s, bar, in_section, chord);
}

// A velocity factor around 1; a draw of 0.5 gives 1.04.
float SongRenderer::humanize() { return 1.0f + 0.08f * random_.bipolar(); }

double SongRenderer::nudge() const { return plan_.genre == Genre::Rock ? 0.004 : 0.0; }

void SongRenderer::play_drums(const Section& s, int bar, int in_section, bool fill) {
    // A repeat starts its rows elsewhere, so a second verse does not copy the first bar for bar.
    auto row = [&](const std::vector<std::string>& options) -> const std::string& {
        // The song's bar number turns the rows over: with two rows, bar 8 plays row 0 as written
        // and row 1 at variant 1. Each list needs at least one row, or the remainder divides by
        // zero.
        return options[static_cast<std::size_t>(bar + s.variant) % options.size()];
    };
    static const std::string kHalfKick = "X.........x.....";
    static const std::string kHalfSnare = "........X.......";
    static const std::string kHalfHats = "x...x...x...x...";
    const bool band = plan_.genre == Genre::Rock || plan_.genre == Genre::Alternativa;
    const bool tom_fill = band && fill && (s.parts & kSnare) && !s.half_time;
    for (int step = 0; step < 16; ++step) {
        // One time serves every drum on the step, so hits that belong together move together. The
        // draw is made even where nudge() is 0.
        double t = time_of(bar, step) + nudge() * random_.bipolar();
        auto idx = static_cast<std::size_t>(step);
        const std::string& kick = s.half_time ? kHalfKick : row(sound_.kick);
        if (s.parts & kKick)
            if (float v = velocity_of(kick[idx]); v > 0.0f) {
                kit_.kick(drums_, t, v * humanize());
                // Stores the nudged time, so the ducking in pump() lines up with the kick as
                // played.
                kicks_.push_back(t);
            }
        // The last beat of the bar becomes the fill: toms step down through 160, 142, 124 and 106
        // with a snare under the first and third. The `continue` drops the written snare, hats and
        // percussion, but the kick has already been placed.
        if (tom_fill && step >= 12) {
            kit_.tom(drums_, t, 0.8f * humanize(), 160.0 - 18.0 * (step - 12));
            if (step % 2 == 0) kit_.snare(drums_, t, 0.7f * humanize());
            continue;
        }
        const std::string& snare = s.half_time ? kHalfSnare : row(sound_.snare);
        if (s.parts & kSnare)
            if (float v = velocity_of(snare[idx]); v > 0.0f) {
                if (plan_.genre == Genre::ElectroHouse)
                    kit_.clap(drums_, t, v * humanize());
                else
                    kit_.snare(drums_, t, v * humanize());
            }
        // A house build rolls its snare in the last bar, faster towards the drop.
        if (s.rise && plan_.genre == Genre::ElectroHouse && in_section == s.bars - 1)
            kit_.snare(drums_, t, 0.2f + 0.04f * static_cast<float>(step));
        // In rock the ride takes the place of the closed hats when the section has percussion; the
        // open hats do not depend on it.
        const bool ride = plan_.genre == Genre::Rock && (s.parts & kPerc);
        if (s.parts & kHats) {
            const std::string& hats = s.half_time ? kHalfHats : row(sound_.hats);
            if (float v = velocity_of(hats[idx]); v > 0.0f && !ride)
                kit_.hat(drums_, t, v * humanize(), false);
            if (float v = velocity_of(row(sound_.open_hats)[idx]); v > 0.0f && !s.half_time)
                kit_.hat(drums_, t, v * humanize(), true);
        }
        if ((s.parts & kPerc) && !s.half_time)
            if (float v = velocity_of(row(sound_.perc)[idx]); v > 0.0f) {
                if (ride)
                    kit_.ride(drums_, t, v * humanize());
                else
                    kit_.shaker(drums_, t, v * humanize());
            }
    }
}

void SongRenderer::play_bass(const Section& s, int bar, int in_section, int chord) {
    // The busier line in the fuller sections, the plain one elsewhere.
    // A repeat plays the busier line too.
    const bool full = (s.parts & kLead) != 0 || s.variant > 0;
    const std::string& line =
        sound_.bass_lines[full ? sound_.bass_lines.size() - 1
                               : (in_section % 4 == 3 ? 1 % sound_.bass_lines.size() : 0)];
    const double staccato = plan_.genre == Genre::ElectroHouse ? 0.6
                            : plan_.genre == Genre::Ambient    ? 0.98
                                                               : 0.9;
    for (int step = 0; step < 16; ++step) {
        char c = line[static_cast<std::size_t>(step)];
        if (c == '.') continue;
        // With root 45, a chord 8 semitones up folds from 53 to 41, while one 7 up stays at 52.
        // The octave and fifth marks are added after the fold, so they still leap upwards.
        int note = plan_.root + semitones(chord);
        if (note > plan_.root + 7) note -= 12;  // the bass stays low whatever the chord
        if (c == 'O') note += 12;
        if (c == 'F') note += 7;
        // Each note ends before the next onset: a gap of four steps at 120 bpm is 0.5 s, which
        // house cuts to 0.3 s.
        double length = gap_after(line, step) * plan_.step_seconds() * staccato;
        notes_.play(bass_, time_of(bar, step), length, midi_to_hz(note),
                    velocity_of(c) * humanize(), sound_.bass);
    }
}

void SongRenderer::play_chords(const Section& s, int bar, int in_section, int chord) {
    // Rises open the filter over the section, the sweep that leads into a drop.
    Patch patch = s.second_progression || plan_.genre != Genre::Rock ? sound_.chords : sound_.chug;
    // `patch` is a copy, so the sweep leaves sound_ untouched. Over eight bars the factor runs
    // from 0.25 in bar 0 to 1 in bar 7; max() keeps a one-bar section from dividing by zero.
    if (s.rise) patch.cutoff *= 0.25 + 0.75 * in_section / std::max(1, s.bars - 1);
    if (plan_.genre == Genre::Rock) {
        // Power chords: root, fifth and octave, chugged in the verse, ringing in the chorus.
        int root = plan_.root + 12 + semitones(chord);
        // Holds the chord roots in a low register: from 45, a chord 8 semitones up folds from 65
        // to 53, while one 7 up stays at 64.
        if (root > plan_.root + 19) root -= 12;
        const std::vector<int> notes{root, root + 7, root + 12};
        const std::string rhythm = s.second_progression ? "X.......X...x..." : "X.x.x.x.X.x.x.x.";
        for (int step = 0; step < 16; ++step) {
            char c = rhythm[static_cast<std::size_t>(step)];
            if (c == '.') continue;
            double length = gap_after(rhythm, step) * plan_.step_seconds() * 0.85;
            for (int n : notes)
                notes_.play(chords_, time_of(bar, step), length, midi_to_hz(n), velocity_of(c),
                            patch);
        }
        return;
    }
    if (plan_.genre == Genre::Alternativa) {
        // Strummed: the chord's notes a few milliseconds apart, down on the beat and up between.
        static const std::string kStrums[] = {"X.x.x.X..xX.x.x.", "X..xX.x.X..xX.x.",
                                              "X.x..xX.X.x..xx."};
        // The variant moves a repeat on to another rhythm: seed 4 strums pattern 1 as written and
        // pattern 2 at variant 1.
        const std::string& rhythm = kStrums[(plan_.seed + static_cast<unsigned>(s.variant)) % 3];
        const std::vector<int> notes = voicing(chord, plan_.root + 19, 4);
        for (int step = 0; step < 16; ++step) {
            char c = rhythm[static_cast<std::size_t>(step)];
            if (c == '.') continue;
            const bool up = step % 2 == 1;
            double length = gap_after(rhythm, step) * plan_.step_seconds() * 0.9;
            for (std::size_t i = 0; i < notes.size(); ++i) {
                // voicing() returns its notes sorted, so reading them backwards makes the upstroke
                // run from high to low. Four notes spread over 21 ms either way.
                const std::size_t k = up ? notes.size() - 1 - i : i;
                notes_.play(chords_, time_of(bar, step) + 0.007 * static_cast<double>(i), length,
                            midi_to_hz(notes[k]), velocity_of(c) * (up ? 0.7f : 1.0f), patch);
            }
        }
        return;
    }
    static const std::string kStabs[] = {"X..X..X...X..X..", "..X...X...X...X.",
                                         "...X..X...X..X.."};
    // Only the seed chooses, so one stab rhythm lasts the whole song. Stabs hold 1.2 steps
    // whatever the gap, 0.15 s at 120 bpm.
    const std::string& rhythm = kStabs[plan_.seed % 3];
    for (int step = 0; step < 16; ++step) {
        char c = rhythm[static_cast<std::size_t>(step)];
        if (c == '.') continue;
        for (int n : voicing(chord, plan_.root + 22, 4))
            notes_.play(chords_, time_of(bar, step), 1.2 * plan_.step_seconds(), midi_to_hz(n),
                        velocity_of(c), patch);
    }
}

void SongRenderer::play_pad(int bar, int chord) {
    for (int n : voicing(chord, plan_.root + 17, 4))
        notes_.play(pads_, time_of(bar, 0), plan_.bar_seconds() * 0.98, midi_to_hz(n), 0.9f,
                    sound_.pad);
}

void SongRenderer::play_arp(int bar, int chord) {
    std::vector<int> tones = voicing(chord, plan_.root + 26, 3);
    // The lowest tone an octave up makes the fourth entry; the figures below index 0..3, so the
    // list must have four.
    tones.push_back(tones.front() + 12);
    const bool eighths = plan_.genre == Genre::Menu || plan_.genre == Genre::Rock ||
                         plan_.genre == Genre::Alternativa;
    // A bar holds 4, 8 or 16 notes, so ambient uses just the first half of a figure and sixteenths
    // run through it twice.
    const int every = plan_.genre == Genre::Ambient ? 4 : eighths ? 2 : 1;
    // Each song picks its own figure through the chord.
    static constexpr int kOrders[][8] = {
        {0, 1, 2, 3, 2, 1, 2, 3}, {0, 2, 1, 3, 0, 2, 1, 3}, {0, 1, 2, 3, 0, 1, 2, 1}};
    const int* order = kOrders[plan_.seed % 3];
    for (int step = 0, i = 0; step < 16; step += every, ++i) {
        int n = tones[static_cast<std::size_t>(order[i % 8])];
        float v = step % 4 == 0 ? 1.0f : 0.7f;
        notes_.play(arp_, time_of(bar, step), plan_.step_seconds() * 0.9 * every, midi_to_hz(n),
                    v * humanize(), sound_.arp);
    }
}

// The lead plays an eight-bar phrase of its motifs, A A' B A (B B' A B in the second
// progression's sections), each note re-fitted to the chord it sounds over, ending long.
void SongRenderer::play_lead(const Section& s, int bar, int in_section, int chord) {
    // Pairs of bars number the phrase 0 to 3, and pair 2 takes the other motif. The swap comes
    // first, so in a second-progression section bars 4 and 5 return to motif A.
    const int pair = (in_section % 8) / 2;
    const bool first_bar = in_section % 2 == 0;
    const std::vector<MelodyNote>* motif = &plan_.motif_a;
    const std::vector<MelodyNote>* other = &plan_.motif_b;
    if (s.second_progression) std::swap(motif, other);
    if (pair == 2) motif = other;
    // A motif spans two bars: even bars play its steps below 16, odd bars the rest, moved back by
    // 16 when timed.
    const double from = first_bar ? 0.0 : 16.0;
    const bool cadence = pair == 3 && !first_bar;
    const MelodyNote* last = nullptr;
    // The bar's final note, by list order, has to be known before the main loop, which treats it
    // differently. It stays null when the bar has no notes, and then nothing is played.
    for (const MelodyNote& n : *motif)
        if (n.step >= from && n.step < from + 16) last = &n;
    for (const MelodyNote& n : *motif) {
        if (n.step < from || n.step >= from + 16) continue;
        int degree = n.degree;
        // The answering phrase turns its last notes a step aside.
        if (pair == 1 && !first_bar && &n == last) degree += 1;
        // Notes on the beat and the bar's last note must fit the chord; the others may pass
        // through. The fit follows the sidestep, so degree 2 over chord 0 is turned to 3 and then
        // lands on 4.
        if (static_cast<int>(n.step) % 4 == 0 || &n == last)
            degree = nearest_chord_tone(degree, chord, 9);
        double length = n.length;
        // Stretches the phrase's final note to the bar line: one at step 28 sits 12 steps into its
        // bar and lasts at least 4.
        if (cadence && &n == last) length = std::max(length, 16.0 - (n.step - from));
        // The last time round the tune goes up an octave.
        int note = plan_.root + 12 + semitones(degree) + (s.variant == 2 ? 12 : 0);
        notes_.play(lead_, time_of(bar, n.step - from), length * plan_.step_seconds(),
                    midi_to_hz(note), n.velocity * humanize(), sound_.lead);
    }
}

// The last chord, held and left to ring into the tail, on a crash and a kick.
void SongRenderer::play_ending(int bar) {
    const double t = time_of(bar, 0);
    kit_.crash(drums_, t, 0.9f);
    kit_.kick(drums_, t, 1.0f);
    // Registered like any other kick, so the pump also dips under the final chord.
    kicks_.push_back(t);
    // Holding for 60% of the tail, 1.8 s of 3, leaves the rest for releases to die away.
    const double hold = plan_.tail_seconds() * 0.6;
    notes_.play(bass_, t, hold, midi_to_hz(plan_.root), 0.9f, sound_.bass);
    const bool guitars = plan_.genre == Genre::Rock || plan_.genre == Genre::Alternativa;
    Patch ring = guitars ? sound_.chords : sound_.pad;
    // A slow pad would swell in behind the crash; capping the attack at 20 ms makes the chord land
    // with it. `ring` is a copy, so the stored patch keeps its own attack.
    ring.attack = std::min(ring.attack, 0.02);
    for (int n : voicing(0, plan_.root + 17, 3))
        notes_.play(guitars ? chords_ : pads_, t, hold, midi_to_hz(n), 0.9f, ring);
}

// Gain under the kick, 1 - depth at each kick, recovering in about a tenth of a second.
SoundBuffer SongRenderer::pump() const {
    SoundBuffer duck = make_bus();
    // The buffer first collects dip depth, 0 for none, and is turned into gain at the end.
    std::fill(duck.samples().begin(), duck.samples().end(), 0.0f);
    const auto n = static_cast<long long>(0.3 * plan_.sample_rate);
    for (double k : kicks_) {
        long long at = duck.frame_at(k);
        for (long long i = 0; i < n; ++i) {
            double x = static_cast<double>(i) / plan_.sample_rate;
            // The dip ramps in over 5 ms, since a sudden gain step would click, then decays with a
            // 90 ms time constant. After the 0.3 s window under 4% of it is left.
            double shape = std::min(1.0, x / 0.005) * std::exp(-x / 0.09);
            long long j = at + i;
            // In a loop, the dip from a kick near the end carries on at the start; otherwise
            // frames past the end are dropped.
            if (plan_.loop) j %= static_cast<long long>(duck.size());
            if (j < 0 || j >= static_cast<long long>(duck.size())) continue;
            float& d = duck[static_cast<std::size_t>(j)];
            // Taking the larger value instead of adding keeps overlapping dips at 1 or less, so
            // the gain does not fall below 1 - pump.
            d = std::max(d, static_cast<float>(shape));
        }
    }
    for (float& d : duck.samples()) d = 1.0f - sound_.pump * d;
    return duck;
}

SoundBuffer SongRenderer::echo(const SoundBuffer& in) const {
    SoundBuffer out = in;
    // Three sixteenths: at 120 bpm and 22050 Hz that is 0.375 s, cut to 8268 frames.
    const auto delay = static_cast<std::size_t>(3 * plan_.step_seconds() * plan_.sample_rate);
    std::vector<float> line(delay, 0.0f);
    std::size_t at = 0;
    SvfFilter tone(SvfFilter::Mode::LowPass);
    tone.set(3000.0, 0.7, plan_.sample_rate);
    out.process([&](float s, std::size_t) {
        // Reading the slot before overwriting it makes the delay exactly the line's length. Each
        // pass is low-passed and scaled by 0.4, so repeats get duller and die out. Just the
        // delayed signal is returned; mix() adds it to the dry lead.
        float delayed = line[at];
        line[at] = s + 0.4f * tone.process(delayed);
        if (++at == line.size()) at = 0;
        return delayed;
    });
    return out;
}

SoundBuffer SongRenderer::mix() {
    SoundBuffer music = make_bus();
    music.mix(chords_, 1.0f);
    music.mix(pads_, 1.0f);
    music.mix(arp_, 1.0f);
    SoundBuffer lead = lead_;
    if (sound_.echo > 0.0f) lead.mix(echo(lead_), sound_.echo);
    music.mix(lead, 1.0f);
    SoundBuffer bass = bass_;
    // The ducking covers the bass and everything in `music`, echo included, but not the drums, so
    // the kick keeps its full level.
    if (sound_.pump > 0.0f) {
        SoundBuffer duck = pump();
        for (std::size_t i = 0; i < music.size(); ++i) {
            music[i] *= duck[i];
            bass[i] *= duck[i];
        }
    }
    Reverb room(plan_.sample_rate, 0.55f, 0.45f);
    // Taken after the ducking, so the reverb pumps too; bass and drums are not fed to it and stay
    // dry.
    SoundBuffer wet = room.wet(music);

    SoundBuffer master = make_bus();
    master.mix(drums_, 0.9f);
    master.mix(bass, 1.0f);
    master.mix(music, 1.0f);
    master.mix(wet, sound_.room);
    SvfFilter rumble(SvfFilter::Mode::HighPass);
    rumble.set(28.0, 0.7, plan_.sample_rate);
    // Lows below about 28 Hz go before level() measures loudness, or they would count towards the
    // RMS and hold the track down.
    master.process([&](float s, std::size_t) { return rumble.process(s); });
    level(master);
    // Fading after levelling keeps the faded tail out of the loudness measure. A loop is left
    // alone because its end must run on into its start.
    if (!plan_.loop) master.fade_out(1.5);
    return master;
}

// To the target loudness, peaks rounded off above the knee towards a ceiling a decibel under
// full scale rather than clipped: the file's encoder overshoots a little, and the player's mix
// adds the engine on top.
void SongRenderer::level(SoundBuffer& master) const {
    double rms = master.rms();
    // A silent track has no loudness to scale from, and dividing by zero would fill it with
    // invalid samples.
    if (rms <= 0.0) return;
    master.scale(static_cast<float>(sound_.loudness / rms));
    constexpr float knee = 0.6f;
    constexpr float ceiling = 0.89f;  // -1 dBFS
    for (float& s : master.samples()) {
        float a = std::abs(s);
        // The curve leaves the knee at slope 1, so it joins the untouched range without a corner,
        // and tanh keeps it from passing the ceiling. A sample of 1.0 becomes 0.6 + 0.29 *
        // tanh(1.38), about 0.855.
        if (a > knee)
            s = std::copysign(knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee)),
                              s);
    }
}

}  // namespace zv
