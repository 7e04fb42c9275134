// The radio's track lists, written in the level interface template, and the music the build
// generates agree: every track a station lists is a generated track of that station, and every
// generated track of a station is on its list.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace zv {
namespace {

// Searches depth first, an object's own components before its children, and gives the first match
// or null. The result points into `object`, which must outlive it.
const nlohmann::json* find_component(const nlohmann::json& object, const std::string& type) {
    if (auto it = object.find("components"); it != object.end())
        for (const auto& c : *it)
            if (c.value("type", "") == type) return &c;
    if (auto it = object.find("children"); it != object.end())
        for (const auto& child : *it)
            if (const nlohmann::json* found = find_component(child, type)) return found;
    return nullptr;
}

nlohmann::json read(const std::string& path) {
    // With exceptions turned off, a file that is absent or malformed gives a discarded value,
    // which the caller's is_object checks catch.
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(RadioTracks, EveryStationListsItsGeneratedTracks) {
    const nlohmann::json canvas =
        read(std::string(ZORVANT_ASSET_DIR) + "/templates/CANVAS_GAME.json");
    const nlohmann::json clips = read(std::string(ZORVANT_GENERATED_DIR) + "/audio/clips.json");
    ASSERT_TRUE(canvas.is_object());
    ASSERT_TRUE(clips.is_object());
    const nlohmann::json* radio = find_component(canvas, "RadioManager");
    ASSERT_NE(radio, nullptr);
    const std::map<std::string, std::string> lists{{"songsPopsa", "ElectroHouse"},
                                                   {"songsRock", "Rock"},
                                                   {"songsHiHop", "Breaks"},
                                                   {"songsAlternativa", "Alternativa"},
                                                   {"songsAmbient", "Ambient"}};
    for (const auto& [field, station] : lists) {
        SCOPED_TRACE(field);
        // Sets ignore order, and also hide a track listed twice.
        std::set<std::string> listed, generated;
        // A field the radio lacks counts as an empty list and fails the size check below.
        for (const auto& name : radio->value(field, nlohmann::json::array())) {
            listed.insert(name.get<std::string>());
            // Must come before the lookup below: `clips` is const, and indexing a const object
            // with an absent key is undefined.
            ASSERT_TRUE(clips.contains(name.get<std::string>())) << name;
            EXPECT_EQ(clips[name.get<std::string>()].value("station", ""), station) << name;
        }
        // The other direction: gathers each clip marked with this station, so a generated track
        // left off the list makes the sets differ.
        for (const auto& [name, entry] : clips.items())
            if (entry.value("station", "") == station) generated.insert(name);
        EXPECT_EQ(listed, generated);
        // Without a minimum, a station with no listed and no generated tracks would pass as two
        // equal empty sets.
        EXPECT_GE(listed.size(), 3u);
    }
}

}  // namespace
}  // namespace zv
