#pragma once

// Tells the player how a run ended, on the panels the level controller shows. It sits on the root
// of the level's interface (CANVAS_GAME), beside GAME_PAUSE_zv, whose language it writes in.
//
// Finish: the reward counts up from 0 to what the finish panel's button pays (the level's
// Money_Level_current; the count pays nothing), and the panel tells the time the run took (game
// time from the scene's start to the finish, pauses left out) and the state the load arrived in.
// A parking finish counts its reward label up the same way, to the place's reward the parking
// controller writes there.
// Loss: the game-over panel (and the parking one) says why, from the reason the sensor or the
// parking controller gave when it ended the run. A delivery run's end also plays a short sound.
//
// Scene fields (all optional: what is unset is not shown):
//   RewardLabel          UiLabel: the reward as it counts, in the coin form ("$ 650")
//   TimeLabel            UiLabel: the run's time, minutes and seconds ("03:25")
//   LoadLabel            UiLabel: the load's state at the finish
//   LoadRow              object: the load's line of the report, hidden in a level without a load
//   ReasonLabel          UiLabel: why the run was lost, on the game-over panel
//   ParkingReasonLabel   UiLabel: the same on the parking game-over panel
//   ParkingRewardLabel   UiLabel: the parking finish panel's reward, counted up to its value
//   CountSeconds         float: real seconds the count takes
//   FinishClip, GameOverClip   one-shot sounds at the end of a delivery run ("" none)

#include <string>

#include "delivery/load_watch.h"
#include "engine/component.h"

namespace zv {

class GAME_PAUSE_zv;
class UiLabel;

class OutcomeReport : public Component {
  public:
    static void bind(TypeRegistry& registry);

    Ref<UiLabel> RewardLabel;
    Ref<UiLabel> TimeLabel;
    Ref<UiLabel> LoadLabel;
    ObjectHandle LoadRow;
    Ref<UiLabel> ReasonLabel;
    Ref<UiLabel> ParkingReasonLabel;
    Ref<UiLabel> ParkingRewardLabel;
    float CountSeconds = 1.5f;
    std::string FinishClip;
    std::string GameOverClip;

    void start() override;
    void update() override;

    // What the report holds, for tests and the console.
    float run_seconds() const { return run_time_; }
    int shown_reward() const { return shown_reward_; }
    const LoadWatch& load() const { return load_; }

  private:
    void on_finish();
    void count_reward();
    void count_parking_reward();
    int counted_share(int reward);
    void on_loss();
    void tell_reason(UiLabel* label);
    void play(const std::string& clip);
    int language() const;

    LoadWatch load_;
    double run_time_ = 0.0;
    double counted_ = 0.0;  // real seconds the count has run
    int shown_reward_ = 0;
    bool finished_ = false;
    bool lost_ = false;
    bool parking_lost_ = false;
    bool parking_finished_ = false;
};

}  // namespace zv
