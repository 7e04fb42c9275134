#pragma once

// How the parking panels write a time: whole minutes and whole seconds, each with at least two
// digits, minutes first ("{0:00}:{1:00}"). Minutes wrap at an hour: 67.9 s reads "01:07",
// 3725 s reads "02:05".

#include <string>

namespace zv {

std::string parking_time_label(float seconds);

}  // namespace zv
