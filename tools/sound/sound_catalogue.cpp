/*
 * Builds a fixed table of clips on first use and looks entries up in it by name. effect() and
 * music() turn each row into a CatalogueEntry whose closures hold just a maker or genre and a
 * seed, so building the table makes no sound; the work happens when a caller runs render(),
 * length() or compose(). The table is a function-local static handed out as const, so references
 * and pointers into it stay good until the program exits.
 */
#include "sound/sound_catalogue.h"

#include <string>

#include "sound/song_composer.h"
#include "sound/song_renderer.h"
#include "sound/sound_effects.h"

namespace zv {

namespace {

// Leaves length and compose empty. is_music() tests length to tell the two kinds apart, and
// calling either empty function would throw std::bad_function_call.
CatalogueEntry effect(std::string name, std::string file, SoundBuffer (*make)(std::uint64_t),
                      std::uint64_t seed, bool loop = false) {
    CatalogueEntry e;
    e.name = std::move(name);
    e.file = std::move(file);
    e.loop = loop;
    // Reads e.name because the parameter has been moved from by now. The engine's row gives
    // "effect Engine seed 11 loop".
    e.recipe = "effect " + e.name + " seed " + std::to_string(seed) + (loop ? " loop" : "");
    e.render = [make, seed] { return make(seed); };
    return e;
}

CatalogueEntry music(std::string name, std::string file, Genre genre, std::uint64_t seed,
                     std::string station, std::string title) {
    CatalogueEntry e;
    e.name = std::move(name);
    e.file = std::move(file);
    e.loop = genre == Genre::Menu;
    e.station = std::move(station);
    e.title = std::move(title);
    // The genre goes in as its enum number, so reordering Genre changes the recipes of songs whose
    // number moves. Title, station and file are left out: editing them keeps the recipe as it was.
    e.recipe =
        "music genre " + std::to_string(static_cast<int>(genre)) + " seed " + std::to_string(seed);
    e.render = [genre, seed] { return SongRenderer::render(SongComposer::compose(genre, seed)); };
    e.compose = [genre, seed] { return SongComposer::compose(genre, seed); };
    // Composes the whole plan again on each call, then divides its frames by its sample rate:
    // 441000 frames at 44100 would give 10.0. Setting this also makes is_music() true.
    e.length = [genre, seed] {
        SongPlan plan = SongComposer::compose(genre, seed);
        return static_cast<double>(plan.frames()) / plan.sample_rate;
    };
    return e;
}

std::vector<CatalogueEntry> build() {
    std::vector<CatalogueEntry> all;
    // The loop flag has to agree with the maker: engine() and ambience() are the two that build
    // their result in a circular buffer.
    all.push_back(effect("Engine", "engine.wav", &SoundEffects::engine, 11, true));
    all.push_back(effect("Click", "click.wav", &SoundEffects::click, 12));
    all.push_back(effect("LockedLevel", "locked_level.wav", &SoundEffects::locked_level, 13));
    all.push_back(effect("FenceHit", "fence_hit.wav", &SoundEffects::fence_hit, 14));
    all.push_back(
        effect("TimeOutWarning", "time_out_warning.wav", &SoundEffects::time_out_warning, 15));
    all.push_back(effect("Finish", "finish.wav", &SoundEffects::finish, 16));
    all.push_back(effect("GameOver", "game_over.wav", &SoundEffects::game_over, 17));
    all.push_back(effect("Horn", "horn.wav", &SoundEffects::horn, 18));
    all.push_back(effect("Ambience", "ambience.ogg", &SoundEffects::ambience, 19, true));

    all.push_back(music("MenuTheme", "menu_theme.ogg", Genre::Menu, 101, "", "Zorvant"));
    // Four songs a station, each its own seed.
    all.push_back(music("ElectroHouse1", "electro_house_1.ogg", Genre::ElectroHouse, 201,
                        "ElectroHouse", "Night Freight"));
    all.push_back(music("ElectroHouse2", "electro_house_2.ogg", Genre::ElectroHouse, 202,
                        "ElectroHouse", "Neon Weighbridge"));
    all.push_back(music("ElectroHouse3", "electro_house_3.ogg", Genre::ElectroHouse, 203,
                        "ElectroHouse", "Diesel Disco"));
    all.push_back(music("ElectroHouse4", "electro_house_4.ogg", Genre::ElectroHouse, 204,
                        "ElectroHouse", "Tail Lights"));
    all.push_back(music("Rock1", "rock_1.ogg", Genre::Rock, 301, "Rock", "Gravel Road"));
    all.push_back(music("Rock2", "rock_2.ogg", Genre::Rock, 302, "Rock", "Overloaded"));
    all.push_back(music("Rock3", "rock_3.ogg", Genre::Rock, 303, "Rock", "Last Delivery"));
    all.push_back(music("Rock4", "rock_4.ogg", Genre::Rock, 304, "Rock", "Low Gear Blues"));
    all.push_back(music("Breaks1", "breaks_1.ogg", Genre::Breaks, 401, "Breaks", "Jackknife"));
    all.push_back(music("Breaks2", "breaks_2.ogg", Genre::Breaks, 402, "Breaks", "Mountain Pass"));
    all.push_back(music("Breaks3", "breaks_3.ogg", Genre::Breaks, 403, "Breaks", "Chrome Bumper"));
    all.push_back(music("Breaks4", "breaks_4.ogg", Genre::Breaks, 404, "Breaks", "Switchback"));
    all.push_back(music("Alternativa1", "alternativa_1.ogg", Genre::Alternativa, 501, "Alternativa",
                        "Rest Stop"));
    all.push_back(music("Alternativa2", "alternativa_2.ogg", Genre::Alternativa, 502, "Alternativa",
                        "Paper Maps"));
    all.push_back(music("Alternativa3", "alternativa_3.ogg", Genre::Alternativa, 503, "Alternativa",
                        "Empty Trailer"));
    all.push_back(music("Alternativa4", "alternativa_4.ogg", Genre::Alternativa, 504, "Alternativa",
                        "Rain on the Cab"));
    all.push_back(music("Ambient1", "ambient_1.ogg", Genre::Ambient, 601, "Ambient", "Long Haul"));
    all.push_back(
        music("Ambient2", "ambient_2.ogg", Genre::Ambient, 602, "Ambient", "Fog Over the Pass"));
    all.push_back(
        music("Ambient3", "ambient_3.ogg", Genre::Ambient, 603, "Ambient", "Night Shift"));
    all.push_back(music("Ambient4", "ambient_4.ogg", Genre::Ambient, 604, "Ambient", "Steppe"));
    return all;
}

}  // namespace

// The first call runs build(); the language makes that initialisation happen once even if several
// threads arrive together.
const std::vector<CatalogueEntry>& SoundCatalogue::entries() {
    static const std::vector<CatalogueEntry> all = build();
    return all;
}

// A linear search for an exact, case-sensitive match, giving null for an unknown name. Names must
// stay unique, since a second entry with the same one would never be reached. The pointer belongs
// to the table, so callers must not delete it.
const CatalogueEntry* SoundCatalogue::find(const std::string& name) {
    for (const CatalogueEntry& e : entries())
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace zv
