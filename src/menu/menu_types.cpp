#include "menu/menu_types.h"

#include "engine/engine.h"
#include "menu/black_screen.h"
#include "menu/lock_notice.h"
#include "menu/manager_load_scenes_gdpr_menu.h"
#include "menu/menu_zv.h"
#include "menu/save_notice_label.h"
#include "menu/season_lock.h"
#include "menu/select_level.h"
#include "menu/show_loading_screen.h"

namespace zv {

void register_menu_types(Engine& engine) {
    TypeRegistry& registry = engine.registry();
    // The start-up scene.
    ManagerLoadScenesGdprMenu::bind(registry);
    BlackScreen::bind(registry);
    ShowLoadingScreen::bind(registry);
    // The level lists.
    SELECT_LEVEL::bind(registry);
    LockNotice::bind(registry);
    SeasonLock::bind(registry);
    Menu_zv::bind(registry);
    // What the player must be told about the save.
    SaveNoticeLabel::bind(registry);
}

}  // namespace zv
