/*
 * Drives an ad card's close button: update() locks it and shows a countdown while the network
 * reports time remaining, and Close() passes the request to the network or, without one, destroys
 * the card's object.
 */
#include "platform/ad_card.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/ui_button.h"
#include "engine/ui_label.h"
#include "platform/local_ad_network.h"

namespace zv {

void AdCard::Close() {
    if (network) {
        network->close_interstitial();
        return;
    }
    engine().destroy(&object());
}

void AdCard::update() {
    Object* button_object = object().find_descendant(LocalAdNetwork::kCloseButtonName);
    if (!button_object) return;
    double remaining = network ? network->seconds_until_closable() : 0.0;
    if (auto* button = button_object->get_component<UiButton>())
        button->interactable = remaining <= 0.0;
    // Rounding up means 0.2 seconds shows as 1, so a locked button does not read 0.
    if (auto* label = button_object->get_component_in_children<UiLabel>())
        label->text =
            remaining > 0.0 ? std::to_string(static_cast<int>(std::ceil(remaining))) : "X";
}

void AdCard::bind(TypeRegistry& registry) {
    registry.add<AdCard>("AdCard").op("Close", &AdCard::Close);
}

}  // namespace zv
