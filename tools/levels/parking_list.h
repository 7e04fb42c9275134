#pragma once

// The list of parking levels the menu's level buttons are made from:
//   {"levels": [{"id": N, "scene": "ParkingLevel_N", "times": [t1, t2, t3, t4],
//                "rewards": [r1, r2, r3]}, ...]}   in the order of the levels' numbers.
// Read from the same descriptions as the level scenes, so a button always shows what its level
// pays. Descriptions of other kinds are passed over.

#include <string>
#include <vector>

namespace zvl {

// The list's text; fails (DescError) when the numbers do not run 1, 2, 3 ... without a gap or a
// repeat, or a level's `next` does not name the level after it (the last names itself).
std::string parking_list(const std::vector<std::string>& descriptions);

}  // namespace zvl
