#pragma once

// The controller of the start-up scene (build index 0). When it is loaded it fills its privacy
// panel for the stored language and decides: when the player has answered the consent question
// ("Show_menu_gdpr" 0) it covers the screen with the loading panel and loads the menu at once;
// otherwise the panel waits for the player. On the first run (no first-run marker yet) it asks
// whatever the store says and records "no consent" until the player answers.
//
// The panel: YES and NO (stored and saved at once; the last press wins), the privacy-policy link,
// the language toggle (its choice reaches the menu through the store, not saved here) and two
// close buttons that go on to the menu behind the loading panel after 1 s of game time. Closing
// needs no answer.
//
// Scene fields (every reference is required; a missing one fails the scene load):
//   Show_menu_gdpr, GDPR_GET, newgame, Perevod_numers   ints; their scene values are the read
//                                defaults (Show_menu_gdpr 1 asks again after a first run that
//                                closed without answering)
//   MenuGDPR                     the consent panel
//   MenuGDPRTextGDPR             the question; MenuGDPRTextYes, MenuGDPRTextNo the confirmations
//   LoadingPanel                 UiPanel with a "Show_Panel" animation
//   buutonCloseMenu, buutonCloseMenu2   the two close buttons
//   Text_GDPR                    5 labels: policy link, ad network, YES, NO, language button
//   Text_GDPR_ENG, Text_GDPR_RUS 3 objects each, shown in their language only
//   RusEngLaungage, SpRusEngEtc  the language flag and its two pictures (English, Russian)
//   TextLoading                  the loading label

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/sequence.h"

namespace zv {

class UiImage;
class UiLabel;
class UiPanel;

class ManagerLoadScenesGdprMenu : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr const char* kMenuScene = "menu";
    static constexpr double kCloseDelaySeconds = 1.0;

    int Show_menu_gdpr = 1;
    int GDPR_GET = 0;
    int newgame = 0;
    int Perevod_numers = 0;
    ObjectHandle MenuGDPR;
    ObjectHandle MenuGDPRTextGDPR;
    ObjectHandle MenuGDPRTextYes;
    ObjectHandle MenuGDPRTextNo;
    Ref<UiPanel> LoadingPanel;
    ObjectHandle buutonCloseMenu;
    ObjectHandle buutonCloseMenu2;
    std::vector<Ref<UiLabel>> Text_GDPR;
    std::vector<ObjectHandle> Text_GDPR_ENG;
    std::vector<ObjectHandle> Text_GDPR_RUS;
    Ref<UiImage> RusEngLaungage;
    std::vector<std::string> SpRusEngEtc;
    Ref<UiLabel> TextLoading;

    void awake() override;
    std::string validate(const TypeRegistry& registry) const override;

    // Fills the panel for Perevod_numers; any value but 0 or 1 leaves it as it is.
    void GetTextPEREVOD();
    void YesGDPR();
    void NoGDPR();
    void CloseGDPR();
    void ChangePerevodGDPR();
    void PRIVACE_POLICY();
    // Asks the question again at the next start of the app; goes on to the menu.
    void ResetGdpr();

  private:
    Sequence close_to_menu();
    void answer(int consent);
};

}  // namespace zv
