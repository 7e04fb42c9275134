// The driving screen's load gauge: how securely the load rides, as the load slides from where it
// sat towards the limit where the level is lost; hidden in a level without a load.

#include "delivery/load_gauge.h"

#include "delivery_test_fixture.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"

namespace zv {
namespace {

using nlohmann::json;
using LoadGaugeTest = DeliveryLevelTest;

// The truck stands at the origin; the load sits 2.24 m from it and is lost beyond 5 m.
TEST_F(LoadGaugeTest, EmptiesAsTheLoadSlidesTowardsItsLimit) {
    struct Case {
        float behind;
        float full;  // what is left of the bar
        const char* state;
    };
    const Case cases[] = {
        {2.0f, 1.0f, "Intact"},
        {2.5f, 0.835f, "Intact"},
        {3.5f, 0.49f, "Shifted"},
        {4.6f, 0.11f, "Nearly lost"},
    };
    for (const Case& c : cases) {
        enter_level();
        EXPECT_TRUE(visible("LoadGauge"));
        EXPECT_EQ(find("LoadCaption")->get_component<UiLabel>()->text, "LOAD");
        find("Gruz")->set_position(Vec3(0.0f, 1.0f, -c.behind));
        run_frames(LoadGauge::kPeriod);
        EXPECT_NEAR(find("LoadFill")->get_component<UiImage>()->fill_amount, c.full, 0.02f)
            << c.behind;
        auto* state = find("LoadState")->get_component<UiLabel>();
        EXPECT_EQ(state->text, c.state) << c.behind;
        EXPECT_EQ(state->color, LoadGauge::colour_of(LoadWatch::state_of(1.0f - c.full)));
    }
}

TEST_F(LoadGaugeTest, SpeaksThePlayersLanguage) {
    engine->prefs().set_int("Perevods", 1);
    enter_level();
    EXPECT_EQ(find("LoadCaption")->get_component<UiLabel>()->text, "ГРУЗ");
    EXPECT_EQ(find("LoadState")->get_component<UiLabel>()->text, "Цел");
}

TEST_F(LoadGaugeTest, ALevelWithoutALoadHasNoGauge) {
    json data = level_data();
    data["objects"].erase(5);
    add_level(kLevel, kLevelIndex, data);
    enter_level();
    EXPECT_FALSE(visible("LoadGauge"));
}

}  // namespace
}  // namespace zv
