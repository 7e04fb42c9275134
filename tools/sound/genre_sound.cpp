/*
 * Turns a genre and a seed into a full set of sound settings: a patch for each instrument, the
 * drum kit's tuning, a few mix levels and the step patterns. Construction fills the object from
 * two fixed tables and then, for a non-zero seed, nudges the numbers and reorders some of the
 * patterns. No sound is made here; changing a genre means changing its case in the two switches.
 */
#include "sound/genre_sound.h"

#include <algorithm>
#include <utility>

#include "sound/synth_random.h"

namespace zv {

GenreSound::GenreSound(Genre genre, std::uint64_t seed) {
    choose_instruments(genre);
    choose_patterns(genre);
    // Seed 0 gives the genre exactly as the tables state it. This must run last, since the tables
    // assign whole patches and lists and would overwrite the variation.
    if (seed != 0) vary(genre, seed);
}

// Draws come one after another from a single stream, so adding, removing or moving one gives the
// later settings different numbers for the same seed.
void GenreSound::vary(Genre genre, std::uint64_t seed) {
    SynthRandom r(seed ^ 0xB0A710ull);
    // Scales cutoff and leaves cutoff_env alone: the house bass at 320 ends between 272 and 384
    // while its envelope amount stays 1500.
    auto tone = [&](Patch& p, double low, double high) { p.cutoff *= r.range(low, high); };
    tone(chords, 0.8, 1.25);
    // Outside Rock, chug starts as a copy of chords, but it draws its own factor here, so the two
    // cutoffs part once a seed is given.
    tone(chug, 0.85, 1.2);
    tone(pad, 0.8, 1.3);
    tone(lead, 0.85, 1.2);
    tone(arp, 0.8, 1.3);
    tone(bass, 0.85, 1.2);
    // A pad detuned by 14 cents lands between 9.8 and 19.6; the other patches keep their detuning.
    pad.detune_cents *= r.range(0.7, 1.4);
    lead.vibrato_cents *= r.range(0.6, 1.4);
    // Added in Hz rather than scaled: the lowest kick in the table, 45 Hz, stays within 41 to 49
    // Hz.
    kit.kick_end += r.range(-4.0, 4.0);
    // The length of the hit in DrumKit follows from this: a decay of 0.32 s becomes 0.272 to 0.368
    // s, and the kick lasts 0.95 to 1.29 s.
    kit.kick_decay *= r.range(0.85, 1.15);
    kit.snare_tone *= r.range(0.92, 1.08);
    kit.hat_decay *= r.range(0.8, 1.25);
    // The floor keeps the room above zero. The driest table value, 0.14, falls to 0.09 at the
    // least and does not meet it.
    room = static_cast<float>(std::max(0.05, room + r.range(-0.05, 0.05)));
    // The menu's sounds vary, but its patterns keep the order of the table.
    if (genre == Genre::Menu) return;
    // One of the genre's beats leads: the first kick and snare rows are what most bars play.
    auto lead_with = [&](std::vector<std::string>& rows) {
        // Index 0 may be drawn, which leaves the order as it is; with three rows and index 2, rows
        // 1 2 3 become 3 2 1. A list with one row takes no draw, so giving it a second row shifts
        // the draws after it.
        if (rows.size() > 1) std::swap(rows[0], rows[r.index(rows.size())]);
    };
    // Open hats, percussion and bass lines are not reordered, so their rows come in table order
    // for every seed.
    lead_with(kick);
    lead_with(snare);
    lead_with(hats);
}

// Each case assigns whole patches, so a field left out takes its struct's default, not a value
// from another genre. Designated initialisers must follow the order in which the struct declares
// its fields. A genre without a case would keep the class's own initial values.
void GenreSound::choose_instruments(Genre genre) {
    using W = Oscillator::Wave;
    GenreSound& p = *this;  // the table below reads as one
    switch (genre) {
        case Genre::ElectroHouse:
            // Sub and saw: the sub for big speakers, the saw's harmonics for a phone's.
            p.bass = {.sine_sub = 0.3f,
                      .attack = 0.003,
                      .decay = 0.15,
                      .sustain = 0.5,
                      .release = 0.05,
                      .cutoff = 320,
                      .cutoff_env = 1500,
                      .filter_decay = 0.12,
                      .resonance = 1.2,
                      .drive = 0.6f,
                      .gain = 0.8f};
            // The low sustain of 0.15 makes each chord a stab that drops soon after the hit, even
            // while the note is held.
            p.chords = {.unison = 3,
                        .detune_cents = 22,
                        .attack = 0.003,
                        .decay = 0.22,
                        .sustain = 0.15,
                        .release = 0.12,
                        .cutoff = 650,
                        .cutoff_env = 3200,
                        .filter_decay = 0.16,
                        .resonance = 1.0,
                        .gain = 0.34f};
            // The half-second attack lets the pad swell in, against 3 ms for bass and chords.
            p.pad = {.unison = 3,
                     .detune_cents = 14,
                     .attack = 0.5,
                     .decay = 1.0,
                     .sustain = 0.8,
                     .release = 0.5,
                     .cutoff = 1100,
                     .cutoff_env = 700,
                     .filter_decay = 1.5,
                     .gain = 0.26f};
            // A square wave has only odd harmonics, so the lead sounds hollower than a saw.
            p.lead = {.wave = W::Square,
                      .unison = 2,
                      .detune_cents = 10,
                      .attack = 0.004,
                      .decay = 0.25,
                      .sustain = 0.45,
                      .release = 0.15,
                      .cutoff = 1700,
                      .cutoff_env = 2600,
                      .filter_decay = 0.18,
                      .key_track = 0.3,
                      .resonance = 1.3,
                      .vibrato_rate = 5.5,
                      .vibrato_cents = 12,
                      .gain = 0.3f};
            // With a sustain of 0 the note dies away after its decay however long it is held,
            // which makes it a pluck.
            p.arp = {.attack = 0.002,
                     .decay = 0.1,
                     .sustain = 0.0,
                     .release = 0.06,
                     .cutoff = 900,
                     .cutoff_env = 2400,
                     .filter_decay = 0.08,
                     .resonance = 1.1,
                     .gain = 0.2f};
            // In DrumKit a kick_decay of 0.32 gives a hit of 0.32 * 3.5 = 1.12 s, while the closed
            // hat at 0.03 lasts about a tenth of a second.
            p.kit = {.kick_start = 150,
                     .kick_end = 46,
                     .kick_sweep = 0.04,
                     .kick_decay = 0.32,
                     .kick_click = 0.2f,
                     .snare_tone = 185,
                     .snare_decay = 0.16,
                     .hat_decay = 0.03,
                     .open_hat_decay = 0.22};
            // This genre and Breaks are the ones that set pump; the others keep the class's
            // initial value.
            p.pump = 0.55f;
            p.room = 0.22f;
            p.echo = 0.3f;
            break;
        case Genre::Rock:
            p.bass = {.sine_sub = 0.2f,
                      .attack = 0.003,
                      .decay = 0.25,
                      .sustain = 0.6,
                      .release = 0.06,
                      .cutoff = 450,
                      .cutoff_env = 900,
                      .filter_decay = 0.1,
                      .resonance = 0.9,
                      .drive = 1.2f,
                      .gain = 0.75f};
            // The drive of 6.0 is the strongest in the table. Chug and pad are copied from this
            // patch, so edits here reach both.
            p.chords = {.unison = 2,
                        .detune_cents = 14,
                        .attack = 0.003,
                        .decay = 0.4,
                        .sustain = 0.75,
                        .cutoff = 2400,
                        .cutoff_env = 1500,
                        .filter_decay = 0.08,
                        .resonance = 0.9,
                        .drive = 6.0f,
                        .gain = 0.26f};
            // Copied first and then changed, so unison, detuning, drive and gain follow the
            // chords. The lower cutoff (850 against 2400) and shorter decay (0.12 against 0.4)
            // make it the damped version of the same sound.
            p.chug = p.chords;
            p.chug.cutoff = 850;
            p.chug.cutoff_env = 900;
            p.chug.decay = 0.12;
            p.chug.sustain = 0.25;
            p.chug.release = 0.04;
            // The pad equals the chords until vary() gives each its own cutoff factor and the pad
            // another detuning.
            p.pad = p.chords;
            // The bend of -100 cents is one semitone; Alternativa's lead has a milder -60.
            p.lead = {.attack = 0.01,
                      .decay = 0.4,
                      .sustain = 0.8,
                      .release = 0.12,
                      .cutoff = 2600,
                      .cutoff_env = 1200,
                      .key_track = 0.2,
                      .resonance = 1.1,
                      .drive = 5.0f,
                      .vibrato_rate = 5.8,
                      .vibrato_cents = 25,
                      .vibrato_delay = 0.12,
                      .bend_cents = -100,
                      .bend_time = 0.04,
                      .gain = 0.24f};
            p.arp = {.attack = 0.002,
                     .decay = 0.3,
                     .sustain = 0.1,
                     .release = 0.2,
                     .cutoff = 1400,
                     .cutoff_env = 2500,
                     .filter_decay = 0.1,
                     .resonance = 0.9,
                     .gain = 0.16f};
            // A kick_decay of 0.18 gives a hit of 0.63 s, little more than half the house kick,
            // with three times its click level.
            p.kit = {.kick_start = 170,
                     .kick_end = 55,
                     .kick_sweep = 0.025,
                     .kick_decay = 0.18,
                     .kick_click = 0.6f,
                     .snare_tone = 200,
                     .snare_decay = 0.18,
                     .hat_decay = 0.045,
                     .open_hat_decay = 0.3};
            p.room = 0.14f;
            break;
        case Genre::Breaks:
            // No cutoff is given, so the bass keeps the patch's default, which vary() still
            // scales.
            p.bass = {.wave = W::Sine,
                      .decay = 0.4,
                      .sustain = 0.8,
                      .release = 0.08,
                      .filter_decay = 0.1,
                      .resonance = 0.7,
                      .drive = 1.6f,
                      .gain = 0.85f};
            p.pad = {.unison = 4,
                     .detune_cents = 18,
                     .attack = 0.6,
                     .decay = 1.5,
                     .sustain = 0.8,
                     .release = 0.5,
                     .cutoff = 850,
                     .cutoff_env = 900,
                     .filter_decay = 2.0,
                     .gain = 0.26f};
            // Must come after the pad is complete, or the chords would copy the patch as it was
            // before.
            p.chords = p.pad;
            p.lead = {.wave = W::Square,
                      .attack = 0.01,
                      .decay = 0.3,
                      .sustain = 0.6,
                      .release = 0.12,
                      .cutoff_env = 1500,
                      .key_track = 0.2,
                      .resonance = 1.0,
                      .vibrato_rate = 5.0,
                      .vibrato_cents = 15,
                      .gain = 0.26f};
            // In FM synthesis a ratio that is not a whole number, here 3.5, puts partials between
            // the harmonics, which sounds like a bell or struck metal. The sustain of 0 lets each
            // note ring out instead of holding.
            p.arp = {.wave = W::Sine,
                     .attack = 0.002,
                     .decay = 0.4,
                     .sustain = 0.0,
                     .release = 0.3,
                     .filter_decay = 0.1,
                     .resonance = 0.7,
                     .fm = true,
                     .fm_ratio = 3.5,
                     .fm_index = 2.5,
                     .fm_decay = 0.3,
                     .gain = 0.16f};
            p.kit = {.kick_start = 160,
                     .kick_end = 52,
                     .kick_sweep = 0.03,
                     .kick_decay = 0.22,
                     .kick_click = 0.4f,
                     .snare_tone = 190,
                     .snare_decay = 0.14,
                     .hat_decay = 0.03,
                     .open_hat_decay = 0.2};
            p.pump = 0.25f;
            p.room = 0.3f;
            p.echo = 0.25f;
            break;
        case Genre::Alternativa:
            // Guitars, bass and drums of a small band: a clean picked guitar carries the verses,
            // a crunchy strum the choruses.
            p.bass = {.sine_sub = 0.25f,
                      .attack = 0.004,
                      .decay = 0.3,
                      .sustain = 0.6,
                      .release = 0.07,
                      .cutoff = 520,
                      .cutoff_env = 800,
                      .filter_decay = 0.12,
                      .resonance = 0.8,
                      .drive = 0.9f,
                      .gain = 0.72f};
            // Half the drive of the Rock chords and less sustain (0.55 against 0.75) keep the
            // strum lighter than Rock's.
            p.chords = {.unison = 2,
                        .detune_cents = 10,
                        .attack = 0.004,
                        .decay = 0.5,
                        .sustain = 0.55,
                        .release = 0.15,
                        .cutoff = 2000,
                        .cutoff_env = 1800,
                        .filter_decay = 0.1,
                        .resonance = 0.8,
                        .drive = 3.0f,
                        .gain = 0.2f};
            p.pad = {.unison = 3,
                     .detune_cents = 12,
                     .attack = 0.4,
                     .decay = 1.2,
                     .sustain = 0.75,
                     .release = 0.6,
                     .cutoff = 1300,
                     .cutoff_env = 500,
                     .filter_decay = 1.5,
                     .gain = 0.2f};
            p.lead = {.wave = W::Square,
                      .attack = 0.006,
                      .decay = 0.35,
                      .sustain = 0.7,
                      .release = 0.14,
                      .cutoff = 2200,
                      .cutoff_env = 1400,
                      .key_track = 0.25,
                      .resonance = 0.9,
                      .drive = 2.5f,
                      .vibrato_rate = 5.2,
                      .vibrato_cents = 18,
                      .vibrato_delay = 0.15,
                      .bend_cents = -60,
                      .bend_time = 0.05,
                      .gain = 0.22f};
            // With a whole ratio of 2.0 the FM partials stay in the harmonic series, so this does
            // not turn into a bell. The fm_decay of 0.12 is much shorter than the decay of 0.45,
            // so the bright part of the pluck ends first.
            p.arp = {.wave = W::Triangle,
                     .attack = 0.001,
                     .decay = 0.45,
                     .sustain = 0.05,
                     .release = 0.35,
                     .cutoff = 2600,
                     .cutoff_env = 2200,
                     .filter_decay = 0.06,
                     .resonance = 0.8,
                     .fm = true,
                     .fm_ratio = 2.0,
                     .fm_index = 1.2,
                     .fm_decay = 0.12,
                     .gain = 0.22f};
            // The open hat rings longest in this genre: 0.32 * 3.5 = 1.12 s.
            p.kit = {.kick_start = 165,
                     .kick_end = 54,
                     .kick_sweep = 0.025,
                     .kick_decay = 0.2,
                     .kick_click = 0.45f,
                     .snare_tone = 210,
                     .snare_decay = 0.2,
                     .hat_decay = 0.05,
                     .open_hat_decay = 0.32};
            p.room = 0.24f;
            p.echo = 0.18f;
            break;
        case Genre::Ambient:
            // Slow pads and bells over a drone, a lot of room, barely a beat.
            p.bass = {.wave = W::Sine,
                      .attack = 0.8,
                      .decay = 2.0,
                      .sustain = 0.8,
                      .release = 1.2,
                      .filter_decay = 0.5,
                      .resonance = 0.7,
                      .drive = 0.4f,
                      .gain = 0.55f};
            // The slowest attack in the table: a note released before 1.6 s has not reached full
            // level.
            p.pad = {.unison = 4,
                     .detune_cents = 16,
                     .attack = 1.6,
                     .decay = 3.0,
                     .sustain = 0.85,
                     .release = 1.5,
                     .cutoff = 900,
                     .cutoff_env = 600,
                     .filter_decay = 3.0,
                     .resonance = 0.7,
                     .gain = 0.3f};
            p.chords = p.pad;
            p.arp = {.wave = W::Sine,
                     .attack = 0.004,
                     .decay = 1.4,
                     .sustain = 0.0,
                     .release = 1.0,
                     .filter_decay = 0.1,
                     .resonance = 0.7,
                     .fm = true,
                     .fm_ratio = 3.0,
                     .fm_index = 1.4,
                     .fm_decay = 0.9,
                     .gain = 0.2f};
            p.lead = {.wave = W::Triangle,
                      .attack = 0.25,
                      .decay = 1.0,
                      .sustain = 0.7,
                      .release = 0.9,
                      .cutoff = 1800,
                      .cutoff_env = 300,
                      .filter_decay = 1.0,
                      .resonance = 0.7,
                      .vibrato_rate = 4.0,
                      .vibrato_cents = 10,
                      .vibrato_delay = 0.4,
                      .gain = 0.22f};
            // The click of 0.02 nearly removes the noise at the hit, and a decay of 0.4 gives the
            // longest kick, 1.4 s. The snare and hat settings go with blank rows in
            // choose_patterns().
            p.kit = {.kick_start = 110,
                     .kick_end = 45,
                     .kick_sweep = 0.05,
                     .kick_decay = 0.4,
                     .kick_click = 0.02f,
                     .snare_tone = 180,
                     .snare_decay = 0.12,
                     .hat_decay = 0.02,
                     .open_hat_decay = 0.15};
            p.room = 0.6f;
            p.echo = 0.35f;
            break;
        case Genre::Menu:
            p.bass = {.wave = W::Sine,
                      .attack = 0.02,
                      .decay = 0.8,
                      .release = 0.2,
                      .filter_decay = 0.1,
                      .resonance = 0.7,
                      .drive = 0.8f,
                      .gain = 0.6f};
            p.pad = {.unison = 3,
                     .detune_cents = 12,
                     .attack = 0.8,
                     .decay = 2.0,
                     .sustain = 0.85,
                     .release = 0.5,
                     .cutoff = 1000,
                     .cutoff_env = 400,
                     .filter_decay = 2.0,
                     .resonance = 0.7,
                     .gain = 0.28f};
            // Pad, chords and, through the line after the switch, chug all start as one patch
            // here.
            p.chords = p.pad;
            p.arp = {.wave = W::Sine,
                     .attack = 0.003,
                     .decay = 0.8,
                     .sustain = 0.0,
                     .release = 0.4,
                     .filter_decay = 0.1,
                     .resonance = 0.7,
                     .fm = true,
                     .fm_ratio = 1.0,
                     .fm_index = 1.8,
                     .fm_decay = 0.6,
                     .gain = 0.24f};
            // Wave, attack and filter stay shared with the arp. The ratio goes from 1.0 to 3.5 for
            // a more bell-like tone, and the sustain from 0 to 0.2 so that held notes do not die
            // away.
            p.lead = p.arp;
            p.lead.fm_ratio = 3.5;
            p.lead.fm_index = 1.5;
            p.lead.fm_decay = 0.5;
            p.lead.decay = 1.0;
            p.lead.sustain = 0.2;
            p.lead.release = 0.5;
            p.lead.vibrato_rate = 4.5;
            p.lead.vibrato_cents = 8;
            p.lead.gain = 0.26f;
            p.kit = {.kick_start = 120,
                     .kick_end = 50,
                     .kick_sweep = 0.03,
                     .kick_decay = 0.25,
                     .kick_click = 0.05f,
                     .snare_tone = 185,
                     .snare_decay = 0.12,
                     .hat_decay = 0.025,
                     .open_hat_decay = 0.18};
            p.room = 0.4f;
            p.echo = 0.3f;
            // The other genres do not set loudness and keep the class's initial value.
            p.loudness = 0.13f;
            break;
    }
    // Runs after the switch so that it copies the finished chords. Rock is left out because this
    // would overwrite the chug it defines itself.
    if (genre != Genre::Rock) chug = chords;
}

// Rows are sixteen characters long, and the rows of one list are alternatives. Drum rows use X, x,
// o and the dot; capital O and F occur in bass lines only. Each list has at least one row, made of
// dots alone where the genre leaves the part out. For kick, snare and hats the order is only a
// starting point, since vary() may bring another row to the front.
void GenreSound::choose_patterns(Genre genre) {
    switch (genre) {
        case Genre::ElectroHouse:
            // Steps 0, 4, 8 and 12 are the four beats of the bar, and the open hats at 2, 6, 10
            // and 14 fall halfway between them. With a single row, no seed can change this kick.
            kick = {"X...X...X...X..."};
            snare = {"....X.......X..."};
            hats = {"o.o.o.o.o.o.o.o.", "o.ooo.o.o.ooo.o."};
            open_hats = {"..X...X...X...X."};
            perc = {"oxoooxooox.ooxoo"};
            // The first two lines leave the kick's steps free; the third also plays on 0 and 8.
            bass_lines = {"..X...X...X...X.", "..X...X...X..XO.", "X.X..XO.X.X..XO."};
            break;
        case Genre::Rock:
            // The rows share steps 0 and 8 and leave 4 and 12 to the snare, so whichever leads
            // fits the one snare row.
            kick = {"X.....x.X.......", "X.......X.x.....", "X.....x.X.x....."};
            snare = {"....X.......X..."};
            hats = {"X.x.X.x.X.x.X.x.", "X.xxX.x.X.xxX.x."};
            open_hats = {"................", "..............x."};
            perc = {"X.x.X.x.X.x.X.x."};
            bass_lines = {"X.X.X.X.X.X.X.X.", "X.X.X.X.X.X.X.F."};
            break;
        case Genre::Breaks:
            // Each row has steps 0, 2 and 10 and stays clear of the snare's X at 4 and 12, which
            // gives the broken beat.
            kick = {"X.X.......X.....", "X.x.......Xx....", "X.X....x..X....."};
            // The rows differ only in the last o, at step 15 or 14.
            snare = {"....X..o.o..X..o", "....X..o.o..X.o."};
            hats = {"x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x..."};
            open_hats = {"................", "..............x."};
            perc = {"oooooooooooooooo"};
            bass_lines = {"X.....O...X...F.", "X.....X...X.O..."};
            break;
        case Genre::Alternativa:
            // Each row has steps 0 and 8; the third adds 12, where it meets the snare.
            kick = {"X.......X.x.....", "X.....x.X.......", "X.......X...x..."};
            snare = {"....X.......X...", "....X.......X..o"};
            hats = {"x.x.x.x.x.x.x.x.", "x.xxx.x.x.xxx.x."};
            open_hats = {"................", "..............x."};
            perc = {"..x...x...x...x."};
            bass_lines = {"X.X.X.X.X.X.X.X.", "X...X...X.X.X...", "X.XXX.X.X.XXX.XF"};
            break;
        case Genre::Ambient:
            kick = {"X...............", "X.......x......."};
            // Snare, hats and open hats have one blank row each, so vary() has only the two kick
            // rows to swap.
            snare = {"................"};
            hats = {"................"};
            open_hats = {"................"};
            perc = {"o...o...o...o...", "o.o.o...o.o.o..."};
            bass_lines = {"X...............", "X.......F.......", "X.......O......."};
            break;
        case Genre::Menu:
            // A second row here would not be brought to the front by a seed, since vary() returns
            // before the swaps for the menu.
            kick = {"X.......x.o....."};
            snare = {"................"};
            hats = {"..x...x...x...x."};
            open_hats = {"................"};
            perc = {"o.o.o.o.o.o.o.o."};
            bass_lines = {"X.......X.......", "X.......F......."};
            break;
    }
}

}  // namespace zv
