#pragma once

// The parking controller: runs one parking level from the start panel to the finish or game-over
// panel. It sits on the parking scene's interface beside the level controller GAME_PAUSE_zv,
// which keeps it disabled until 0.1 s of game time after the scene loaded, so that its start
// finds the truck "Kamaz" and the level's record "GAMEMANAGERPARKING" (added with the level's own
// scene). Without either it says so in one log line and takes the player back to the menu.
//
// A run: the start panel with the task, the place times and rewards; its start button starts the
// countdown "3", "2", "1", "GO!", after which the truck can be driven and the timer counts scaled
// seconds. Each fence touch adds 3 s and shows the hint with its cone icons; the second touch,
// or the timer reaching the no-prize time, ends the run as game over. The bay's sensor finishes the
// run when the truck stands still in it: the finish panel shows place, medal, the run's time, the
// best time and the reward. The result (best time, best place, the next level's lock, coins) is
// stored only when the player leaves the finish panel by its next-level or menu button; a restart
// stores nothing.
//
// The level's own record is the level's truth: when the controller starts it takes the record's
// number, times and rewards into the chosen-level flags, so a level reached by the next-level
// button runs and records as itself, exactly as when chosen in the menu.
//
// Scene fields (references are optional and skipped when unset, unless said otherwise):
//   StartParkingMenuUslovieZadania, GameButtonsPanel, ParkingFinish, ParkingGameOver,
//   LoadingScreen      objects: start panel, driving buttons, finish panel, game-over panel and
//                      the loading cover shown while a leaving sequence waits
//   textStart123       UiLabel: the countdown
//   TextTimeLevel      UiLabel: the running time on the driving screen (tinted red at the
//                      third-place time)
//   EndTimeResultatFinish, TextResulatTime, BestTimeFinish   UiLabel: the run's time on the finish
//                      panel and the best time (twice)
//   TextTime1Mesto..3, TextNagradaZa1Mesto..3   UiLabel: the start panel's place times and rewards
//   TextCurrentnagradaMoney   UiLabel: the reward on the finish panel
//   StatusMestoMedal, ImageMedalNagrada   UiImage: the driving screen's and the finish panel's medal
//   MedalSprite        4 picture names: first, second, third place, no prize
//   TextFinishMesto    4 objects: the place messages (first, second, third, no prize)
//   PodskazkaZadetoOgrazhdenie, ConusIcon1..3   objects: the fence hint and its cone icons
//   ButtonOkExitMenu, ButtonExitRestart   objects: the finish panel's groups for a first place and
//                      for a no-prize finish
//   buttonNextLevel    object: the next-level button
//   MusicPlayerRadio   object: the in-cab radio, hidden when the run ends
//   ClickButtonType1, MusicParking, MusicFinish, MusicGameOver, TimeOff   AudioSource: click, level
//                      music (the scene starts it), finish and game-over music, time-out warning
//   ResultatLuchseTime, OpenMestoParking, MoneyAll   defaults of the store reads
//
// Bound operations: CloseStartMenuParking, NEXT_LEVEL_PARKING, FINISH_ExitToMenu, ExitToMenu,
// RestartLevel, RestartLevelADS.

#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/sequence.h"
#include "state/cross_scene_flags.h"

namespace zv {

enum class LossReason : int;
class AudioSource;
class CarController;
class GAME_MANAGER_PARKING;
class UiImage;
class UiLabel;

class ManagerParking : public Component {
  public:
    static void bind(TypeRegistry& registry);

    static constexpr double kFencePenaltySeconds = 3.0;
    static constexpr int kLabelPeriod = 20;  // frames between two refreshes of the time labels
    static constexpr const char* kParkingScene = "ParkingScene1";
    static constexpr const char* kMenuScene = "Menu";

    // Medal pictures and place messages, by index.
    static constexpr int kFirstPlace = 0;
    static constexpr int kSecondPlace = 1;
    static constexpr int kThirdPlace = 2;
    static constexpr int kNoPrize = 3;

