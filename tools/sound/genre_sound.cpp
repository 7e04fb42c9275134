#include "sound/genre_sound.h"

namespace zv {

GenreSound::GenreSound(Genre genre) {
    choose_instruments(genre);
    choose_patterns(genre);
}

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
            p.arp = {.attack = 0.002,
                     .decay = 0.1,
                     .sustain = 0.0,
                     .release = 0.06,
                     .cutoff = 900,
                     .cutoff_env = 2400,
                     .filter_decay = 0.08,
                     .resonance = 1.1,
                     .gain = 0.2f};
            p.kit = {.kick_start = 150,
                     .kick_end = 46,
                     .kick_sweep = 0.04,
                     .kick_decay = 0.32,
                     .kick_click = 0.2f,
                     .snare_tone = 185,
                     .snare_decay = 0.16,
                     .hat_decay = 0.03,
                     .open_hat_decay = 0.22};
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
            p.chug = p.chords;
            p.chug.cutoff = 850;
            p.chug.cutoff_env = 900;
            p.chug.decay = 0.12;
            p.chug.sustain = 0.25;
            p.chug.release = 0.04;
            p.pad = p.chords;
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
            p.loudness = 0.13f;
            break;
    }
    if (genre != Genre::Rock) chug = chords;
}

void GenreSound::choose_patterns(Genre genre) {
    switch (genre) {
        case Genre::ElectroHouse:
            kick = {"X...X...X...X..."};
            snare = {"....X.......X..."};
            hats = {"o.o.o.o.o.o.o.o."};
            open_hats = {"..X...X...X...X."};
            perc = {"oxoooxooox.ooxoo"};
            bass_lines = {"..X...X...X...X.", "..X...X...X..XO.", "X.X..XO.X.X..XO."};
            break;
        case Genre::Rock:
            kick = {"X.....x.X.......", "X.......X.x....."};
            snare = {"....X.......X..."};
            hats = {"X.x.X.x.X.x.X.x."};
            open_hats = {"................", "..............x."};
            perc = {"X.x.X.x.X.x.X.x."};
            bass_lines = {"X.X.X.X.X.X.X.X.", "X.X.X.X.X.X.X.F."};
            break;
        case Genre::Breaks:
            kick = {"X.X.......X.....", "X.x.......Xx...."};
            snare = {"....X..o.o..X..o", "....X..o.o..X.o."};
            hats = {"x.x.x.x.x.x.x.x.", "x.x.x.x.x.x.x..."};
            open_hats = {"................", "..............x."};
            perc = {"oooooooooooooooo"};
            bass_lines = {"X.....O...X...F.", "X.....X...X.O..."};
            break;
        case Genre::Menu:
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
