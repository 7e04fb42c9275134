#pragma once

// A level's ambience. When the scene starts: with the game sound off (AudioSound_Volume not
// exactly 1) the ambience object is removed; with it on, the object is hung under the game camera
// "MainCameraGame", keeping its place in the world, so the ambience travels with the camera. It
// does nothing on later frames.

#include "engine/component.h"

namespace zv {

class LevelAmbientSound : public Component {
  public:
    static void bind(TypeRegistry& registry);

    ObjectHandle Cameralevel;  // the game camera; found by name when the scene starts
    ObjectHandle Audios;       // the ambience object; its own object when unset

    void start() override;
};

}  // namespace zv
