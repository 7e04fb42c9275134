#pragma once

// Every clip the tool makes, by the name scenes play it by: its file, how it is made, and for
// music the radio station it belongs to. The one place those names are written.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "sound/sound_buffer.h"

namespace zv {

struct CatalogueEntry {
    std::string name;     // "Click", "Engine", "Rock2"
    std::string file;     // under the generated audio folder
    bool loop = false;    // made to loop seamlessly
    std::string station;  // music: "ElectroHouse", "Rock", "Breaks"; "" otherwise
    std::string title;    // music: what the radio shows
    std::function<SoundBuffer()> render;
    // Length in seconds without rendering (music is composed, not played, to know it); 0 when
    // only rendering tells.
    std::function<double()> length;
};

class SoundCatalogue {
  public:
    static const std::vector<CatalogueEntry>& entries();
    static const CatalogueEntry* find(const std::string& name);
    static std::vector<std::string> stations() { return {"ElectroHouse", "Rock", "Breaks"}; }
};

}  // namespace zv
