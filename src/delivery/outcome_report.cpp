#include "delivery/outcome_report.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "delivery/game_pause_zv.h"
#include "delivery/level_texts.h"
#include "delivery/load_gauge.h"
#include "engine/audio_model.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/ui_label.h"
#include "menu/menu_texts.h"
#include "menu/menu_ui.h"
#include "parking/time_label.h"
#include "state/loss_reason.h"
#include "state/scene_object_names.h"

namespace zv {

namespace {

// Frames between two measures of the load while driving.
constexpr std::uint64_t kLoadPeriod = 10;

const char* text_at(const LevelTexts::Column& column, std::size_t slot) {
    return slot < column.size() ? column[slot].data() : "";
}

}  // namespace

void OutcomeReport::start() {
    load_.find(engine());
    load_.measure();
    set_shown(LoadRow, load_.has_load());
}

int OutcomeReport::language() const {
    const auto* controller = object().get_component<GAME_PAUSE_zv>();
    return controller ? controller->Perevod_game : 0;
}

void OutcomeReport::update() {
    const bool lost = flags::GAME_PAUSE_zv.game_over == 1;
    const bool finished = !lost && flags::Finish.Finish_level == 1;
    const bool parking = flags::ManagerParking.PARKING_MODE_GAME;

    if (!lost && !finished) {
        run_time_ += engine().time().delta();
        if (engine().time().frame % kLoadPeriod == 0) load_.measure();
    }
    if (finished && !finished_) on_finish();
    finished_ = finished;
    if (finished) count_reward();

    if (lost && !lost_) on_loss();
    lost_ = lost;
    if (parking && flags::ManagerParking.GAME_OVER_PARKING_MANAGER && !parking_lost_)
        tell_reason(ParkingReasonLabel);
    parking_lost_ = flags::ManagerParking.GAME_OVER_PARKING_MANAGER;

    const bool parked = parking && flags::ManagerParking.FINISH_PARKING_MANAGER;
    if (parked && !parking_finished_) counted_ = 0.0;
    parking_finished_ = parked;
    if (parked) count_parking_reward();
}

// The moment the truck stands in the finish: the time and the load as they are now.
void OutcomeReport::on_finish() {
    load_.measure();
    const LevelTexts* texts = LevelTexts::for_language(language());
    set_text(TimeLabel, parking_time_label(static_cast<float>(run_time_)));
    set_shown(LoadRow, load_.has_load());
    if (LoadLabel && texts) {
        const LoadWatch::State state = load_.state();
        LoadLabel->text = text_at(texts->LoadStates, static_cast<std::size_t>(state));
        LoadLabel->color = LoadGauge::colour_of(state);
    }
    counted_ = 0.0;
    shown_reward_ = 0;
    set_text(RewardLabel, money_text(0));
    if (!flags::ManagerParking.PARKING_MODE_GAME) play(FinishClip);
}

// The share of `reward` the count has reached: eased out, so the last coins come slowly, and
// exactly the reward once the count is over.
int OutcomeReport::counted_share(int reward) {
    counted_ += engine().time().unscaled_delta();
    const double t = CountSeconds > 0.0f ? std::clamp(counted_ / CountSeconds, 0.0, 1.0) : 1.0;
    const double eased = 1.0 - (1.0 - t) * (1.0 - t) * (1.0 - t);
    return t >= 1.0 ? reward : static_cast<int>(std::floor(reward * eased));
}

// Ends on exactly what the finish panel's button pays.
void OutcomeReport::count_reward() {
    const int shown = counted_share(flags::LEVEL_MANAGER_ZMK1.Money_Level_current);
    if (shown == shown_reward_) return;
    shown_reward_ = shown;
    set_text(RewardLabel, money_text(shown));
}

// The parking controller writes the place's reward into its label every frame of the finish, as
// a plain number; this runs after it and shows the count instead, ending on that number.
void OutcomeReport::count_parking_reward() {
    if (!ParkingRewardLabel) return;
    int reward = 0;
    try {
        reward = std::stoi(ParkingRewardLabel->text);
    } catch (const std::exception&) {
        return;  // not a number: leave the label as it was written
    }
    ParkingRewardLabel->text = std::to_string(counted_share(reward));
}

void OutcomeReport::on_loss() {
    tell_reason(ReasonLabel);
    if (!flags::ManagerParking.PARKING_MODE_GAME) play(GameOverClip);
}

// Without a reason the panel's own line about the loss stands alone.
void OutcomeReport::tell_reason(UiLabel* label) {
    if (!label) return;
    const LevelTexts* texts = LevelTexts::for_language(language());
    if (!texts) return;
    const auto why = static_cast<std::size_t>(loss_reason());
    label->text = text_at(texts->GameOverReasons, why);
    set_shown(&label->object(), !label->text.empty());
}

void OutcomeReport::play(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* audio = engine().find_system<AudioModel>()) {
        Object* truck = engine().scene().find(object_name::Kamaz);
        audio->play_clip_at_point(clip, truck ? truck->position() : Vec3(0.0f));
    }
}

void OutcomeReport::bind(TypeRegistry& registry) {
    registry.add<OutcomeReport>("OutcomeReport")
        .field("RewardLabel", &OutcomeReport::RewardLabel)
        .field("TimeLabel", &OutcomeReport::TimeLabel)
        .field("LoadLabel", &OutcomeReport::LoadLabel)
        .field("LoadRow", &OutcomeReport::LoadRow)
        .field("ReasonLabel", &OutcomeReport::ReasonLabel)
        .field("ParkingReasonLabel", &OutcomeReport::ParkingReasonLabel)
        .field("ParkingRewardLabel", &OutcomeReport::ParkingRewardLabel)
        .field("CountSeconds", &OutcomeReport::CountSeconds)
        .field("FinishClip", &OutcomeReport::FinishClip)
        .field("GameOverClip", &OutcomeReport::GameOverClip);
}

}  // namespace zv
