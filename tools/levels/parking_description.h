#pragma once

// What a parking level's description says beyond the ground and the scenery: the level's number,
// its place times and rewards, the lots, the truck's start, the bay, the way in, and what stands
// around the bay (fences, cones, parked trucks, a loading dock, a garage, a raised deck).
//
// Poses are a point on the ground, V2(x, z), and a heading in degrees (0 = +Z, 90 = +X), the
// engine's yaw. A truck's pose is where the middle of its footprint stands, facing the heading.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common.h"
#include "description.h"

namespace zvl {

struct LevelDescription;

struct PoseSpec {
    V2 p;
    double yaw = 0.0;
    bool reverse = false;  // the leg that ends here is driven backwards
    int line = 0;
};

// A paved, level area.
struct LotSpec {
    V2 c, size;  // size across (x) and along the heading (z)
    double yaw = 0.0;
    std::string surface = "asphalt";
    bool has_height = false;
    double height = 0.0;
    int line = 0;
};

struct BaySpec {
    bool present = false;
    V2 c;
    double yaw = 0.0;  // the truck's heading once parked
    double width = 5.0, length = 13.0;
    bool reverse = false;  // backed into: the last leg of the way in is driven backwards
    // m of straight on the bay's axis before the truck's middle reaches the bay's middle, so it
    // enters lined up; 0: none (parallel parking, where the kerb's neighbours are in the way).
    double approach = -1.0;  // -1: half the bay's length and 8 m
    int line = 0;
};

// A line of separate pieces along a polyline: fence panels, striped barriers, cones, bollards.
struct BarrierSpec {
    std::string kind;  // fence, barrier, cones, bollards, blocks
    std::vector<V2> points;
    double spacing = 0.0;  // m between pieces; 0: the kind's own
    int line = 0;
};

struct ParkedSpec {
    std::string kind;  // truck, trailer, van, car, container, containers
    V2 c;
    double yaw = 0.0;
    int line = 0;
};

// A building or structure the bay belongs to: a loading dock (its platform's face at c, facing
// yaw), a garage (open at the end yaw points to) or a deck with a ramp (the ramp leaves the deck
// at the end yaw points to).
struct StructureSpec {
    std::string kind;  // dock, garage, deck
    V2 c;
    double yaw = 0.0;
    double width = 0.0, length = 0.0, height = 0.0, ramp = 0.0;
    int line = 0;
};

// A fenced lane from a to b that rows of cones close from alternate sides (chicanes), leaving a
// gap at the other side of each; the way in weaves through the gaps.
struct SlalomSpec {
    V2 a, b;
    int gates = 3;
    double width = 12.0;  // m between the lane's fences
    double gap = 5.0;     // m left open beside each row of cones
    int line = 0;
};

struct ParkingDescription {
    int number = 0;
    double times[4] = {0, 0, 0, 0};  // place 1, 2, 3 and the no-prize time, seconds
    int rewards[3] = {0, 0, 0};      // coins for place 1, 2, 3
    int number_line = 0, times_line = 0, rewards_line = 0;
    bool has_start = false;
    PoseSpec start;
    BaySpec bay;
    // The way in, in the description's order: each entry is a `way` pose or a slalom (its gates).
    struct WayEntry {
        bool slalom = false;
        std::size_t index = 0;  // into way or slaloms
    };
    std::vector<WayEntry> route;
    std::vector<PoseSpec> way;
    std::vector<SlalomSpec> slaloms;
    std::vector<LotSpec> lots;
    std::vector<BarrierSpec> barriers;
    std::vector<ParkedSpec> parked;
    std::vector<StructureSpec> structures;
};

using EntryHandler = std::function<void(LevelDescription&, const Entry&)>;

// The entries that only parking levels have, or that mean something else there (`start`).
const std::map<std::string, EntryHandler>& parking_handlers();
// Entries a parking level refuses (the delivery's load, finish and reward, ...).
bool refused_in_parking(const std::string& keyword);
// The checks of a whole parking description once every line is read.
void check_parking(const LevelDescription& level);

}  // namespace zvl
