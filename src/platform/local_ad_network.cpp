/*
 * Runs an advert's life on the engine's real-time clock: a valid key switches the network on, a
 * cache request sets the time the advert is ready, showing it builds a card of interface objects
 * in the current scene, and closing it destroys that card. The flags requested_ and showing_ carry
 * the state between calls, and the card itself is held only by a handle, so begin_frame can tell
 * that a scene change took it and build it again. The usual order is initialize, cache, ask
 * whether one is loaded, show; a forced availability skips the first two, but not a rejected key.
 */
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

// Pieces pinned to an edge or corner pass a pivot equal to their anchor, so the position is the
// offset of that same edge or corner: the tag's (40, -40) sets its top left corner 40 units in
// from the screen's. The default pivot centres a piece on its anchor.
UiRect* place(Object& o, Vec2 anchor_min, Vec2 anchor_max, Vec2 position, Vec2 size,
              Vec2 pivot = Vec2(0.5f)) {
    auto* rect = o.add_component<UiRect>();
    rect->anchor_min = anchor_min;
    rect->anchor_max = anchor_max;
    rect->anchored_position = position;
    rect->size = size;
    rect->pivot = pivot;
    return rect;
}

// Returns the label so that the caller can still set its style or alignment, which are not
// parameters here.
UiLabel* label(Object& o, const std::string& text, int font_size, Color color = Color(1.0f)) {
    auto* l = o.add_component<UiLabel>();
    l->text = text;
    l->font_size = font_size;
    l->color = color;
    return l;
}

// The card's own words, in each language the game speaks.
struct AdTexts {
    struct Tile {
        const char* name;
        const char* line;
    };
    const char* tag;
    const char* title;
    const char* tagline;
    // Paired by index with tiles[] in build_card, which holds the pictures and colours: both must
    // stay in the order delivery, parking, free ride, or a text lands under the wrong icon.
    Tile tiles[3];
};

constexpr AdTexts kEnglish{
    "ADVERTISEMENT",
    "ZORVANT",
    "A heavy truck, real loads, four seasons of roads",
    {{"DELIVERY", "Bring the load to the finish without losing it"},
     {"PARKING", "Thirty bays to reach against the clock"},
     {"FREE RIDE", "Open country, and a road to the mountain top"}},
};

constexpr AdTexts kRussian{
    "РЕКЛАМА",
    "ЗОРВАНТ",
    "Тяжёлый грузовик, настоящие грузы, дороги четырёх сезонов",
    {{"ДОСТАВКА", "Довезите груз до финиша, не потеряв его"},
     {"ПАРКОВКА", "Тридцать стоянок на время"},
     {"СВОБОДА", "Открытая местность и дорога на вершину горы"}},
};

// English for any language the game does not speak.
const AdTexts& ad_texts(int language) { return language == 1 ? kRussian : kEnglish; }

}  // namespace

