#pragma once

// A parking level button on the menu's parking panel. When the menu scene starts it shows whether
// its level is locked ("LV_P"+ID) and which place was won on it ("ParkingMesto"+ID): picture 1
// locked (number hidden), 0 open, 2, 3 or 4 open with a first, second or third place. Level 1 is
// always open. Tapping an open level hands its number, times, rewards and scene to the parking
// controller, shows the loading panel and loads the parking scene "ParkingScene1" 1 s of game time
// later, which adds the level's scene. A locked level plays its locked sound and shows the
// refusal notice for a moment; a level whose scene is not in this build is refused with one log
// line, the loading panel hidden again.
//
// Scene fields:
//   ID                     int: the level number 1..30
//   Time1_Mesto1 .. Time1_Mesto4NoNagrada   float seconds; Money_Nagrada1..3 int coins
//   name_level_parking_now text: the level's scene
//   SpriteLevel            5 picture names: open, locked, first, second, third place
//   LoadingPanel           object: the menu's loading panel
//   Clip_Close, Cam        the locked sound and where it plays (optional)
//   LockedNotice           object: shown for a moment when a locked level is tapped (optional)
// Working fields: ImageLevel (the button's image), TextNumberLV (the first label among its
// children), CLOSED (the lock read), OpenMesto (the place read; its scene value is the default).

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/sequence.h"
#include "state/cross_scene_flags.h"

namespace zv {

class UiImage;
class UiLabel;

class SELECT_LEVEL_PARKING2 : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr double kLoadDelaySeconds = 1.0;
    static constexpr double kNoticeSeconds = 1.5;
    static constexpr const char* kParkingScene = "ParkingScene1";
    // SpriteLevel entries.
    static constexpr int kOpenPicture = 0;
    static constexpr int kLockedPicture = 1;
    static constexpr int kFirstPlacePicture = 2;

    int ID = 0;
    float Time1_Mesto1 = 0.0f;
    float Time1_Mesto2 = 0.0f;
    float Time1_Mesto3 = 0.0f;
    float Time1_Mesto4NoNagrada = 0.0f;
    int Money_Nagrada1 = 0;
    int Money_Nagrada2 = 0;
    int Money_Nagrada3 = 0;
    std::string name_level_parking_now;
    std::vector<std::string> SpriteLevel;
    ObjectHandle LoadingPanel;
    std::string Clip_Close;
    ObjectHandle Cam;
    ObjectHandle LockedNotice;

    // State.
    Ref<UiImage> ImageLevel;
    Ref<UiLabel> TextNumberLV;
    int CLOSED = 1;
    int OpenMesto = 0;

    void start() override;
    std::string validate(const TypeRegistry& registry) const override;

    void SELECT_LEVELS_PARKING();

  private:
    Sequence load_level();
    Sequence show_refusal();

    int refusals_ = 0;
};

}  // namespace zv
