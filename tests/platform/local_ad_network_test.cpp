/*
 * Runs a LocalAdNetwork inside a real Engine and checks when an interstitial becomes ready, what
 * its card looks like and how it behaves over a running game. The fixture loads a level that is
 * one full-screen button wired to a counter, so a tap that gets past the card shows up as a higher
 * count. Time moves only by running frames. The natural path is initialize, cache_interstitial, a
 * wait and then show_interstitial; several tests replace the first three with forced availability.
 */
#include "platform/local_ad_network.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/reflection.h"
#include "engine/scene_manager.h"
#include "engine/ui_button.h"
#include "engine/ui_canvas.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_rect.h"
#include "platform/platform_types.h"

namespace zv {
namespace {

// Three runs of the sixteen lowercase hex digits, 48 characters in all. The refused keys below
// each depart from this form in length or in a character.
const std::string kGoodKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

// What a button of the game under the card would do.
class TapCounter : public Component {
  public:
    int taps = 0;
    void Tap() { ++taps; }
};

// Starts each test in the level, with the ad network looked up but not initialised.
class AdNetworkTest : public ::testing::Test {
  protected:
    AdNetworkTest() : engine(EngineConfig{}, nullptr) {
        register_platform_types(engine);
        // The level text below names this type and its op by string, so both are registered before
        // the level is loaded.
        engine.registry().add<TapCounter>("TapCounter").op("Tap", &TapCounter::Tap);
        // A level whose whole screen is one button, as a pause or finish panel can be.
        engine.scenes().add_scene("Level", nlohmann::json::parse(R"({"objects": [
            {"name": "Hud", "components": [{"type": "UiCanvas"}, {"type": "TapCounter"}], "children": [
                {"name": "Under", "components": [
                    {"type": "UiRect", "anchor_min": [0, 0], "anchor_max": [1, 1], "size": [0, 0]},
                    {"type": "UiImage"},
                    {"type": "UiButton", "on_click": [{"target": "Hud", "component": "TapCounter", "op": "Tap"}]}]}]}]})"));
        engine.scenes().add_scene("Menu", nlohmann::json::parse(R"({"objects": []})"));
        engine.scenes().load("Level");
        engine.frame();
        // The lookup goes through the AdNetwork interface. The cast gives null if another
        // implementation is installed, which the first test asserts against.
        ads = dynamic_cast<LocalAdNetwork*>(engine.find_system<AdNetwork>());
    }
    int taps() {
        Object* hud = engine.scene().find("Hud");
        // The -1 tells a scene without a Hud apart from a Hud that was never tapped.
        return hud ? hud->get_component<TapCounter>()->taps : -1;
    }
    // Press and release are queued in separate frames under the same pointer id, so each tap also
    // moves the clock on by two frames.
    void tap(Vec2 at) {
        auto& input = engine.system<InputModel>();
        input.queue_pointer({1, PointerEvent::Phase::Down, at});
        engine.frame();
        input.queue_pointer({1, PointerEvent::Phase::Up, at});
        engine.frame();
    }
    // Counts 60 frames to a second. Adding 0.5 before the cast rounds to the nearest frame instead
    // of cutting off, so 2.0 seconds gives 120.
    void run_seconds(double s) { engine.run_frames(static_cast<int>(s * 60.0 + 0.5)); }
    int log_lines_with(const std::string& text) {
        int n = 0;
        // The comparison adds 0 or 1, so a line that holds the text twice still counts once.
        for (const auto& line : engine.log().recent()) n += line.find(text) != std::string::npos;
        return n;
    }

