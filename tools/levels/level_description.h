#pragma once

// What a level description says, checked and with its defaults filled in. Positions are metres on
// the ground, V2(x, z), with the map centred on the origin.

#include <cstdint>
#include <string>
#include <vector>

#include "common.h"
#include "description.h"
#include "parking_description.h"

namespace zvl {

enum class Kind { Delivery, Free, Mountain, Parking };
enum class Season { Summer, Autumn, Winter, Desert, Mountain };

// A place along a road: a fraction of its length (0..1), metres from its start, or (negative
// metres) metres before its end.
struct Along {
    double value = 0.0;
    bool metres = false;
    double resolve(double length) const {
        if (!metres) return value * length;
        return value < 0.0 ? length + value : value;
    }
};

struct NoiseSpec {
    double height = 5.0;   // m, peak to trough of the rolling ground
    double scale = 160.0;  // m, size of the features
    int octaves = 4;
    double base = 0.0;    // m, mean height
    double ridged = 0.0;  // 0 round hills .. 1 sharp ridges
};

struct BumpSpec {  // hill (round) or mountain (peaked); negative heights make hollows
    V2 c;
    double radius = 0.0, height = 0.0, sharp = 1.0;
    int line = 0;
};

struct RidgeSpec {
    V2 a, b;
    double width = 0.0, height = 0.0;
    int line = 0;
};

struct FlatSpec {
    V2 c;
    double radius = 0.0;
    bool has_height = false;
    double height = 0.0;
    int line = 0;
};

struct LakeSpec {  // also a dry pit
    V2 c;
    double radius = 0.0, depth = 0.0;
    bool has_level = false;
    double level = 0.0;
    bool dry = false;
    int line = 0;
};

// Water or a pit placed where a truck that misses a bend (or overshoots the finish) ends up:
// straight on from a place along a road, as near as it fits beside the roads.
struct HazardSpec {
    std::string road;  // "" the main road
    Along at;
    std::string kind;  // water, pit
    double radius = 0.0;
    int line = 0;
};

struct RiverSpec {  // also a dry gorge
    std::vector<V2> points;
    double width = 0.0, depth = 0.0;
    bool dry = false;
    int line = 0;
};

struct FieldSpec {
    V2 c, size;
    double yaw = 0.0;
    std::string crop;  // wheat, sunflower, plough, meadow
    bool fence = false;
    int line = 0;
};

struct RoadPointSpec {
    V2 p;
    bool has_y = false;
    double y = 0.0;
    bool bridge = false;  // the stretch from this point to the next is a bridge
    std::string join;     // "@road": the nearest point of that road
    int line = 0;
};

struct RoadDescription {
    std::string name;
    double width = 7.0;
    std::string surface = "road";  // texture of the surface
    double grade = 0.08;           // steepest climb, rise over run
    double side = 0.7;             // slope of cuts and embankments beside it, rise over run
    double min_radius = 15.0;      // tightest bend, m, at the centre line
    double bridge_width = 0.0;     // deck width; 0: the road's width + 1 m
    std::string rail = "steel";    // bridge railing: steel, wood (breaks loose), none
    std::vector<RoadPointSpec> points;
    int line = 0;
};

// Things placed along a road: mud, ford, fence, sign, poles, alley.
struct AlongSpec {
    std::string kind;
    std::string road;  // "" the main road
    Along from, to;
    bool has_to = false;
    double length = 0.0;  // m, when no end is given
    double depth = 0.0;   // ford: water depth
    double offset = 0.0;  // m from the road's edge (rows of fences, poles, trees, signs)
    std::string side = "both";
    std::string variant;
    int line = 0;
};

// Things scattered over an area: forest, rocks, village, haystacks, bushes.
struct ScatterSpec {
    std::string kind;
    std::string variant;
    V2 c;
    double radius = 0.0;
    int count = 0;
    int line = 0;
};

struct HouseSpec {
    V2 c;
    bool has_yaw = false;
    double yaw = 0.0;
    std::string kind;
    int line = 0;
};

// A showcase vehicle on level ground at -1.95 m: it drives its fixed show along world x (out to
// x = 35.5, about, back to x = 20, a quarter turn) with a flat shadow under it.
struct ShowcaseSpec {
    V2 c;
    int line = 0;
};

struct DieZoneSpec {
    V2 c, size;
    double yaw = 0.0;
    bool has_top = false;
    double top = 0.0;
    int line = 0;
};

struct LoadSpec {
    bool present = false;
    std::string type;
    double distance = -1.0;  // Distance_gruz; -1: the load type's own
    int line = 0;
};

struct LevelDescription {
    std::string name;  // the scene's name: the description's file name without extension
    std::string file;
    std::string title;
    Kind kind = Kind::Delivery;
    Season season = Season::Summer;
    std::uint64_t seed = 1;
    double size_x = 480.0, size_z = 480.0, cell = 4.0;
    int reward_min = 0, reward_max = 0;
    std::string next;
    double hour = 12.0;
    double grip = 0.9;  // friction of the ground
    double edge_height = 20.0, edge_width = 50.0;
    double cliff_drop = 0.0;  // > 0: die zones below the drops beside the main road
    double grass = 0.0;       // tufts per 100 m2 near the roads
    bool depots = true;       // yards at the start and the finish
    // The level camera's template: "" for the kind's and the season's own (level_builder.cpp).
    std::string camera;

    NoiseSpec noise;
    std::vector<BumpSpec> bumps;
    std::vector<RidgeSpec> ridges;
    std::vector<FlatSpec> flats;
    std::vector<LakeSpec> lakes;
    std::vector<HazardSpec> hazards;
    std::vector<RiverSpec> rivers;
    std::vector<FieldSpec> fields;
    std::vector<RoadDescription> roads;
    bool has_start = false, has_finish = false, finish_enabled = true;
    Along start, finish;
    int start_line = 0, finish_line = 0;
    LoadSpec load;
    std::vector<AlongSpec> along;
    std::vector<ScatterSpec> scatters;
    std::vector<HouseSpec> houses;
    std::vector<DieZoneSpec> diezones;
    std::vector<ShowcaseSpec> showcases;
    ParkingDescription parking;  // kind parking only

    const RoadDescription* road(const std::string& road_name) const;
};

// Interprets the entries of one description; fails with the file and line of the first fault.
LevelDescription read_level(const std::vector<Entry>& entries, const std::string& file,
                            const std::string& name);

const char* season_name(Season s);

}  // namespace zvl
