/*
 * Reads the given descriptions, keeps the parking levels in a map ordered by number, and writes
 * them out as JSON text. The checks build on each other: repeats are caught while the map fills,
 * then gaps, and then each level's next name is compared with its neighbour's. Text is returned
 * once all levels have passed; a failure throws DescError with the file and line to blame.
 */
#include "parking_list.h"

#include <filesystem>
#include <map>

#include "description.h"
#include "level_description.h"

namespace zvl {

namespace {

// Pairs a level with the line of its next entry, which the error about a wrong successor quotes.
struct Listed {
    LevelDescription spec;
    int next_line = 0;
};

}  // namespace

std::string parking_list(const std::vector<std::string>& descriptions) {
    std::map<int, Listed> levels;
    for (const std::string& path : descriptions) {
        std::vector<Entry> entries = read_description(path);
        std::string name = std::filesystem::path(path).stem().string();
        LevelDescription spec = read_level(entries, path, name);
        if (spec.kind != Kind::Parking) continue;
        int number = spec.parking.number;
        std::string where = path + ":" + std::to_string(spec.parking.number_line) + ": ";
        // Has to come before the assignment below, which would silently replace the earlier level
        // of the same number.
        if (auto it = levels.find(number); it != levels.end())
            throw DescError(where + "parking level " + std::to_string(number) + " is also " +
                            it->second.spec.file);
        int next_line = 0;
        for (const Entry& e : entries)
            if (e.keyword == "next") next_line = e.line;
        levels[number] = {std::move(spec), next_line};
    }
    int expected = 1;
    for (const auto& [number, level] : levels) {
        // The map runs in rising order, so the first mismatch is a gap: with 1, 2, 4 the loop
        // stops at 4 while expecting 3.
        if (number != expected)
            throw DescError(level.spec.file + ":" + std::to_string(level.spec.parking.number_line) +
                            ": parking level " + std::to_string(number) + " follows level " +
                            std::to_string(expected - 1) + "; level " + std::to_string(expected) +
                            " is missing");
        ++expected;
    }
    Json list = Json::array();
    for (const auto& [number, level] : levels) {
        const ParkingDescription& P = level.spec.parking;
        // With gaps ruled out above, finding no number + 1 means this is the last level, which
        // must name itself.
        auto after = levels.find(number + 1);
        const std::string& wanted =
            after == levels.end() ? level.spec.name : after->second.spec.name;
        if (level.spec.next != wanted)
            throw DescError(level.spec.file + ":" + std::to_string(level.next_line) +
                            ": its next-level button would open '" + level.spec.next +
                            "', but the level after it is '" + wanted + "'" +
                            (after == levels.end() ? " (the last level opens itself)" : ""));
        // Each inner pair starts with a string, so the JSON library makes the outer list an
        // object, while the times and rewards stay arrays.
        list.push_back(
            {{"id", number},
             {"scene", level.spec.name},
             {"times", {num(P.times[0]), num(P.times[1]), num(P.times[2]), num(P.times[3])}},
             {"rewards", {P.rewards[0], P.rewards[1], P.rewards[2]}}});
    }
    Json out = Json::object();
    out["levels"] = std::move(list);
    return out.dump(1) + "\n";
}

}  // namespace zvl
