#pragma once

// The level music player (MusicManagerS).
// Cross-scene flags, read and written as flags::MusicManagerS.<flag>.
// The rules every flag keeps are in state/cross_scene_flags.h.

#include "engine/object.h"

namespace zv {

struct MusicManagerSFlags {
    int pause_music = 0;  // 1: music may play; 0: muted (the pause toggle flips it)
    int Play_radio = 0;
    int Next_radio_tracks = 0;
    // Never set; a handle because anything it named would die with its scene.
    ObjectHandle play_radio_mms;

    bool operator==(const MusicManagerSFlags&) const = default;
};

}  // namespace zv
