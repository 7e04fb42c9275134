#include "platform/local_ad_network.h"

#include <algorithm>

#include "engine/ui_button.h"
#include "engine/ui_canvas.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_rect.h"
#include "platform/ad_card.h"

namespace zv {

namespace {

// Real-time comparisons add frame times; this keeps a 2 s wait at 60 fps from slipping a frame.
constexpr double kEpsilon = 1e-9;

UiRect* place(Object& o, Vec2 anchor_min, Vec2 anchor_max, Vec2 position, Vec2 size, Vec2 pivot = Vec2(0.5f)) {
    auto* rect = o.add_component<UiRect>();
    rect->anchor_min = anchor_min;
    rect->anchor_max = anchor_max;
    rect->anchored_position = position;
    rect->size = size;
    rect->pivot = pivot;
    return rect;
}

UiLabel* label(Object& o, const std::string& text, int font_size, Color color = Color(1.0f)) {
    auto* l = o.add_component<UiLabel>();
    l->text = text;
    l->font_size = font_size;
    l->color = color;
    return l;
}

}  // namespace

bool LocalAdNetwork::valid_app_key(std::string_view key) {
    return key.size() == kAppKeyLength &&
           std::all_of(key.begin(), key.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

void LocalAdNetwork::initialize(const std::string& app_key, bool consent) {
    consent_ = consent;
    if (!valid_app_key(app_key)) {
        initialized_ = false;
        key_rejected_ = true;
        requested_ = false;
        // Once per run, and never the key itself: it is a secret of the build.
        if (!rejection_logged_)
            engine_.log().write("ads: the application key is not 48 lower-case hexadecimal characters; adverts are off");
        rejection_logged_ = true;
        return;
    }
    key_rejected_ = false;
    initialized_ = true;
}

void LocalAdNetwork::cache_interstitial() {
    // An earlier request keeps its time: asking again does not push the advert back.
    if (!initialized_ || requested_) return;
    requested_ = true;
    ready_at_ = now() + kLoadSeconds;
}

bool LocalAdNetwork::is_interstitial_loaded() const {
    if (key_rejected_) return false;
    switch (availability_) {
        case Availability::ForcedLoaded: return true;
        case Availability::ForcedNone: return false;
        case Availability::Natural: break;
    }
    return initialized_ && requested_ && !showing_ && now() + kEpsilon >= ready_at_;
}

bool LocalAdNetwork::show_interstitial() {
    if (!is_interstitial_loaded()) return false;
    requested_ = false;
    ++shown_;
    if (Object* old = card_.get()) engine_.destroy(old);  // a forced show over a card still up
    showing_ = true;
    shown_at_ = now();
    card_ = build_card();
    cache_interstitial();  // the next one loads while this one shows
    return true;
}

double LocalAdNetwork::seconds_until_closable() const {
    if (!showing_) return 0.0;
    return std::max(0.0, shown_at_ + kClosableAfterSeconds - now() - kEpsilon);
}

void LocalAdNetwork::close_interstitial() {
    if (!showing_ || seconds_until_closable() > 0.0) return;
    showing_ = false;
    if (Object* card = card_.get()) engine_.destroy(card);
    card_ = nullptr;
}

void LocalAdNetwork::begin_frame(Engine&) {
    // The scene under the card was replaced: the advert stays until the player closes it.
    if (showing_ && !card_) card_ = build_card();
}

Object* LocalAdNetwork::build_card() {
    Scene& scene = engine_.scene();
    Object* root = scene.create_object(kCardName);
    root->add_component<UiCanvas>()->sort_order = kCardSortOrder;
    root->add_component<AdCard>()->network = this;

    // The backdrop covers the whole screen and takes every tap, so nothing underneath reacts.
    Object* backdrop = scene.create_object("AdBackdrop", root);
    place(*backdrop, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
    backdrop->add_component<UiImage>()->tint = Color(0.04f, 0.06f, 0.10f, 0.97f);

    Object* title = scene.create_object("AdTitle", root);
    place(*title, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -190.0f), Vec2(1400.0f, 160.0f));
    label(*title, "ZORVANT", 120, Color(1.0f, 0.78f, 0.25f, 1.0f));

    struct Mode {
        const char* name;
        const char* text;
        Color tint;
    };
    const Mode modes[] = {
        {"AdModeParking", "Parking", Color(0.16f, 0.42f, 0.78f, 1.0f)},
        {"AdModeFreeRide", "Free ride", Color(0.20f, 0.58f, 0.30f, 1.0f)},
        {"AdModeMountain", "Mountain", Color(0.62f, 0.36f, 0.18f, 1.0f)},
    };
    for (int i = 0; i < 3; ++i) {
        Object* tile = scene.create_object(modes[i].name, root);
        place(*tile, Vec2(0.5f), Vec2(0.5f), Vec2(-560.0f + 560.0f * static_cast<float>(i), -60.0f), Vec2(500.0f, 420.0f));
        tile->add_component<UiImage>()->tint = modes[i].tint;
        Object* text = scene.create_object(std::string(modes[i].name) + "Label", tile);
        place(*text, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(-40.0f));
        label(*text, modes[i].text, 72);
    }

    Object* close = scene.create_object(kCloseButtonName, root);
    place(*close, Vec2(1.0f), Vec2(1.0f), Vec2(-40.0f), Vec2(130.0f), Vec2(1.0f));
    close->add_component<UiImage>()->tint = Color(1.0f, 1.0f, 1.0f, 0.25f);
    auto* button = close->add_component<UiButton>();
    button->interactable = false;  // the card's update opens it when the time has passed
    OpBinding binding;
    binding.target = root;
    binding.component = "AdCard";
    binding.op = "Close";
    button->on_click.push_back(binding);
    Object* close_label = scene.create_object("AdCloseLabel", close);
    place(*close_label, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
    label(*close_label, std::to_string(static_cast<int>(kClosableAfterSeconds)), 64);
    return root;
}

}  // namespace zv
