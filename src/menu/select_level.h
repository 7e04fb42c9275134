#pragma once

// A delivery level button on a season panel of the menu. When it starts (the first time its panel
// is shown after the menu loaded) it reads its level's lock flag once: an open level shows its
// number, a locked one its lock, and a money-gated level opens for good (stored and saved) as soon
// as the coin total has reached its price; no coins are taken. Pressing an open level shows the
// loading screen on the next frame and loads the level 1 s of game time later; pressing a locked
// one only plays the locked sound.
//
// Scene fields:
//   name_lv              store key of the level's lock flag ("Level_1" … "Level_7",
//                        "Level_s1" … "Level_s7", "Level_15" … "Level_35"); required
//   NameLevel            scene to load; required
//   IsDoatavkaSesons     choosing it sets DostavkaSeasonsMode (the level set-up then creates the
//   truck) IsTrebuetMoneyZaLevel, Open_amount_money   money-gated, and its price TextPriceLV label
//   showing the price (optional) TextMoneyLV          the price tag, shown on a locked money-gated
//   level TextCurrentNumberLV  the level number, shown on an open level SpriteLevel          two
//   pictures: open, locked Clip_Close, Cam      the locked sound and where it plays LoadingPanel
//   the loading screen
//   CompletedMark        object: shown on an open level completed before ("LevelDone" + the
//                        build index of NameLevel), optional
//   LockedNotice         LockNotice: what opens the level, shown with the locked sound, optional

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/sequence.h"

namespace zv {

class LockNotice;
class UiImage;
class UiLabel;

class SELECT_LEVEL : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr double kLoadDelaySeconds = 1.0;

    std::string name_lv;
    std::string NameLevel;
    bool IsDoatavkaSesons = false;
    bool IsTrebuetMoneyZaLevel = false;
    int Open_amount_money = 0;
    Ref<UiLabel> TextPriceLV;
    ObjectHandle TextMoneyLV;
    ObjectHandle TextCurrentNumberLV;
    std::vector<std::string> SpriteLevel;
    std::string Clip_Close;
    ObjectHandle Cam;
    ObjectHandle LoadingPanel;
    ObjectHandle CompletedMark;
    Ref<LockNotice> LockedNotice;

    // State.
    Ref<UiImage> ImageLevel;
    int CLOSED = 1;
    int moneyALLS = 0;

    void start() override;
    std::string validate(const TypeRegistry& registry) const override;

    void SELECT_LEVELS();

  private:
    Sequence load_level();
};

}  // namespace zv
