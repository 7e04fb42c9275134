// The driving screen's route strip: how far along the level's road the truck is and what is left
// to the finish, along the road where the level has one, in the player's language.

#include "delivery/route_strip.h"

#include "delivery_test_fixture.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_rect.h"

namespace zv {
namespace {

using nlohmann::json;

class RouteStripTest : public DeliveryLevelTest {
  protected:
    // The road runs 60 m north from the start, then 40 m east to the finish.
    void enter_with(bool with_route, bool with_finish = true) {
        json data = level_data();
        data["objects"][4]["position"] = {40, 0, 60};
        if (!with_finish) data["objects"].erase(4);
        if (with_route) {
            json route = {{"name", "Route"}, {"children", json::array()}};
            int i = 0;
            for (const auto& p :
                 {json{0, 0, 0}, json{0, 0, 30}, json{0, 0, 60}, json{20, 0, 60}, json{40, 0, 60}})
                route["children"].push_back({{"name", "P" + std::to_string(i++)}, {"position", p}});
            data["objects"].push_back(route);
        }
        add_level(kLevel, kLevelIndex, data);
        enter_level();
    }
    RouteStrip& strip() const { return *find("CANVAS_GAME")->get_component<RouteStrip>(); }
    void truck_at(float x, float z) {
        find("Kamaz")->set_position(Vec3(x, 0.0f, z));
        run_frames(RouteStrip::kPeriod);
    }
    std::string distance() const { return find("RouteDistance")->get_component<UiLabel>()->text; }
};

TEST_F(RouteStripTest, MeasuresWhatIsLeftAlongTheRoad) {
    enter_with(true);
    EXPECT_TRUE(visible("RouteStrip"));
    EXPECT_EQ(distance(), "100 m");
    EXPECT_FLOAT_EQ(strip().progress(), 0.0f);

    truck_at(0.5f,
             30.0f);  // beside the road, 30 m along it: 50 m from the finish as the crow flies
    EXPECT_EQ(distance(), "70 m");
    EXPECT_NEAR(strip().progress(), 0.3f, 0.01f);
    EXPECT_NEAR(find("RouteFill")->get_component<UiImage>()->fill_amount, 0.3f, 0.01f);
    EXPECT_NEAR(find("RouteTruck")->get_component<UiRect>()->anchor_min.x, 0.3f, 0.01f);

    truck_at(20.0f, 61.0f);
    EXPECT_EQ(distance(), "20 m");
    truck_at(40.0f, 60.0f);
    EXPECT_EQ(distance(), "0 m");
    EXPECT_FLOAT_EQ(strip().progress(), 1.0f);
}

TEST_F(RouteStripTest, WithoutARoadItMeasuresTheStraightLine) {
    enter_with(false);
    EXPECT_EQ(distance(), "70 m");  // 72 m
    truck_at(40.0f, 30.0f);
    EXPECT_EQ(distance(), "30 m");
    EXPECT_NEAR(strip().progress(), 1.0f - 30.0f / 72.11f, 0.01f);
}

TEST_F(RouteStripTest, ALevelWithoutAFinishHasNoStrip) {
    enter_with(true, false);
    EXPECT_FALSE(visible("RouteStrip"));
}

TEST_F(RouteStripTest, SpeaksThePlayersLanguage) {
    engine->prefs().set_int("Perevods", 1);
    enter_with(true);
    EXPECT_EQ(distance(), "100 м");
}

TEST(RouteStripText, TensOfMetresThenTenthsOfAKilometre) {
    struct Case {
        float metres;
        const char* english;
        const char* russian;
    };
    const Case cases[] = {
        {0.0f, "0 m", "0 м"},
        {4.9f, "0 m", "0 м"},
        {355.0f, "360 m", "360 м"},
        {994.0f, "990 m", "990 м"},
        {995.0f, "1.0 km", "1,0 км"},
        {1234.0f, "1.2 km", "1,2 км"},
        {12960.0f, "13.0 km", "13,0 км"},
        {-3.0f, "0 m", "0 м"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RouteStrip::distance_text(c.metres, 0), c.english) << c.metres;
        EXPECT_EQ(RouteStrip::distance_text(c.metres, 1), c.russian) << c.metres;
    }
}

}  // namespace
}  // namespace zv
