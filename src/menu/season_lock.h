#pragma once

// A locked season's card on the season choice: a tap on it plays the locked sound and shows what
// opens the season (its LockNotice). It rides beside the card's own season handler of Menu_zv,
// which opens an open season and leaves a closed one alone; this one acts only while the season
// is closed (Seson_2_open_status .. Seson_4_open_status, as the menu read them when it started).
//
// Scene fields:
//   Season         int 2..4
//   Clip_Close     the locked sound, played at Cam ("" none)
//   Cam            object: where the sound plays
//   LockedNotice   LockNotice: the notice (unset: the sound alone)

#include <string>

#include "engine/component.h"

namespace zv {

class LockNotice;

class SeasonLock : public Component {
  public:
    static void bind(TypeRegistry& registry);

    int Season = 2;
    std::string Clip_Close;
    ObjectHandle Cam;
    Ref<LockNotice> LockedNotice;

    // The card is tapped.
    void SeasonTapped();
    std::string validate(const TypeRegistry& registry) const override;
};

}  // namespace zv
