#pragma once

namespace zv {

class Engine;

// Registers the start-up scene's and the menu's components (ManagerLoadScenesGdprMenu, BlackScreen,
// ShowLoadingScreen, Menu_zv, SELECT_LEVEL, SaveNoticeLabel) by their scene-data names, with Menu_zv's class-level
// flags.
void register_menu_types(Engine& engine);

}  // namespace zv
