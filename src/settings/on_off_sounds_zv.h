#pragma once

// The level sound switch (Sounds_ON_OFF, "Sounds_ONN_OFFF"), held after every frame's updates:
// at 0 the master volume is 0, at 1 it is the player's total volume ("SoundAllVolume", which the
// menu's and the level's volume sliders write, full volume when never set); any other value
// leaves the master volume alone.
//
// Music_Listern names the object that hears the scene (the camera); the engine has one listener,
// so the master volume alone is what silences the scene.

#include "engine/component.h"

namespace zv {

class OnOffSounds_zv : public Component {
  public:
    static void bind(TypeRegistry& registry);

    ObjectHandle Music_Listern;

    void late_update() override;
};

}  // namespace zv
