/*
 * Turns the lines of a parking level's description into the parking part of a LevelDescription,
 * then judges the whole. The table from parking_handlers maps a keyword to a function that reads
 * one entry, checks what that line can show by itself and stores the result with its line number.
 * An entry may lean on what earlier ones left in the same LevelDescription, such as the season or
 * the sizes of the way and slalom lists. check_parking belongs after the last entry: it looks for
 * missing lines, compares values with each other and with the map's size, and throws DescError at
 * the first problem.
 */
#include "parking_description.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "level_description.h"

namespace zvl {

namespace {

// Takes the positional numbers i and i + 1. The second is a ground z but lands in V2's y, so .y of
// a ground point is its z here, as in check_parking's bounds test.
V2 point_at(EntryReader& r, std::size_t i) { return V2(r.number(i, "x"), r.number(i + 1, "z")); }

std::string round_text(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// For entries where a forgotten yaw would quietly turn the thing to +z. The presence test makes
// the 0.0 given to option_in a mere filler; lot and parked call option_in directly and do default
// to 0.
double heading(EntryReader& r, const Entry& e, const char* what) {
    if (!r.has("yaw"))
        e.fail("'" + e.keyword + "' needs yaw= (" + what + ", degrees: 0 faces +z, 90 faces +x)");
    return r.option_in("yaw", 0.0, -360.0, 360.0);
}

// Shared by start and way. With may_reverse false the reverse flag is not read at all, and the
// pose keeps its default of driving forwards.
PoseSpec read_pose(const Entry& e, const char* what, bool may_reverse) {
    EntryReader r(e);
    PoseSpec p;
    p.line = e.line;
    p.p = point_at(r, 0);
    p.yaw = heading(r, e, what);
    if (may_reverse) p.reverse = r.flag("reverse");
    r.finish(2);
    return p;
}

// An empty kind means the entry chooses its own through kind=, with fence as the default; a
// non-empty one, as the cones entry passes, fixes the kind and leaves kind= unread.
void read_barrier(LevelDescription& L, const Entry& e, const std::string& kind) {
    EntryReader r(e);
    BarrierSpec b;
    b.line = e.line;
    b.kind = kind.empty() ? r.option_word("kind", "fence",
                                          {"fence", "barrier", "cones", "bollards", "blocks"})
                          : kind;
    b.spacing = r.option_in("spacing", 0.0, 0.0, 20.0);
    // The point loop below reads numbers in pairs, so an odd count would make its last step reach
    // past the end. Four numbers give the shortest line, two points.
    if (r.arg_count() < 4 || r.arg_count() % 2 != 0)
        e.fail("'" + e.keyword + "' needs two or more points, X Z X Z ... (got " +
               std::to_string(r.arg_count()) + " numbers)");
    for (std::size_t i = 0; i < r.arg_count(); i += 2) b.points.push_back(point_at(r, i));
    // Compares neighbours along the line and no other pairs, so a closed outline may end on the
    // point it began with.
    for (std::size_t i = 1; i < b.points.size(); ++i)
        if (glm::length(b.points[i] - b.points[i - 1]) < 0.5)
            e.fail("'" + e.keyword + "': two of its points are less than 0.5 m apart");
    // The number of arguments varies here, and the count was already checked above, so finish gets
    // the count itself instead of a fixed number.
    r.finish(r.arg_count());
    L.parking.barriers.push_back(b);
}

// The keyword doubles as the kind. Sizes that a kind does not read stay 0: a dock has no length or
// ramp, a garage no ramp.
void read_structure(LevelDescription& L, const Entry& e) {
    EntryReader r(e);
    StructureSpec s;
    s.kind = e.keyword;
    s.line = e.line;
    s.c = point_at(r, 0);
    s.yaw = heading(
        r, e, s.kind == "dock" ? "where the platform's face looks" : "where its open end looks");
    if (s.kind == "dock") {
        s.width = r.option_in("width", 14.0, 6.0, 60.0);
        s.height = r.option_in("height", 1.2, 0.6, 1.6);
    } else if (s.kind == "garage") {
        s.width = r.option_in("width", 6.0, 3.6, 14.0);
        s.length = r.option_in("length", 14.0, 9.0, 30.0);
        s.height = r.option_in("height", 5.0, 4.2, 8.0);
    } else {
        // This branch is the deck, the one keyword left of the three that the table sends here.
        s.width = r.option_in("width", 14.0, 6.0, 40.0);
        s.length = r.option_in("length", 24.0, 12.0, 60.0);
        s.height = r.option_in("height", 2.0, 0.5, 4.0);
        s.ramp = r.option_in("ramp", 24.0, 8.0, 60.0);
        // Height and ramp can each be in range and still not fit together. A height of 4 with the
        // default ramp of 24 gives 0.167, and the message asks for ceil(4 / 0.12) = 34 m. As 4 is
        // the greatest height, a long enough ramp is always within the 60 m limit.
        if (s.height / s.ramp > 0.12)
            e.fail("deck: a ramp of " + round_text(s.ramp) + " m up " + round_text(s.height) +
                   " m is steeper than 12% (make ramp= at least " +
                   round_text(std::ceil(s.height / 0.12)) + ")");
    }
    r.finish(2);
    L.parking.structures.push_back(s);
}

const std::vector<std::string> kLotSurfaces = {"asphalt", "concrete", "gravel", "sand", "snow"};
// The kind of a parked thing is a positional word, not an option, so its handler searches this
// list itself instead of passing it to option_word.
const std::vector<std::string> kParked = {"truck", "truck2",    "trailer",    "van",
                                          "car",   "container", "containers", "bus"};

}  // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. The handlers capture nothing: all they keep goes into the LevelDescription they are
// given.
const std::map<std::string, EntryHandler>& parking_handlers() {
    static const std::map<std::string, EntryHandler> table = {
        {"number",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             double n = r.number(0, "the level's number");
             // Tested before the cast, which would otherwise turn 2.5 into level 2 without a word.
             if (n < 1 || n > 999 || n != std::floor(n))
                 e.fail("number must be a whole number from 1 to 999");
             L.parking.number = static_cast<int>(n);
             L.parking.number_line = e.line;
             r.finish(1);
         }},
        {"times",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             const char* what[] = {"the first place's time", "the second place's time",
                                   "the third place's time", "the no-prize time"};
             for (int i = 0; i < 4; ++i)
                 L.parking.times[i] = r.number(static_cast<std::size_t>(i), what[i]);
             L.parking.times_line = e.line;
             r.finish(4);
         }},
        {"rewards",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             const char* what[] = {"the first place's coins", "the second place's coins",
                                   "the third place's coins"};
             for (int i = 0; i < 3; ++i) {
                 double v = r.number(static_cast<std::size_t>(i), what[i]);
                 if (v != std::floor(v))
                     e.fail(std::string("rewards: ") + what[i] + " must be a whole number, not " +
                            round_text(v));
                 // Converting a double that an int cannot hold is undefined, so the value is first
                 // brought within a billion either way. The sign survives, which leaves it to
                 // check_parking to refuse a negative reward.
                 L.parking.rewards[i] = static_cast<int>(std::clamp(v, -1e9, 1e9));
             }
             L.parking.rewards_line = e.line;
             r.finish(3);
         }},
        {"start",
         [](LevelDescription& L, const Entry& e) {
             // Checked before the assignment below, while the stored start still holds the first
             // one's line number for the message.
             if (L.parking.has_start)
                 e.fail("a parking level has one start; there is one on line " +
                        std::to_string(L.parking.start.line));
             L.parking.start = read_pose(e, "the truck's heading", false);
             L.parking.has_start = true;
         }},
        {"lot",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             LotSpec lot;
             lot.line = e.line;
             lot.c = point_at(r, 0);
             lot.size = V2(r.number(2, "the lot's size across"),
                           r.number(3, "the lot's size along its heading"));
             if (lot.size.x < 10 || lot.size.y < 10 || lot.size.x > 600 || lot.size.y > 600)
                 e.fail("a lot is from 10 to 600 m on each side");
             lot.yaw = r.option_in("yaw", 0.0, -360.0, 360.0);
             // The default surface is fixed at this moment from the season in L, so the season has
             // to be set before a lot is handled; a later change would not reach lots already
             // stored.
             lot.surface = r.option_word("surface",
                                         L.season == Season::Winter
                                             ? "snow"
                                             : (L.season == Season::Desert ? "sand" : "asphalt"),
                                         kLotSurfaces);
             // Kept apart from the value because a height of 0 is a legal choice and could not be
             // told from a height left out.
             lot.has_height = r.has("height");
             lot.height = r.option_in("height", 0.0, -100.0, 500.0);
             r.finish(4);
             L.parking.lots.push_back(lot);
         }},
        {"bay",
         [](LevelDescription& L, const Entry& e) {
             if (L.parking.bay.present)
                 e.fail("a parking level has one bay; there is one on line " +
                        std::to_string(L.parking.bay.line));
             EntryReader r(e);
             // A reference into the level, so the fields are filled in place and present is set
             // before the rest is read.
             BaySpec& b = L.parking.bay;
             b.present = true;
             b.line = e.line;
             b.c = point_at(r, 0);
             b.yaw = heading(r, e, "the truck's heading once parked");
             b.width = r.option_in("width", 5.0, 3.0, 12.0);
             b.length = r.option_in("length", 13.0, 8.0, 30.0);
             b.reverse = r.option_word("in", "forward", {"forward", "reverse"}) == "reverse";
             // Has to follow the length, since the default is built from it: 13 m gives 6.5 + 8 =
             // 14.5 m. An explicit 0 is allowed and means no straight run.
             b.approach = r.option_in("approach", 0.5 * b.length + 8.0, 0.0, 60.0);
             r.finish(2);
         }},
        {"way",
         [](LevelDescription& L, const Entry& e) {
             // The size before the push is the index the new pose will get. For way, slalom, way
             // the route becomes (way 0), (slalom 0), (way 1), which keeps the written order
             // across two separate lists.
             L.parking.route.push_back({false, L.parking.way.size()});
             L.parking.way.push_back(read_pose(e, "the truck's heading as it passes", true));
         }},
        {"slalom",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             SlalomSpec s;
             s.line = e.line;
             s.a = point_at(r, 0);
             s.b = point_at(r, 2);
             s.gates = static_cast<int>(r.option_in("gates", 3, 1, 12));
             s.width = r.option_in("width", 12.0, 7.0, 30.0);
             s.gap = r.option_in("gap", 5.0, 3.6, 12.0);
             r.finish(4);
             // Both options have passed their own ranges by now, yet a width of 7 with a gap of 6
             // would leave 1 m for the cones.
             if (s.gap > s.width - 2.0)
                 e.fail("slalom: gap= must leave at least 2 m of cones across the width");
             // The length is shared out by the number of gates, not by the spaces between them: 30
             // m with 3 gates gives exactly 10 and passes, with 4 gates 7.5 and fails. gates is at
             // least 1, so the division is sound.
             double spacing = glm::length(s.b - s.a) / s.gates;
             if (spacing < 10.0)
                 e.fail("slalom: its " + std::to_string(s.gates) + " gates stand " +
                        round_text(std::round(spacing * 10) / 10) +
                        " m apart; a truck needs at least 10 m between them (lengthen it or take "
                        "fewer gates)");
             L.parking.route.push_back({true, L.parking.slaloms.size()});
             L.parking.slaloms.push_back(s);
         }},
        {"barrier", [](LevelDescription& L, const Entry& e) { read_barrier(L, e, ""); }},
        {"cones", [](LevelDescription& L, const Entry& e) { read_barrier(L, e, "cones"); }},
        {"parked",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             ParkedSpec p;
             p.line = e.line;
             p.kind = r.word(
                 0,
                 "what is parked (truck, truck2, trailer, van, car, container, containers or bus)");
             if (std::find(kParked.begin(), kParked.end(), p.kind) == kParked.end())
                 e.fail(
                     "parked must be truck, truck2, trailer, van, car, container, containers or "
                     "bus, not '" +
                     p.kind + "'");
             // Index 0 is the kind, so the point starts at 1, and the 3 given to finish counts the
             // word along with the two numbers.
             p.c = point_at(r, 1);
             p.yaw = r.option_in("yaw", 0.0, -360.0, 360.0);
             r.finish(3);
             L.parking.parked.push_back(p);
         }},
        {"dock", read_structure},
        {"garage", read_structure},
        {"deck", read_structure},
    };
    return table;
}

