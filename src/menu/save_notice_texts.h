#pragma once

// The words of the save notices, in English and Russian (0 and 1; any other language reads as
// English, so a notice is never lost for want of a table).

#include <string>

#include "engine/preference_store.h"

namespace zv {

std::string save_notice_text(const StoreNotice& notice, int language);
// Why a save failed, from its errno: "no space left on the device".
std::string save_failure_reason(int error, int language);

}  // namespace zv
