// The result of a finished parking run, stored when the player leaves the finish panel by its
// next-level or menu button. The rules keep a few turns that look odd and are meant:
//   - a stored best time of 0 is none: the first finish stores its time, later only a strictly
//     smaller one replaces it;
//   - a first-place time with a fence touched stores place 2, even over a stored place 1;
//   - otherwise the stored place only improves;
//   - a finish at or after the third-place time stores no place, but its time can still be the
//     best, and a place stored before still opens the next level and pays;
//   - the coins paid are those of the stored best place, not of this run.

#include "engine/engine.h"
#include "parking/game_manager_parking.h"
#include "parking/manager_parking.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {
constexpr int kSecondGroupOpener = 27;
}  // namespace

void ManagerParking::record_result() {
    const GAME_MANAGER_PARKING* level = record();
    if (!level) return;
    PreferenceStore& prefs = engine().prefs();
    const int n = level->CurrentLevelParkingID;
    const PrefKey<int> place_key = key::ParkingMesto(n);
    const PrefKey<float> time_key = key::PTime(n);
    const float t = TimeLVparking;

    OpenMestoParking = place_key.read(prefs, OpenMestoParking);
    ResultatLuchseTime = time_key.read(prefs, ResultatLuchseTime);
    const float best = ResultatLuchseTime;
    if (best <= 0.0f) time_key.write(prefs, t);
    if (best > t) time_key.write(prefs, t);

    const int stored = OpenMestoParking;
    if (t < flags::ManagerParking.TimeParking_mesto3) {
        if (t <= flags::ManagerParking.TimeParking_mesto1) {
            if (stored >= 0)
                place_key.write(prefs, flags::ManagerParking.OgradaZadeto <= 0 ? 1 : 2);
        } else if (t <= flags::ManagerParking.TimeParking_mesto2) {
            if (stored > 1 || stored == 0) place_key.write(prefs, 2);
        } else {
            if (stored > 2 || stored == 0) place_key.write(prefs, 3);
        }
    }
    pay_and_unlock();
    engine().log().write("MoneyAll: " + std::to_string(MoneyAll));
}

void ManagerParking::pay_and_unlock() {
    PreferenceStore& prefs = engine().prefs();
    OpenMestoParking =
        key::ParkingMesto(record()->CurrentLevelParkingID).read(prefs, OpenMestoParking);
    if (OpenMestoParking < 1) return;
    NextIdLevel = flags::ManagerParking.IDlevelParking + 1;
    key::LV_P(NextIdLevel).write(prefs, kUnlocked);
    if (flags::ManagerParking.IDlevelParking == kSecondGroupOpener)
        key::ParkingSeason2.write(prefs, kUnlocked);
    const int rewards[] = {flags::ManagerParking.CurNagradaZa1Mesto,
                           flags::ManagerParking.CurNagradaZa2Mesto,
                           flags::ManagerParking.CurNagradaZa3Mesto};
    if (OpenMestoParking <= 3) {
        MoneyAll += rewards[OpenMestoParking - 1];
        key::Money_all.write(prefs, MoneyAll);
        prefs.save();
    }
}

}  // namespace zv
