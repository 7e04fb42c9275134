/*
 * Runs a parking level from its start panel to the way out. start() finds the truck and the
 * level's record, copies the record into flags::ManagerParking and fills the labels; the start
 * button's countdown then frees the truck and starts the clock. From there update() reads the
 * flags that the fence counter and the finish sensor raise, and leads to the finish display or to
 * game over. The leaving buttons pass through begin_leaving() and hand over to a sequence that
 * waits and loads a scene. The shared flags outlive the scene, so start() must reset them before a
 * run.
 */
#include "parking/manager_parking.h"

#include <string>

#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "menu/menu_ui.h"
#include "parking/game_manager_parking.h"
#include "parking/time_label.h"
#include "platform/ad_network.h"
#include "platform/car_controller.h"
#include "state/key_catalogue.h"
#include "state/loss_reason.h"
#include "state/scene_object_names.h"

namespace zv {

namespace {

// The countdown's steps, in game time.
constexpr double kCountdownFirstWait = 0.1;
// Counted from the frame after the tap, "3" appears at 0.1 s, "2" at 0.6 s, "1" at 1.1 s and "GO!"
// at 1.6 s; the truck is free at 1.9 s.
constexpr double kCountdownStep = 0.5;
constexpr double kCountdownGo = 0.3;
constexpr double kHintSeconds = 3.0;
// The game-over panel comes 1 s of game time after the run is lost.
constexpr double kGameOverPanelWait = 1.0;
constexpr float kGameOverBrake = 0.8f;
constexpr float kFinishBrake = 1.0f;
// Leaving: real-time waits, so a paused clock cannot hold the player on the loading screen.
constexpr double kNextLevelAdvertWait = 0.5;
// Together with the wait before the advert and the last one, the next level starts loading about
// 2.7 s of real time after the tap.
constexpr double kNextLevelWait = 2.0;
constexpr double kNextLevelLastWait = 0.2;
constexpr double kExitWait = 0.8;
constexpr double kRestartWait = 1.0;
constexpr double kAdvertRestartWait = 0.5;
// Every third restart with advert shows an interstitial; the count starts again after it.
constexpr int kAdvertEvery = 3;

const Color kTimeOutRed{1.0f, 0.0f, 0.0f, 1.0f};

void show(Object* object, bool shown) { set_shown(object, shown); }
// Switches the whole object that carries the component, so whatever else sits on that object goes
// with it. An unset component is skipped.
void show(Component* component, bool shown) {
    if (component) component->object().set_active(shown);
}

// Shows the message at `index` and hides the others; an index outside the list hides them all.
void show_only(const std::vector<ObjectHandle>& messages, int index) {
    for (std::size_t i = 0; i < messages.size(); ++i)
        show(messages[i], static_cast<int>(i) == index);
}

}  // namespace

// --- when loaded, when started, every frame ------------------------------------------------------

void ManagerParking::awake() {
    // Hidden here and not left to start(), because start() returns early when the truck or the
    // record is missing and would then not reach its own hiding.
    show(ParkingFinish, false);
    show(ParkingGameOver, false);
    show(LoadingScreen, false);
}

void ManagerParking::start() {
    PreferenceStore& prefs = engine().prefs();
    // The flag's present value is the default, so a store without this key leaves the count as it
    // is.
    flags::ManagerParking.ADS = key::ADS.read(prefs, flags::ManagerParking.ADS);
    // Everything below follows CAR_PLAYER and GMP without a test, so this must stay ahead of it.
    if (!find_truck_and_record()) return;
    // The truck is held until countdown() hands it over.
    CAR_PLAYER->control_enabled = false;
    // Must come before the reward labels, which read the CurNagrada values this call fills.
    take_the_levels_own_record();

    set_text(TextNagradaZa1Mesto, std::to_string(flags::ManagerParking.CurNagradaZa1Mesto));
    set_text(TextNagradaZa2Mesto, std::to_string(flags::ManagerParking.CurNagradaZa2Mesto));
    set_text(TextNagradaZa3Mesto, std::to_string(flags::ManagerParking.CurNagradaZa3Mesto));

    GameOvaScreen = false;
    show(ConusIcon1, false);
    show(ConusIcon2, false);
    show(ConusIcon3, false);
    // A count of 2 left from the run before would lose the new run in its first update.
    flags::ManagerParking.OgradaZadeto = 0;

    // Needs GMP for the key's number, and has to run before write_start_labels(), which turns this
    // value into the best-time labels.
    ResultatLuchseTime = key::PTime(GMP->CurrentLevelParkingID).read(prefs, ResultatLuchseTime);
    MoneyAll = key::Money_all.read(prefs, MoneyAll);
    write_start_labels();

    // The countdown, the fence hint and the game-over panel wait in game time, so a clock left
    // stopped would hold them up for good.
    engine().time().time_scale = 1.0;
    TimeLVparking = 0.0f;
    // A finish or a loss left from the last run would end this one in its first update, and a
    // StartParking_On still set would make CloseStartMenuParking() ignore the tap.
    flags::ManagerParking.FINISH_PARKING_MANAGER = false;
    flags::ManagerParking.GAME_OVER_PARKING_MANAGER = false;
    flags::ManagerParking.StartParking_On = false;

    show(StartParkingMenuUslovieZadania, true);
    show(ParkingGameOver, false);
    show(GameButtonsPanel, false);
}

// Both are the parking scene's and the level's to provide; without them there is no run to play,
// and the player is taken back to the menu rather than left on a start panel that goes nowhere.
bool ManagerParking::find_truck_and_record() {
    Scene& scene = engine().scene();
    Object* kamaz = scene.find(object_name::Kamaz, /*include_inactive=*/true);
    CAR_PLAYER = kamaz ? kamaz->get_component<CarController>() : nullptr;
    Object* holder = scene.find(GAME_MANAGER_PARKING::kObjectName, /*include_inactive=*/true);
    GMP = holder ? holder->get_component<GAME_MANAGER_PARKING>() : nullptr;
    // The handles are set only when both the object and its component were found. truck() and
    // record() go by them later, so a pointer is not followed once its object is gone.
    truck_ = CAR_PLAYER ? ObjectHandle(kamaz) : ObjectHandle();
    record_ = GMP ? ObjectHandle(holder) : ObjectHandle();
    if (CAR_PLAYER && GMP) return true;

    const std::string level = flags::SELECT_LEVEL_PARKING2.name_level_parking;
    // When both are missing, the line names the record alone.
    engine().log().write(
        std::string("ManagerParking: ") +
        (GMP ? "no truck Kamaz"
             : "the parking level '" + level + "' has no record GAMEMANAGERPARKING") +
        "; back to the menu");
    // Takes the one way out, so a button pressed during the wait cannot start a second exit.
    if (begin_leaving()) start_sequence(exit_to(kMenuScene));
    return false;
}

// Whatever button opened the level (a menu button or the last level's next-level button), the
// level runs and records with its own number, times and rewards.
void ManagerParking::take_the_levels_own_record() {
    // The finish display and the reward labels take the rewards from these flags, while the place
    // times are read from the record itself.
    flags::ManagerParking.IDlevelParking = GMP->CurrentLevelParkingID;
    flags::ManagerParking.TimeParking_mesto1 = GMP->Time1_Mesto1;
    flags::ManagerParking.TimeParking_mesto2 = GMP->Time1_Mesto2;
    flags::ManagerParking.TimeParking_mesto3 = GMP->Time1_Mesto3;
    flags::ManagerParking.TimeParking_mesto_NoNagrada = GMP->Time1_Mesto4NoNagrada;
    flags::ManagerParking.CurNagradaZa1Mesto = GMP->Money_Nagrada1;
    flags::ManagerParking.CurNagradaZa2Mesto = GMP->Money_Nagrada2;
    flags::ManagerParking.CurNagradaZa3Mesto = GMP->Money_Nagrada3;
}

void ManagerParking::write_start_labels() {
    // A stored best of 0 means the level has no best yet: "00:00" would read as an impossible
    // record beside the run's own time on the finish panel.
    const std::string best =
        ResultatLuchseTime > 0.0f ? parking_time_label(ResultatLuchseTime) : std::string("--:--");
    set_text(TextResulatTime, best);
    set_text(BestTimeFinish, best);
    set_text(TextTime1Mesto, parking_time_label(GMP->Time1_Mesto1));
    set_text(TextTime2Mesto, parking_time_label(GMP->Time1_Mesto2));
    set_text(TextTime3Mesto, parking_time_label(GMP->Time1_Mesto3));
}

// The order of the steps decides the outcome: the fence penalty, the clock, the two ways to lose,
// then the finish. Both losses clear the finish flag, so a truck that stops in the bay in the same
// frame as its second fence touch or the end of its time has lost.
void ManagerParking::update() {
    if (flags::ManagerParking.OgradaZadetoPodskazka) {
        // Added before the limits are tested, so the penalty counts in this frame. Lowering the
        // flag below makes one touch cost one penalty.
        TimeLVparking += static_cast<float>(kFencePenaltySeconds);
        start_sequence(fence_hint());
        flags::ManagerParking.OgradaZadetoPodskazka = false;
    }
    const GAME_MANAGER_PARKING* level = record();
    if (!level) return;  // the scene is on its way back to the menu

    // Either end stops the clock, so TimeLVparking no longer grows with the frames and the finish
    // display can judge the place by it.
    const bool run_over = flags::ManagerParking.FINISH_PARKING_MANAGER ||
                          flags::ManagerParking.GAME_OVER_PARKING_MANAGER;
    if (flags::ManagerParking.StartParking_On && !run_over) {
        TimeLVparking += static_cast<float>(engine().time().delta());
        if (engine().time().frame % kLabelPeriod == 0) refresh_running_labels();
    }

    // Tested in every update and not just once: the finish sensor can raise its flag again while a
    // lost truck stands in the bay, and this clears it again. The time test below does the same.
    if (flags::ManagerParking.OgradaZadeto >= 2) {
        flags::ManagerParking.FINISH_PARKING_MANAGER = false;
        lose_run(LossReason::SecondFenceTouch);
    }
    // Reaching the limit is already a loss: with a no-prize time of 90 s, a clock at 90 loses and
    // one at 89.9 goes on.
    if (TimeLVparking >= level->Time1_Mesto4NoNagrada) {
        flags::ManagerParking.FINISH_PARKING_MANAGER = false;
        lose_run(LossReason::OutOfTime);
    } else if (flags::ManagerParking.FINISH_PARKING_MANAGER) {
        apply_finish_display();
        // A finished run must not go on to the game-over block below.
        return;
    }
    if (flags::ManagerParking.GAME_OVER_PARKING_MANAGER) {
        // This block runs in every frame of a lost run; GameOvaScreen lets the sequence start only
        // once, while the brake below is set anew each time.
        if (!GameOvaScreen) {
            start_sequence(game_over());
            show(MusicPlayerRadio, false);
            GameOvaScreen = true;
        }
        if (CarController* car = truck()) car->brake_input = kGameOverBrake;
    }
}

// The run is lost; the game-over panel tells the first cause (the second fence touch's penalty
// can carry the clock past the no-prize time in the same frame: the fence ended the run).
void ManagerParking::lose_run(LossReason why) {
    // Has to be tested before the flag is raised below, or no reason would be stored.
    if (!flags::ManagerParking.GAME_OVER_PARKING_MANAGER)
        flags::GAME_PAUSE_zv.GameOverReason = static_cast<int>(why);
    flags::ManagerParking.GAME_OVER_PARKING_MANAGER = true;
}

// Every 20th frame: the formatted time may lag the timer by up to 19 frames, and the finish
// panel shows the value of the last refresh before the finish.
void ManagerParking::refresh_running_labels() {
    // Follows record() without a test, because update() calls this only after its own check.
    const GAME_MANAGER_PARKING& level = *record();
    const float t = TimeLVparking;
    // The minutes start again after an hour: 125.7 s gives 2 and 5, and 3725 s gives 2 and 5 as
    // well.
    minutes = static_cast<int>(t / 60.0f) % 60;
    seconds = static_cast<int>(t) % 60;
    const std::string time = parking_time_label(t);
    set_text(TextTimeLevel, time);
    set_text(EndTimeResultatFinish, time);
    // With place times of 30, 45 and 60 s, a clock at 30 still shows first place, 45 second and 50
    // third. At exactly 60 the test below replaces third place with no prize.
    int medal = kThirdPlace;
    if (t <= level.Time1_Mesto1)
        medal = kFirstPlace;
    else if (t <= level.Time1_Mesto2)
        medal = kSecondPlace;
    if (t >= level.Time1_Mesto3) {
        medal = kNoPrize;
        // The time stays past the third place from here on, so the sound and the colour change are
        // limited to the first refresh that sees it.
        if (!PlaySoundRaz) {
            PlaySoundRaz = true;
            if (TimeOff) TimeOff->play();
            if (TextTimeLevel) TextTimeLevel->color = kTimeOutRed;
        }
    }
    show_sprite(StatusMestoMedal, MedalSprite, medal);
}

// --- the finish display, every frame while the run is finished ----------------------------------

void ManagerParking::apply_finish_display() {
    // Called again in every frame of a finished run, so each step here must be harmless to repeat;
    // the music, which is not, is guarded in show_place().
    show(ParkingFinish, true);
    show(ParkingGameOver, false);
    show(GameButtonsPanel, false);
    if (CarController* car = truck()) {
        car->control_enabled = false;
        car->engine_running = false;
        car->brake_input = kFinishBrake;
    }
    show(MusicPlayerRadio, false);

    // With place times of 30, 45 and 60 s, 28 s without a fence touch is first place. The same 28
    // s with one touch fails the first test, passes the second and becomes second place; 50 s is
    // third.
    const GAME_MANAGER_PARKING& level = *record();
    const float t = TimeLVparking;
    // A fence touch turns a first-place time into a second place (and the result stored says so).
    if (t <= level.Time1_Mesto1 && flags::ManagerParking.OgradaZadeto <= 0) {
        show_place(kFirstPlace, TextCurrentnagradaMoney, flags::ManagerParking.CurNagradaZa1Mesto);
        show(ButtonOkExitMenu, true);
        show(ButtonExitRestart, false);
    } else if (t <= level.Time1_Mesto2) {
        show_place(kSecondPlace, TextCurrentnagradaMoney, flags::ManagerParking.CurNagradaZa2Mesto);
        show(ButtonOkExitMenu, false);
        show(ButtonExitRestart, false);
        show(buttonNextLevel, true);
    } else {
        show_place(kThirdPlace, TextCurrentnagradaMoney, flags::ManagerParking.CurNagradaZa3Mesto);
        show(ButtonOkExitMenu, false);
        show(ButtonExitRestart, false);
        show(buttonNextLevel, true);
    }
    // Must stay after the place branches. A time of 60 s or more in that example has just been
    // shown as third place, and this replaces its message, medal, reward and buttons.
    if (t >= level.Time1_Mesto3) {
        show_only(TextFinishMesto, kNoPrize);
        show_sprite(ImageMedalNagrada, MedalSprite, kNoPrize);
        show(ButtonOkExitMenu, false);
        show(ButtonExitRestart, true);
        set_text(TextCurrentnagradaMoney, "0");
        show(buttonNextLevel, false);
    }
}

void ManagerParking::show_place(int place, UiLabel* reward_label, int reward) {
    show_only(TextFinishMesto, place);
    show_sprite(ImageMedalNagrada, MedalSprite, place);
    // Swaps the run's music for the finish music on the first call only; the texts and the medal
    // are set on each call.
    if (!PlaySoundRaz3) {
        PlaySoundRaz3 = true;
        if (MusicFinish) MusicFinish->play();
        if (MusicParking) MusicParking->stop();
    }
    set_text(reward_label, std::to_string(reward));
}

// --- the buttons -----------------------------------------------------------------------------------

void ManagerParking::CloseStartMenuParking() {
    // One countdown per run: a second tap while it runs would start a second one.
    if (counting_down_ || flags::ManagerParking.StartParking_On) return;
    // Raised before the sequence starts and lowered at its end, so a tap at any moment of the
    // countdown is ignored.
    counting_down_ = true;
    show(StartParkingMenuUslovieZadania, true);
    show(GameButtonsPanel, true);
    start_sequence(countdown());
}

void ManagerParking::NEXT_LEVEL_PARKING() {
    if (!begin_leaving()) return;
    show(LoadingScreen, true);
    play_click();
    // Recorded before the next level is looked up, so the result is kept whichever way the player
    // leaves. A run that did not finish records nothing.
    if (flags::ManagerParking.FINISH_PARKING_MANAGER) record_result();
    const GAME_MANAGER_PARKING* level = record();
    const std::string next = level ? level->namelevel : std::string();
    // The next level must exist in this build; otherwise the player goes to the menu, with the
    // result already stored.
    if (!engine().scenes().can_load(next)) {
        engine().log().write("ManagerParking: the next parking level '" + next +
                             "' is not in this build; back to the menu");
        start_sequence(exit_to(kMenuScene));
        return;
    }
    flags::ManagerParking.PARKING_MODE_GAME = true;
    // next_level() loads the parking scene, not the level by its own name, so the choice is
    // carried in this flag.
    flags::SELECT_LEVEL_PARKING2.name_level_parking = next;
    start_sequence(next_level());
}

// The exit for a finished run: unlike ExitToMenu() it records the result, and does so before the
// sequence starts to wait.
void ManagerParking::FINISH_ExitToMenu() {
    if (!begin_leaving()) return;
    play_click();
    show(LoadingScreen, true);
    if (flags::ManagerParking.FINISH_PARKING_MANAGER) record_result();
    start_sequence(exit_to(kMenuScene));
}

// Leaves without recording anything, whatever state the run is in.
void ManagerParking::ExitToMenu() {
    if (!begin_leaving()) return;
    play_click();
    show(LoadingScreen, true);
    start_sequence(exit_to(kMenuScene));
}

// Nothing of the run is stored; start() resets its flags once the scene has been loaded again.
void ManagerParking::RestartLevel() {
    if (!begin_leaving()) return;
    play_click();
    show(LoadingScreen, true);
    start_sequence(restart());
}

void ManagerParking::RestartLevelADS() {
    if (!begin_leaving()) return;
    // Counts from the stored value, so the count carries on over reloads and sessions. The new
    // value reaches the store only in restart_with_advert(), just before the reload.
    flags::ManagerParking.ADS = key::ADS.read(engine().prefs(), flags::ManagerParking.ADS) + 1;
    play_click();
    show(LoadingScreen, true);
    start_sequence(restart_with_advert());
}

// One way out per visit: a second tap before the loading screen covers the buttons (or two in one
// frame) would otherwise record and pay a result twice, or race two scene loads.
bool ManagerParking::begin_leaving() {
    // True for the first caller alone. A button handler must ask before it does anything else and
    // return on false.
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

void ManagerParking::play_click() {
    if (ClickButtonType1) ClickButtonType1->play();
}

// --- timed sequences -------------------------------------------------------------------------------

Sequence ManagerParking::countdown() {
    // Resumes on the next frame; the start panel stays up until then.
    co_await wait_game(0.0);
    show(StartParkingMenuUslovieZadania, false);
    show(textStart123, true);
    co_await wait_game(kCountdownFirstWait);
    set_text(textStart123, "3");
    co_await wait_game(kCountdownStep);
    set_text(textStart123, "2");
    co_await wait_game(kCountdownStep);
    set_text(textStart123, "1");
    co_await wait_game(kCountdownStep);
    set_text(textStart123, "GO!");
    co_await wait_game(kCountdownGo);
    // The truck and the clock are released in the same step, so no time is charged while the
    // player cannot drive.
    if (CarController* car = truck()) car->control_enabled = true;
    flags::ManagerParking.StartParking_On = true;
    show(textStart123, false);
    // StartParking_On is already set by now, so the start button stays blocked with no gap between
    // the two guards.
    counting_down_ = false;
}

Sequence ManagerParking::fence_hint() {
    co_await wait_game(0.0);
    flags::ManagerParking.OgradaZadetoPodskazka = false;
    show(PodskazkaZadetoOgrazhdenie, true);
    // Read after the wait, so the icons show the count as it stands now: one touch lights the
    // first icon, two light the first and second. Other counts leave them as they are.
    if (flags::ManagerParking.OgradaZadeto == 2) {
        show(ConusIcon1, true);
        show(ConusIcon2, true);
        show(ConusIcon3, false);
    } else if (flags::ManagerParking.OgradaZadeto == 1) {
        show(ConusIcon1, true);
        show(ConusIcon2, false);
        show(ConusIcon3, false);
    }
    co_await wait_game(kHintSeconds);
    show(PodskazkaZadetoOgrazhdenie, false);
}

Sequence ManagerParking::game_over() {
    co_await wait_game(0.0);
    // Control goes at once, but the engine keeps running until the panel appears.
    if (CarController* car = truck()) car->control_enabled = false;
    co_await wait_game(kGameOverPanelWait);
    show(ParkingGameOver, true);
    // The finish panel may already be up if the run was lost after a finish had been shown.
    show(ParkingFinish, false);
    show(GameButtonsPanel, false);
    if (!PlaySoundRaz2) {
        PlaySoundRaz2 = true;
        if (CarController* car = truck()) car->engine_running = false;
        if (MusicParking) MusicParking->stop();
        if (MusicGameOver) MusicGameOver->play();
    }
}

Sequence ManagerParking::next_level() {
    co_await wait_real(0.0);
    co_await wait_real(kNextLevelAdvertWait);
    auto* ads = engine().find_system<AdNetwork>();
    // Shown only if one is ready, so the way to the next level does not wait for an advert to
    // load.
    if (ads && ads->is_interstitial_loaded()) ads->show_interstitial();
    co_await wait_real(kNextLevelWait);
    co_await wait_real(kNextLevelLastWait);
    // Set on the two ways out that load a scene by name; the restarts leave this key alone.
    key::STARTSCREENSS.write(engine().prefs(), 0);
    engine().prefs().save();
    engine().scenes().load(kParkingScene);
}

// The name is taken by value because the sequence goes on after the caller has returned, and a
// reference could outlive its text.
Sequence ManagerParking::exit_to(std::string scene) {
    co_await wait_real(0.0);
    // Needed for the exit from find_truck_and_record(), which does not show the loading screen
    // itself.
    show(LoadingScreen, true);
    co_await wait_real(kExitWait);
    key::STARTSCREENSS.write(engine().prefs(), 0);
    engine().prefs().save();
    engine().scenes().load(scene);
}

Sequence ManagerParking::restart() {
    co_await wait_game(0.0);
    show(LoadingScreen, true);
    co_await wait_real(kRestartWait);
    // Loads the present scene again; the level's name in the flags is untouched, so the same level
    // comes back.
    engine().scenes().reload();
}

Sequence ManagerParking::restart_with_advert() {
    co_await wait_game(0.0);
    show(LoadingScreen, true);
    co_await wait_game(kAdvertRestartWait);
    auto* ads = engine().find_system<AdNetwork>();
    // A stored count of 2 was raised to 3 by the button, so this restart is due an advert; counts
    // of 1 and 2 pass by.
    if (flags::ManagerParking.ADS == kAdvertEvery && ads && ads->is_interstitial_loaded())
        ads->show_interstitial();
    co_await wait_real(kRestartWait);
    // A count of 3 goes back to 0 whether or not an advert was ready, so the next one is due three
    // restarts later.
    if (flags::ManagerParking.ADS > kAdvertEvery - 1) flags::ManagerParking.ADS = 0;
    key::ADS.write(engine().prefs(), flags::ManagerParking.ADS);
    engine().prefs().save();
    engine().scenes().reload();
}

// --- helpers ------------------------------------------------------------------------------------

CarController* ManagerParking::truck() const { return truck_.get() ? CAR_PLAYER : nullptr; }

// Gives the record only while its object still exists, and null before start() has found it.
const GAME_MANAGER_PARKING* ManagerParking::record() const { return record_.get() ? GMP : nullptr; }

void ManagerParking::bind(TypeRegistry& registry) {
    using T = ManagerParking;
    // The quoted names are what scene fields and buttons refer to, so they must stay when a member
    // is renamed. Static fields point straight into flags::ManagerParking, so a value set through
    // them is shared and stays after the scene is gone.
    registry.add<T>("ManagerParking")
        .field("StartParkingMenuUslovieZadania", &T::StartParkingMenuUslovieZadania)
        .field("GameButtonsPanel", &T::GameButtonsPanel)
        .field("ParkingFinish", &T::ParkingFinish)
        .field("ParkingGameOver", &T::ParkingGameOver)
        .field("LoadingScreen", &T::LoadingScreen)
        .field("textStart123", &T::textStart123)
        .field("TextTimeLevel", &T::TextTimeLevel)
        .field("EndTimeResultatFinish", &T::EndTimeResultatFinish)
        .field("TextResulatTime", &T::TextResulatTime)
        .field("BestTimeFinish", &T::BestTimeFinish)
        .field("TextTime1Mesto", &T::TextTime1Mesto)
        .field("TextTime2Mesto", &T::TextTime2Mesto)
        .field("TextTime3Mesto", &T::TextTime3Mesto)
        .field("TextNagradaZa1Mesto", &T::TextNagradaZa1Mesto)
        .field("TextNagradaZa2Mesto", &T::TextNagradaZa2Mesto)
        .field("TextNagradaZa3Mesto", &T::TextNagradaZa3Mesto)
        .field("TextCurrentnagradaMoney", &T::TextCurrentnagradaMoney)
        .field("StatusMestoMedal", &T::StatusMestoMedal)
        .field("ImageMedalNagrada", &T::ImageMedalNagrada)
        .field("MedalSprite", &T::MedalSprite)
        .field("TextFinishMesto", &T::TextFinishMesto)
        .field("PodskazkaZadetoOgrazhdenie", &T::PodskazkaZadetoOgrazhdenie)
        .field("ConusIcon1", &T::ConusIcon1)
        .field("ConusIcon2", &T::ConusIcon2)
        .field("ConusIcon3", &T::ConusIcon3)
        .field("ButtonOkExitMenu", &T::ButtonOkExitMenu)
        .field("ButtonExitRestart", &T::ButtonExitRestart)
        .field("buttonNextLevel", &T::buttonNextLevel)
        .field("MusicPlayerRadio", &T::MusicPlayerRadio)
        .field("ClickButtonType1", &T::ClickButtonType1)
        .field("MusicParking", &T::MusicParking)
        .field("MusicFinish", &T::MusicFinish)
        .field("MusicGameOver", &T::MusicGameOver)
        .field("TimeOff", &T::TimeOff)
        .field("CAR_PLAYER", &T::CAR_PLAYER)
        .field("GMP", &T::GMP)
        .field("TimeLVparking", &T::TimeLVparking)
        .field("MoneyAll", &T::MoneyAll)
        .field("ResultatLuchseTime", &T::ResultatLuchseTime)
        .field("OpenMestoParking", &T::OpenMestoParking)
        .field("NextIdLevel", &T::NextIdLevel)
        .field("GameOvaScreen", &T::GameOvaScreen)
        .field("PlaySoundRaz", &T::PlaySoundRaz)
        .field("PlaySoundRaz2", &T::PlaySoundRaz2)
        .field("PlaySoundRaz3", &T::PlaySoundRaz3)
        .field("seconds", &T::seconds)
        .field("minutes", &T::minutes)
        .field("seconds1", &T::seconds1)
        .field("minutes1", &T::minutes1)
        .field("seconds2", &T::seconds2)
        .field("minutes2", &T::minutes2)
        .field("seconds3", &T::seconds3)
        .field("minutes3", &T::minutes3)
        .field("secondsT", &T::secondsT)
        .field("minutesT", &T::minutesT)
        .static_field("PARKING_MODE_GAME", &flags::ManagerParking.PARKING_MODE_GAME)
        .static_field("FINISH_PARKING_MANAGER", &flags::ManagerParking.FINISH_PARKING_MANAGER)
        .static_field("GAME_OVER_PARKING_MANAGER", &flags::ManagerParking.GAME_OVER_PARKING_MANAGER)
        .static_field("StartParking_On", &flags::ManagerParking.StartParking_On)
        .static_field("OgradaZadeto", &flags::ManagerParking.OgradaZadeto)
        .static_field("OgradaZadetoPodskazka", &flags::ManagerParking.OgradaZadetoPodskazka)
        .static_field("IDlevelParking", &flags::ManagerParking.IDlevelParking)
        .static_field("TimeParking_mesto1", &flags::ManagerParking.TimeParking_mesto1)
        .static_field("TimeParking_mesto2", &flags::ManagerParking.TimeParking_mesto2)
        .static_field("TimeParking_mesto3", &flags::ManagerParking.TimeParking_mesto3)
        .static_field("TimeParking_mesto_NoNagrada",
                      &flags::ManagerParking.TimeParking_mesto_NoNagrada)
        .static_field("CurNagradaZa1Mesto", &flags::ManagerParking.CurNagradaZa1Mesto)
        .static_field("CurNagradaZa2Mesto", &flags::ManagerParking.CurNagradaZa2Mesto)
        .static_field("CurNagradaZa3Mesto", &flags::ManagerParking.CurNagradaZa3Mesto)
        .static_field("ADS", &flags::ManagerParking.ADS)
        .static_field("CurrentNagradaZaParkovku", &flags::ManagerParking.CurrentNagradaZaParkovku)
        .op("CloseStartMenuParking", &T::CloseStartMenuParking)
        .op("NEXT_LEVEL_PARKING", &T::NEXT_LEVEL_PARKING)
        .op("FINISH_ExitToMenu", &T::FINISH_ExitToMenu)
        .op("ExitToMenu", &T::ExitToMenu)
        .op("RestartLevel", &T::RestartLevel)
        .op("RestartLevelADS", &T::RestartLevelADS);
}

}  // namespace zv
