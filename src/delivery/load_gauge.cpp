/*
 * Turns the load's slip into a bar, a colour and a word on the driving screen. start() finds the
 * load and takes the first measure, which fixes where the load sits; update() then measures and
 * redraws every tenth frame until the run ends.
 */
#include "delivery/load_gauge.h"

#include "delivery/game_pause_zv.h"
#include "delivery/level_texts.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"

namespace zv {

Color LoadGauge::colour_of(LoadWatch::State state) {
    switch (state) {
        case LoadWatch::kIntact:
            return {0.45f, 0.85f, 0.45f, 1.0f};
        case LoadWatch::kShifted:
            return {1.0f, 0.78f, 0.25f, 1.0f};
        // Takes kNearlyLost and gives every path a return value.
        default:
            return {1.0f, 0.38f, 0.30f, 1.0f};
    }
}

void LoadGauge::start() {
    load_.find(engine());
    if (Gauge) Gauge->set_active(load_.has_load());
    // Must follow find(), which clears the seated distance that this measure sets.
    load_.measure();
    show_state();
}

void LoadGauge::update() {
    if (engine().time().frame % kPeriod != 0 || !load_.has_load()) return;
    // After a loss or a finish the gauge keeps what it last showed.
    if (flags::GAME_PAUSE_zv.game_over == 1 || flags::Finish.Finish_level == 1) return;
    load_.measure();
    show_state();
}

void LoadGauge::show_state() {
    const LoadWatch::State state = load_.state();
    const Color colour = colour_of(state);
    if (Fill) {
        // Seated at 2 m with a limit of 3 m, a load at 2.5 m has slip 0.5: half a bar, state
        // shifted.
        Fill->fill_amount = 1.0f - load_.slip();
        // Keeps the bar's own alpha.
        Fill->tint = Color(colour.r, colour.g, colour.b, Fill->tint.a);
    }
    if (!StateLabel) return;
    const auto* controller = object().get_component<GAME_PAUSE_zv>();
    if (const LevelTexts* texts =
            LevelTexts::for_language(controller ? controller->Perevod_game : 0))
        if (static_cast<std::size_t>(state) < texts->LoadStates.size())
            StateLabel->text = std::string(texts->LoadStates[static_cast<std::size_t>(state)]);
    StateLabel->color = colour;
}

void LoadGauge::bind(TypeRegistry& registry) {
    registry.add<LoadGauge>("LoadGauge")
        .field("Gauge", &LoadGauge::Gauge)
        .field("Fill", &LoadGauge::Fill)
        .field("StateLabel", &LoadGauge::StateLabel);
}

}  // namespace zv