    Engine engine;
    LocalAdNetwork* ads = nullptr;
};

TEST_F(AdNetworkTest, IsInstalledAsTheGamesAdNetwork) {
    ASSERT_NE(ads, nullptr);
    EXPECT_FALSE(ads->initialized());
    EXPECT_FALSE(ads->is_interstitial_loaded());
}

class BadKey : public AdNetworkTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(BadKey, MeansNoAdvertsEverAndOneLogLineThatKeepsTheKeySecret) {
    const std::string key = GetParam();
    ads->initialize(key, true);
    ads->initialize(key, true);  // every menu start initialises again
    ads->cache_interstitial();
    run_seconds(5.0);
    EXPECT_FALSE(ads->initialized());
    EXPECT_FALSE(ads->is_interstitial_loaded());
    // A refused key outweighs forced availability. Tests further down force a card without ever
    // calling initialize, and there it does show.
    ads->set_availability(AdNetwork::Availability::ForcedLoaded);
    EXPECT_FALSE(ads->is_interstitial_loaded());
    EXPECT_FALSE(ads->show_interstitial());
    EXPECT_EQ(ads->shown_count(), 0);
    // Two refused calls were made, yet the complaint is logged once.
    EXPECT_EQ(log_lines_with("application key"), 1);
    // An empty key would be found in every line, so the search is left out for very short ones.
    if (key.size() > 4) {
        for (const auto& line : engine.log().recent()) EXPECT_EQ(line.find(key), std::string::npos);
    }
}

// In order: empty, one character short, one too long, uppercase digits, a letter beyond f, and a
// leading space in place of the first digit.
INSTANTIATE_TEST_SUITE_P(Keys, BadKey,
                         ::testing::Values(std::string(), kGoodKey.substr(0, 47), kGoodKey + "0",
                                           "0123456789ABCDEF0123456789abcdef0123456789abcdef",
                                           "0123456789abcdeg0123456789abcdef0123456789abcdef",
                                           " 123456789abcdef0123456789abcdef0123456789abcdef"));

TEST_F(AdNetworkTest, AGoodKeyInitialisesAndKeepsTheConsentAnswer) {
    EXPECT_TRUE(LocalAdNetwork::valid_app_key(kGoodKey));
    ads->initialize(kGoodKey, false);
    EXPECT_TRUE(ads->initialized());
    EXPECT_FALSE(ads->consent());
    // A second call with a good key is not ignored: it replaces the consent answer.
    ads->initialize(kGoodKey, true);
    EXPECT_TRUE(ads->consent());
    EXPECT_EQ(log_lines_with("application key"), 0);
}

struct ReadyCase {
    const char* name;
    // Zero stands for a paused game, in which the wait for an advert has to go on.
    double time_scale;
};

class ReadyAfterRealTime : public AdNetworkTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(ReadyAfterRealTime, AnInterstitialIsReadyTwoSecondsOfRealTimeAfterTheCacheRequest) {
    engine.time().time_scale = GetParam().time_scale;
    ads->initialize(kGoodKey, true);
    ads->cache_interstitial();
    // At 60 frames a second, 119 frames end just short of two seconds, and the single frame
    // further down completes them.
    engine.run_frames(119);
    EXPECT_FALSE(ads->is_interstitial_loaded());
    ads->cache_interstitial();  // asking again does not push it back
    engine.frame();
    EXPECT_TRUE(ads->is_interstitial_loaded());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, ReadyAfterRealTime,
                         ::testing::Values(ReadyCase{"Running", 1.0}, ReadyCase{"Paused", 0.0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(AdNetworkTest, NothingLoadsWithoutInitialisationOrACacheRequest) {
    ads->cache_interstitial();
    run_seconds(3.0);
    EXPECT_FALSE(ads->is_interstitial_loaded());
    // The earlier cache request was made before initialisation and is not remembered, so another
    // three seconds still bring nothing.
    ads->initialize(kGoodKey, true);
    run_seconds(3.0);
    EXPECT_FALSE(ads->is_interstitial_loaded());
    EXPECT_FALSE(ads->show_interstitial());
    EXPECT_EQ(ads->shown_count(), 0);
}

TEST_F(AdNetworkTest, ShowingPutsTheCardOnTopCountsItAndCachesTheNextOne) {
    ads->initialize(kGoodKey, true);
    ads->cache_interstitial();
    run_seconds(2.0);
    ASSERT_TRUE(ads->show_interstitial());
    EXPECT_EQ(ads->shown_count(), 1);
    Object* card = engine.scene().find(LocalAdNetwork::kCardName);
    ASSERT_NE(card, nullptr);
    // The high order puts the card in front of game canvases with lower values, whatever the level
    // contains.
    EXPECT_GT(card->get_component<UiCanvas>()->sort_order, 1000);
    EXPECT_FALSE(ads->is_interstitial_loaded());
    EXPECT_FALSE(ads->show_interstitial());  // one at a time
    run_seconds(LocalAdNetwork::kClosableAfterSeconds);
    EXPECT_FALSE(ads->is_interstitial_loaded());  // the next one is ready, but a card is up
    ads->close_interstitial();
    engine.frame();
    // The test asked for a cache only once, so this second advert was requested by showing the
    // first. It loaded while the card was up and is ready one frame after the close.
    EXPECT_TRUE(ads->is_interstitial_loaded());
    EXPECT_TRUE(ads->show_interstitial());
    EXPECT_EQ(ads->shown_count(), 2);
}

// The card advertises what the game has, in the language the player's screens last wrote their
// texts in, and nothing of the screen behind it shows through.
TEST_F(AdNetworkTest, TheCardIsOpaqueOverTheWholeScreenInThePlayersLanguage) {
    struct Case {
        int language;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {0, {"ADVERTISEMENT", "DELIVERY", "PARKING", "FREE RIDE"}},
        {1, {"РЕКЛАМА", "ДОСТАВКА", "ПАРКОВКА", "СВОБОДА"}},
        {7, {"ADVERTISEMENT", "DELIVERY"}},  // a language the game does not speak: English
    };
    // Forcing makes a card available at once, with no key and no wait.
    ads->set_availability(AdNetwork::Availability::ForcedLoaded);
    for (const Case& c : cases) {
        ads->set_language(c.language);
        ASSERT_TRUE(ads->show_interstitial());
        engine.frame();
        std::vector<std::string> shown;
        // Destroyed objects can still be listed until they are removed, so they are skipped, or
        // labels of a card closed earlier could satisfy the check.
        for (auto& o : engine.scene().objects())
            if (auto* l = o->get_component<UiLabel>(); l && !o->destroyed())
                shown.push_back(l->text);
        for (const std::string& text : c.texts)
            EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end())
                << c.language << ": " << text;
        Object* backdrop = engine.scene().find("AdBackdrop");
        ASSERT_NE(backdrop, nullptr);
        EXPECT_FLOAT_EQ(backdrop->get_component<UiImage>()->tint.a, 1.0f);
        // Measured against a 1920 by 1080 canvas, the backdrop has to start at the origin and fill
        // it exactly.
        UiScreenRect r = UiRect::screen_rect_of(*backdrop, Vec2(1920, 1080));
        EXPECT_FLOAT_EQ(r.x, 0.0f);
        EXPECT_FLOAT_EQ(r.y, 0.0f);
        EXPECT_FLOAT_EQ(r.w, 1920.0f);
        EXPECT_FLOAT_EQ(r.h, 1080.0f);
        run_seconds(LocalAdNetwork::kClosableAfterSeconds);
        ads->close_interstitial();
        engine.frame();
    }
}

TEST_F(AdNetworkTest, TheCardTakesEveryTapAndClosesOnlyAfterAFewSecondsOfRealTime) {
    // This first tap proves that the position really hits the level's button, so the unchanged
    // count later is due to the card.
    tap(Vec2(300, 300));
    ASSERT_EQ(taps(), 1);
    ads->set_availability(AdNetwork::Availability::ForcedLoaded);
    ASSERT_TRUE(ads->show_interstitial());
    engine.time().time_scale = 0.0;  // the game paused under the card: the close timer still runs
    engine.frame();

    tap(Vec2(300, 300));
    EXPECT_EQ(taps(), 1);
    // This pointer is used only while the card is up. After the closing tap the card is looked up
    // by name again instead.
    Object* close = engine.scene().find(LocalAdNetwork::kCloseButtonName);
    ASSERT_NE(close, nullptr);
    // A point 80 units in from the right and top edges, (1840, 80), which lies on the close
    // button.
    Vec2 corner(1920 - 80, 80);
    tap(corner);
    EXPECT_NE(engine.scene().find(LocalAdNetwork::kCardName), nullptr) << "closed too early";
    EXPECT_FALSE(close->get_component<UiButton>()->interactable);

    run_seconds(LocalAdNetwork::kClosableAfterSeconds);
    EXPECT_TRUE(close->get_component<UiButton>()->interactable);
    tap(corner);
    EXPECT_EQ(engine.scene().find(LocalAdNetwork::kCardName), nullptr);
    EXPECT_FALSE(ads->showing());
    tap(Vec2(300, 300));
    EXPECT_EQ(taps(), 2);
}

// The card has to be found in the new scene, and the count staying at 1 shows that it was carried
// over and not shown afresh.
TEST_F(AdNetworkTest, ASceneLoadDoesNotDismissTheCard) {
    ads->set_availability(AdNetwork::Availability::ForcedLoaded);
    ASSERT_TRUE(ads->show_interstitial());
    engine.scenes().load("Menu");
    engine.run_frames(2);
    EXPECT_EQ(engine.scene().name(), "Menu");
    EXPECT_NE(engine.scene().find(LocalAdNetwork::kCardName), nullptr);
    EXPECT_TRUE(ads->showing());
    EXPECT_EQ(ads->shown_count(), 1);
}

TEST_F(AdNetworkTest, ForcedAvailabilityOverridesReadinessUntilSetBackToNatural) {
    ads->initialize(kGoodKey, true);
    ads->cache_interstitial();
    run_seconds(2.0);
    // Forcing none hides the loaded advert without discarding it, so going back to natural makes
    // it available with no new wait.
    ads->set_availability(AdNetwork::Availability::ForcedNone);
    EXPECT_FALSE(ads->is_interstitial_loaded());
    EXPECT_FALSE(ads->show_interstitial());
    ads->set_availability(AdNetwork::Availability::Natural);
    EXPECT_TRUE(ads->is_interstitial_loaded());

    ads->set_availability(AdNetwork::Availability::ForcedLoaded);
    EXPECT_TRUE(ads->show_interstitial());
    // While forced, an advert counts as loaded even with a card up. Under natural availability the
    // same question is answered with no.
    EXPECT_TRUE(ads->is_interstitial_loaded());
    EXPECT_TRUE(ads->show_interstitial());  // replaces the card still up: one card at a time
    engine.frame();
    int cards = 0;
    for (auto& o : engine.scene().objects())
        cards += o->name() == LocalAdNetwork::kCardName && !o->destroyed();
    EXPECT_EQ(cards, 1);
    // Both showings count, although the second replaced the first and one card is left.
    EXPECT_EQ(ads->shown_count(), 2);
}

}  // namespace
}  // namespace zv