    // --- panels ---------------------------------------------------------------------------------
    ObjectHandle StartParkingMenuUslovieZadania;
    ObjectHandle GameButtonsPanel;
    ObjectHandle ParkingFinish;
    ObjectHandle ParkingGameOver;
    ObjectHandle LoadingScreen;

    // --- labels ---------------------------------------------------------------------------------
    Ref<UiLabel> textStart123;
    Ref<UiLabel> TextTimeLevel;
    Ref<UiLabel> EndTimeResultatFinish;
    Ref<UiLabel> TextResulatTime;
    Ref<UiLabel> BestTimeFinish;
    Ref<UiLabel> TextTime1Mesto;
    Ref<UiLabel> TextTime2Mesto;
    Ref<UiLabel> TextTime3Mesto;
    Ref<UiLabel> TextNagradaZa1Mesto;
    Ref<UiLabel> TextNagradaZa2Mesto;
    Ref<UiLabel> TextNagradaZa3Mesto;
    Ref<UiLabel> TextCurrentnagradaMoney;

    // --- pictures -------------------------------------------------------------------------------
    Ref<UiImage> StatusMestoMedal;
    Ref<UiImage> ImageMedalNagrada;
    std::vector<std::string> MedalSprite;

    // --- objects --------------------------------------------------------------------------------
    std::vector<ObjectHandle> TextFinishMesto;
    ObjectHandle PodskazkaZadetoOgrazhdenie;
    ObjectHandle ConusIcon1;
    ObjectHandle ConusIcon2;
    ObjectHandle ConusIcon3;
    ObjectHandle ButtonOkExitMenu;
    ObjectHandle ButtonExitRestart;
    ObjectHandle buttonNextLevel;
    ObjectHandle MusicPlayerRadio;

    // --- sounds ---------------------------------------------------------------------------------
    Ref<AudioSource> ClickButtonType1;
    Ref<AudioSource> MusicParking;
    Ref<AudioSource> MusicFinish;
    Ref<AudioSource> MusicGameOver;
    Ref<AudioSource> TimeOff;

    // --- found when the controller starts ---------------------------------------------------------
    Ref<CarController> CAR_PLAYER;
    Ref<GAME_MANAGER_PARKING> GMP;

    // --- run state ------------------------------------------------------------------------------
    float TimeLVparking = 0.0f;  // the level timer in seconds, penalties included
    int MoneyAll = 0;
    float ResultatLuchseTime = 0.0f;  // the stored best time of this level
    int OpenMestoParking = 0;         // the stored best place
    int NextIdLevel = 0;              // the level number being unlocked
    bool GameOvaScreen = false;       // the game-over sequence has been started
    bool PlaySoundRaz = false;        // the time-out warning has sounded
    bool PlaySoundRaz2 = false;       // the game-over music has started
    bool PlaySoundRaz3 = false;       // the finish music has started
    // The time labels' working values: the running time, the three place times, the best time.
    int seconds = 0, minutes = 0;
    int seconds1 = 0, minutes1 = 0;
    int seconds2 = 0, minutes2 = 0;
    int seconds3 = 0, minutes3 = 0;
    int secondsT = 0, minutesT = 0;

    void awake() override;
    void start() override;
    void update() override;

    void CloseStartMenuParking();
    void NEXT_LEVEL_PARKING();
    void FINISH_ExitToMenu();
    void ExitToMenu();
    void RestartLevel();
    void RestartLevelADS();

    // The truck's and the record's components while they live.
    CarController* truck() const;
    const GAME_MANAGER_PARKING* record() const;

  private:
    bool find_truck_and_record();
    void take_the_levels_own_record();
    void write_start_labels();
    void refresh_running_labels();
    void lose_run(LossReason why);
    void apply_finish_display();
    void show_place(int place, UiLabel* reward_label, int reward);
    void record_result();
    void pay_and_unlock();
    bool begin_leaving();
    void play_click();

    Sequence countdown();
    Sequence fence_hint();
    Sequence game_over();
    Sequence next_level();
    Sequence exit_to(std::string scene);
    Sequence restart();
    Sequence restart_with_advert();

    ObjectHandle truck_;
    ObjectHandle record_;
    bool counting_down_ = false;
    bool leaving_ = false;
};

}  // namespace zv
