/*
 * Finds a lock flag by its number, so that code can loop over fields that each have their own
 * name. Both methods return a reference into this object: assigning through it changes the flag
 * itself, and it must not outlive the object.
 */
#include "state/menu_zv_flags.h"

#include <array>
#include <cassert>

namespace zv {

int& Menu_zvFlags::Level_open_status(int level) {
    using F = Menu_zvFlags;
    // Entry i belongs to level i + 1, so the order matters. These are pointers to members, not
    // addresses, so one table serves every Menu_zvFlags object.
    static constexpr std::array<int F::*, 35> kFlags{
        &F::Level_1_open_status,  &F::Level_2_open_status,  &F::Level_3_open_status,
        &F::Level_4_open_status,  &F::Level_5_open_status,  &F::Level_6_open_status,
        &F::Level_7_open_status,  &F::Level_8_open_status,  &F::Level_9_open_status,
        &F::Level_10_open_status, &F::Level_11_open_status, &F::Level_12_open_status,
        &F::Level_13_open_status, &F::Level_14_open_status, &F::Level_15_open_status,
        &F::Level_16_open_status, &F::Level_17_open_status, &F::Level_18_open_status,
        &F::Level_19_open_status, &F::Level_20_open_status, &F::Level_21_open_status,
        &F::Level_22_open_status, &F::Level_23_open_status, &F::Level_24_open_status,
        &F::Level_25_open_status, &F::Level_26_open_status, &F::Level_27_open_status,
        &F::Level_28_open_status, &F::Level_29_open_status, &F::Level_30_open_status,
        &F::Level_31_open_status, &F::Level_32_open_status, &F::Level_33_open_status,
        &F::Level_34_open_status, &F::Level_35_open_status,
    };
    assert(level >= 1 && level <= 35);
    return this->*kFlags[static_cast<std::size_t>(level - 1)];
}

int& Menu_zvFlags::Seson_open_status(int season) {
    assert(season >= 2 && season <= 4 && "season 1 has no lock flag");
    // Season 2 is what remains once 3 and 4 are ruled out, given the range asserted above.
    if (season == 3) return Seson_3_open_status;
    if (season == 4) return Seson_4_open_status;
    return Seson_2_open_status;
}

}  // namespace zv
