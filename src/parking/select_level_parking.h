#pragma once

// A simple scene button of the menu: it opens a whole scene when its lock key says open. When the
// menu starts it reads the lock (default locked) and shows picture 0 with its label when open,
// picture 1 without it when locked; a locked tap plays the locked sound at the menu camera and
// does nothing else.
//
// Scene fields:
//   name_lv              text: the store key of its lock flag ("ParkingSeason2" fits)
//   nameScene            text: the scene it opens
//   SpriteLevel          2 picture names: open, locked
//   TextCurrentNumberLV  object: shown only when open
//   Clip_Close, Cam      the locked sound and where it plays
// Working fields: ImageLevel (its own image) and CLOSED (the lock read).

#include <string>
#include <vector>

#include "engine/component.h"

namespace zv {

class UiImage;

class SELECT_LEVEL_PARKING : public Component {
  public:
    static void bind(TypeRegistry& registry);

    std::string name_lv;
    std::string nameScene;
    std::vector<std::string> SpriteLevel;
    ObjectHandle TextCurrentNumberLV;
    std::string Clip_Close;
    ObjectHandle Cam;

    Ref<UiImage> ImageLevel;
    int CLOSED = 1;

    void start() override;
    std::string validate(const TypeRegistry& registry) const override;

    void LOADLEVELPARKING();
};

}  // namespace zv
