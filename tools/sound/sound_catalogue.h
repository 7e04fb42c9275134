#pragma once

// Every clip the tool makes, by the name scenes play it by: its file, how it is made, and for
// music the radio station it belongs to. The one place those names are written.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sound/song_plan.h"
#include "sound/sound_buffer.h"

namespace zv {

struct CatalogueEntry {
    std::string name;     // "Click", "Engine", "Rock2"
    std::string file;     // under the generated audio folder
    bool loop = false;    // made to loop seamlessly
    std::string station;  // music: "ElectroHouse", "Rock", "Breaks", "Alternativa", "Ambient"
    std::string title;    // music: what the radio shows
    // What the clip is made from besides the tool's sources (its maker, seed, genre): a changed
    // recipe makes the clip again.
    std::string recipe;
    std::function<SoundBuffer()> render;
    // Length in seconds without rendering (music is composed, not played, to know it); 0 when
    // only rendering tells.
    std::function<double()> length;
    // Music: the song as written, before it is played.
    std::function<SongPlan()> compose;

    bool is_music() const { return static_cast<bool>(length); }
};

class SoundCatalogue {
  public:
    static const std::vector<CatalogueEntry>& entries();
    static const CatalogueEntry* find(const std::string& name);
    static std::vector<std::string> stations() {
        return {"ElectroHouse", "Rock", "Breaks", "Alternativa", "Ambient"};
    }
};

}  // namespace zv