// The length must match exactly, so an empty key fails, and so does one with capital A to F.
bool LocalAdNetwork::valid_app_key(std::string_view key) {
    return key.size() == kAppKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// May be called again at each menu start. A good key leaves requested_ and ready_at_ alone, so an
// advert already loading or loaded is kept. A bad key drops the request, and after a later good
// key the game has to ask for a new one. The consent answer is stored in both cases.
void LocalAdNetwork::initialize(const std::string& app_key, bool consent) {
    consent_ = consent;
    if (!valid_app_key(app_key)) {
        initialized_ = false;
        key_rejected_ = true;
        requested_ = false;
        // Once per run, and never the key itself: it is a secret of the build.
        if (!rejection_logged_)
            engine_.log().write(
                "ads: the application key is not 48 lower-case hexadecimal characters; adverts are "
                "off");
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
    // A request made at real time 10.0 is ready at 12.0; nothing runs in between, as readiness is
    // worked out when asked.
    ready_at_ = now() + kLoadSeconds;
}

bool LocalAdNetwork::is_interstitial_loaded() const {
    // Tested before the forced states, so even ForcedLoaded shows nothing once a key was rejected.
    // ForcedLoaded does work before initialize() was called, as key_rejected_ starts false.
    if (key_rejected_) return false;
    switch (availability_) {
        case Availability::ForcedLoaded:
            return true;
        case Availability::ForcedNone:
            return false;
        case Availability::Natural:
            break;
    }
    // While a card is up the next advert may finish its wait, but it is not reported as loaded
    // until that card is closed.
    return initialized_ && requested_ && !showing_ && now() + kEpsilon >= ready_at_;
}

bool LocalAdNetwork::show_interstitial() {
    if (!is_interstitial_loaded()) return false;
    // Must be cleared before cache_interstitial() below, which returns early while a request
    // stands; the next advert would otherwise keep the old ready_at_ and count as loaded straight
    // after closing.
    requested_ = false;
    ++shown_;
    if (Object* old = card_.get()) engine_.destroy(old);  // a forced show over a card still up
    showing_ = true;
    shown_at_ = now();
    card_ = build_card();
    cache_interstitial();  // the next one loads while this one shows
    return true;
}

// Shown at 20.0 and asked at 21.5, this gives 1.5 s. Subtracting kEpsilon lets the result reach
// exactly 0 on the frame where the wait ends, despite rounding in the summed times. It is 0 as
// well when no card is up, so callers that need the difference check showing().
double LocalAdNetwork::seconds_until_closable() const {
    if (!showing_) return 0.0;
    return std::max(0.0, shown_at_ + kClosableAfterSeconds - now() - kEpsilon);
}

void LocalAdNetwork::close_interstitial() {
    if (!showing_ || seconds_until_closable() > 0.0) return;
    // This flag, not the lost handle, ends the advert: with showing_ still true, begin_frame would
    // build the card again.
    showing_ = false;
    if (Object* card = card_.get()) engine_.destroy(card);
    card_ = nullptr;
}

// A rebuilt card keeps shown_at_ and shown_, so the countdown goes on where it was and the show is
// not counted twice.
void LocalAdNetwork::begin_frame(Engine&) {
    // The scene under the card was replaced: the advert stays until the player closes it.
    if (showing_ && !card_) card_ = build_card();
}

// Builds the whole card in the current scene under one root, so destroying the root removes it. It
// changes no state of the network; the callers store the returned root in card_.
Object* LocalAdNetwork::build_card() {
    const AdTexts& t = ad_texts(language());
    Scene& scene = engine_.scene();
    Object* root = scene.create_object(kCardName);
    root->add_component<UiCanvas>()->sort_order = kCardSortOrder;
    root->add_component<AdCard>()->network = this;

    // The backdrop covers the whole screen, opaque, and takes every tap, so nothing underneath
    // shows or reacts.
    Object* backdrop = scene.create_object("AdBackdrop", root);
    place(*backdrop, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
    auto* wall = backdrop->add_component<UiImage>();
    wall->pictures = {"backdrop"};
    wall->tint = Color(0.11f, 0.14f, 0.22f, 1.0f);

    Object* tag = scene.create_object("AdTag", root);
    place(*tag, Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f), Vec2(40.0f, -40.0f), Vec2(480.0f, 56.0f),
          Vec2(0.0f, 1.0f));
    label(*tag, t.tag, 30, Color(0.74f, 0.79f, 0.88f, 1.0f))->alignment = "MiddleLeft";

    Object* title = scene.create_object("AdTitle", root);
    place(*title, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 300.0f), Vec2(1200.0f, 170.0f));
    label(*title, t.title, 140, Color(1.0f))->style = "logo";
    Object* tagline = scene.create_object("AdTagline", root);
    place(*tagline, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, 175.0f), Vec2(1500.0f, 70.0f));
    label(*tagline, t.tagline, 42, Color(1.0f, 0.8f, 0.26f, 1.0f))->style = "heading";

    // What the game has, each with its picture: nothing the player cannot find in it.
    struct Tile {
        const char* name;
        const char* picture;
        Color tint;
    };
    const Tile tiles[] = {
        {"AdModeDelivery", "ui_truck", Color(0.96f, 0.56f, 0.13f, 1.0f)},
        {"AdModeParking", "ui_parking_sign", Color(0.25f, 0.45f, 0.80f, 1.0f)},
        {"AdModeFreeRide", "ui_mountain", Color(0.20f, 0.64f, 0.34f, 1.0f)},
    };
    for (int i = 0; i < 3; ++i) {
        Object* tile = scene.create_object(tiles[i].name, root);
        // The centres lie at x = -570, 0 and 570; with tiles 520 wide that leaves gaps of 50
        // between them.
        place(*tile, Vec2(0.5f), Vec2(0.5f),
              Vec2(-570.0f + 570.0f * static_cast<float>(i), -120.0f), Vec2(520.0f, 420.0f));
        auto* card = tile->add_component<UiImage>();
        card->pictures = {"card"};
        card->tint = Color(0.09f, 0.12f, 0.18f, 1.0f);
        Object* badge = scene.create_object(std::string(tiles[i].name) + "Badge", tile);
        place(*badge, Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f), Vec2(0.0f, -34.0f), Vec2(150.0f),
              Vec2(0.5f, 1.0f));
        auto* plate = badge->add_component<UiImage>();
        plate->pictures = {"card"};
        plate->tint = tiles[i].tint;
        Object* icon = scene.create_object(std::string(tiles[i].name) + "Icon", badge);
        place(*icon, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(104.0f));
        icon->add_component<UiImage>()->pictures = {tiles[i].picture};
        Object* name = scene.create_object(std::string(tiles[i].name) + "Label", tile);
        place(*name, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, -35.0f), Vec2(480.0f, 70.0f));
        label(*name, t.tiles[i].name, 44, Color(1.0f))->style = "heading";
        Object* line = scene.create_object(std::string(tiles[i].name) + "Text", tile);
        place(*line, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f, -130.0f), Vec2(460.0f, 110.0f));
        label(*line, t.tiles[i].line, 32, Color(0.74f, 0.79f, 0.88f, 1.0f));
    }

    Object* close = scene.create_object(kCloseButtonName, root);
    place(*close, Vec2(1.0f), Vec2(1.0f), Vec2(-40.0f), Vec2(120.0f), Vec2(1.0f));
    close->add_component<UiImage>()->tint = Color(0.24f, 0.31f, 0.43f, 1.0f);
    auto* button = close->add_component<UiButton>();
    button->interactable = false;  // the card's update opens it when the time has passed
    OpBinding binding;
    // The tap is bound by name to the AdCard on the root, so these strings must match the names
    // that component is registered under.
    binding.target = root;
    binding.component = "AdCard";
    binding.op = "Close";
    button->on_click.push_back(binding);
    Object* close_label = scene.create_object("AdCloseLabel", close);
    place(*close_label, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(-16.0f));
    // The first text is the full wait, "3"; the cast drops any fraction of a second.
    label(*close_label, std::to_string(static_cast<int>(kClosableAfterSeconds)), 56);
    return root;
}

}  // namespace zv