bool refused_in_parking(const std::string& keyword) {
    // Whole keywords are compared, so "reward" is refused while the parking entry "rewards" is
    // not.
    static const std::set<std::string> refused = {"load",   "finish",  "reward", "hazard", "cliffs",
                                                  "depots", "diezone", "mud",    "ford"};
    return refused.count(keyword) > 0;
}

// The missing-line checks come first, because the later ones read those values and quote their
// line numbers. A line number of 0 stands for an entry that was never read.
void check_parking(const LevelDescription& L) {
    const ParkingDescription& P = L.parking;
    const std::string at = L.file + ": ";
    auto line = [&](int n) { return L.file + ":" + std::to_string(n) + ": "; };
    if (!P.number_line)
        throw DescError(at +
                        "a parking level needs a 'number N' line (its number in the level list)");
    if (L.next.empty())
        throw DescError(at +
                        "a parking level needs a 'next NAME' line (the level scene its next-level "
                        "button opens)");
    if (!P.times_line)
        throw DescError(at +
                        "a parking level needs a 'times T1 T2 T3 T4' line (place times and the "
                        "no-prize time, seconds)");
    if (!P.rewards_line)
        throw DescError(
            at + "a parking level needs a 'rewards R1 R2 R3' line (coins for places 1 to 3)");
    if (!P.bay.present)
        throw DescError(at + "a parking level needs a bay (a 'bay X Z yaw=A' line)");
    if (!P.has_start)
        throw DescError(at + "a parking level needs a start (a 'start X Z yaw=A' line)");

    const char* places[] = {"place 1", "place 2", "place 3", "no prize"};
    if (P.times[0] <= 0.0)
        throw DescError(line(P.times_line) +
                        "times: the first place's time must be above 0 s, not " +
                        round_text(P.times[0]));
    // Equal times are refused too: 60, 90, 90, 120 fails at place 3.
    for (int i = 1; i < 4; ++i)
        if (P.times[i] <= P.times[i - 1])
            throw DescError(line(P.times_line) +
                            "times must increase from place 1 to the no-prize time: " + places[i] +
                            " at " + round_text(P.times[i]) + " s is not after " + places[i - 1] +
                            " at " + round_text(P.times[i - 1]) + " s");
    for (int i = 0; i < 3; ++i)
        if (P.rewards[i] < 0)
            throw DescError(line(P.rewards_line) + "rewards: " + places[i] + " pays " +
                            std::to_string(P.rewards[i]) +
                            " coins; a reward below zero takes coins away");
    // Equal rewards are accepted here, unlike equal times, and so are zeros; 100, 50, 60 fails at
    // place 3.
    for (int i = 1; i < 3; ++i)
        if (P.rewards[i] > P.rewards[i - 1])
            throw DescError(line(P.rewards_line) + "rewards: " + places[i] + " pays " +
                            std::to_string(P.rewards[i]) + " coins, more than " + places[i - 1] +
                            " (" + std::to_string(P.rewards[i - 1]) + ")");

    // Everything the truck drives to stays well inside the map's rim.
    auto inside = [&](const V2& p, double margin) {
        // The map is centred on the origin, so half its size is the distance to an edge. With a
        // size of 200 and a margin of 15, coordinates from -85 to 85 pass.
        return std::fabs(p.x) <= 0.5 * L.size_x - margin &&
               std::fabs(p.y) <= 0.5 * L.size_z - margin;
    };
    const double rim = L.edge_width + 5.0;
    if (!inside(P.start.p, rim))
        throw DescError(line(P.start.line) + "the start is too near the map's edge (keep " +
                        round_text(rim) + " m from it)");
    if (!inside(P.bay.c, rim))
        throw DescError(line(P.bay.line) + "the bay is too near the map's edge (keep " +
                        round_text(rim) + " m from it)");
    for (const PoseSpec& w : P.way)
        if (!inside(w.p, rim))
            throw DescError(line(w.line) +
                            "this point of the way in is too near the map's edge (keep " +
                            round_text(rim) + " m from it)");
    // The margin is half the longer side whatever the yaw, so a 40 by 20 m lot needs its centre 20
    // m from each edge. The rim is not added, so a lot may lie over it.
    for (const LotSpec& lot : P.lots)
        if (!inside(lot.c, 0.5 * std::max(lot.size.x, lot.size.y)))
            throw DescError(line(lot.line) + "the lot reaches past the map's edge");
    // The road test sits inside the loop, so a level without roads passes as long as nothing is
    // placed along one.
    for (const AlongSpec& a : L.along)
        if (L.roads.empty())
            throw DescError(line(a.line) + "'" + a.kind +
                            "' goes along a road, and this level has none");
}

}  // namespace zvl
