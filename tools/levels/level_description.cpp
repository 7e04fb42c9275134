/*
 * Turns the parsed entries of a level file into one LevelDescription, checking ranges, words and
 * references on the way. Each keyword is looked up in a table of handlers, which read an entry
 * through an EntryReader and write into the shared description. read_level runs the table twice,
 * first for the kind and season lines and then for the rest, so defaults that depend on those two
 * are settled before other lines are read. Apart from that, order in the file matters where a line
 * names a road, because names are looked up among the roads read so far. Checks on the level as a
 * whole come last, and a fault ends the reading with an error that carries its place.
 */
#include "level_description.h"

#include <algorithm>
#include <functional>
#include <map>

namespace zvl {

namespace {

// One row ties a season's word in the file to its enum value and to the numbers it sets. The
// season line and season_name both search these rows, so a new season needs a row here as well as
// an enum value and a mention in the handler's error text.
struct SeasonDefaults {
    // Points at a string literal, so season_name can hand the pointer out without anyone having to
    // free it.
    const char* name;
    Season season;
    double hour, grip, grass;
};

// Grip is the ground's friction: snow and sand give the wheels less to hold on to.
constexpr SeasonDefaults kSeasons[] = {
    {"summer", Season::Summer, 11.0, 0.9, 5.0},     {"autumn", Season::Autumn, 15.0, 0.8, 3.0},
    {"winter", Season::Winter, 12.5, 0.45, 0.0},    {"desert", Season::Desert, 13.5, 0.7, 0.0},
    {"mountain", Season::Mountain, 9.5, 0.85, 2.5},
};

const std::vector<std::string> kSurfaces = {"road", "asphalt", "gravel",  "sand",
                                            "snow", "mud",     "concrete"};
// The word "none" is a valid choice here: it records that a level has no load on purpose, which
// read_level tells apart from a forgotten line.
const std::vector<std::string> kLoads = {"crates", "pipes", "logs", "barrels", "container", "none"};
// Shared by the alley, forest and trees lines, so a word added here is accepted by all three.
const std::vector<std::string> kTrees = {"mixed", "birch", "oak",    "pine",  "spruce",
                                         "dead",  "palm",  "cactus", "autumn"};

// Reads two neighbouring positional numbers, at i and i + 1. The ground's z goes into the second
// member of V2, so code that reads a V2's y is reading z.
V2 point_at(EntryReader& r, std::size_t i) { return V2(r.number(i, "x"), r.number(i + 1, "z")); }

// "0.4" (a fraction of the road), "120m" (metres from its start) or "-30m" (metres before its end).
Along read_along(const Entry& e, const std::string& text, const char* option) {
    // Starts as a fraction, and a trailing 'm' switches it to metres. "-30m" becomes value -30
    // with metres set, which resolve() turns into 470 on a road 500 m long.
    Along a;
    std::string t = text;
    if (!t.empty() && t.back() == 'm') {
        t.pop_back();
        a.metres = true;
    }
    double v = 0.0;
    if (!parse_number(t, v))
        e.fail(std::string("'") + e.keyword + "': " + option +
               " must be a fraction of the road (0.4) or metres (120m, -30m from its end), not '" +
               text + "'");
    // Only fractions are bounded here. Metres can't be checked against the road, whose length
    // isn't known while the description is being read.
    if (!a.metres && (v < 0.0 || v > 1.0))
        e.fail(std::string("'") + e.keyword + "': " + option +
               " as a fraction must be from 0 to 1, not '" + text + "'");
    a.value = v;
    return a;
}

// Builds the road in a local and adds it to L.roads only at the end. Until then L.road() can't
// find it, so a road can't join itself, and its default name is counted from the roads before it.
void read_road(LevelDescription& L, const Entry& e) {
    EntryReader r(e);
    RoadDescription road;
    road.line = e.line;
    // The first road is "main" by default, the third "road3". The number is the road's position,
    // not the next free one: if the first road was named "road2", an unnamed second road also
    // becomes "road2" and is refused as a duplicate.
    road.name = r.option_text(
        "name", L.roads.empty() ? "main" : "road" + std::to_string(L.roads.size() + 1));
    if (L.road(road.name)) e.fail("there is already a road named '" + road.name + "'");
    road.width = r.option_in("width", 7.0, 3.5, 20.0);
    road.surface =
        r.option_word("surface", L.season == Season::Winter ? "snow" : "road", kSurfaces);
    // The file gives the grade in percent and the description keeps rise over run, so the default
    // of 8 becomes 0.08 and a mountain level's 14 becomes 0.14. This relies on the kind having
    // been read already.
    road.grade = r.option_in("grade", L.kind == Kind::Mountain ? 14.0 : 8.0, 1.0, 20.0) / 100.0;
    road.side = r.option_in("side", 0.7, 0.2, 4.0);
    road.min_radius = r.option_in("radius", 15.0, 9.0, 200.0);
    // The default follows the road's own width, so width must be read first: a 7 m road gets an 8
    // m deck.
    road.bridge_width = r.option_in("bridge_width", road.width + 1.0, 3.2, 24.0);
    road.rail = r.option_word("rail", "steel", {"steel", "wood", "none"});
    r.finish(0);
    for (const Entry& p : e.points) {
        EntryReader pr(p);
        RoadPointSpec pt;
        pt.line = p.line;
        // A point is either two numbers or a reference such as "@main", which joins the road of
        // that name. A lone "@" is too short to name a road and is read as a coordinate instead.
        if (!p.args.empty() && p.args[0].size() > 1 && p.args[0][0] == '@') {
            pt.join = p.args[0].substr(1);
            if (!L.road(pt.join))
                p.fail("'@" + pt.join + "': no road of that name is described above this one");
            // Called for its effect on the reader, not its result: the "@name" word is accounted
            // for as a flag, which is why finish below is given 0 positional words for a join and
            // 2 for a plain point.
            pr.flag(p.args[0].c_str());
        } else {
            pt.p = point_at(pr, 0);
        }
        pt.bridge = pr.flag("bridge");
        // Kept apart from y because 0 is a real height and can't also mean that none was given.
        pt.has_y = pr.has("y");
        pt.y = pr.option("y", 0.0);
        pr.finish(pt.join.empty() ? 2 : 0);
        road.points.push_back(pt);
    }
    if (road.points.size() < 2)
        e.fail("a road needs at least two points, one per indented line below it");
    // Visits the inner points only, from the second to the last but one, so a road of two points
    // has none to check. The error carries the point's own line rather than the road's.
    for (std::size_t i = 1; i + 1 < road.points.size(); ++i)
        if (!road.points[i].join.empty())
            throw DescError(e.file + ":" + std::to_string(road.points[i].line) +
                            ": only a road's first or last point can join another road");
    if (road.points.back().bridge)
        throw DescError(
            e.file + ":" + std::to_string(road.points.back().line) +
            ": a bridge starts at a point and ends at the next one; the last point has no next");
    L.roads.push_back(road);
}

// Shared by the keywords for things placed along a road. The keyword itself becomes a.kind and
// decides which options are read; the fields that don't apply keep their defaults.
void read_along_feature(LevelDescription& L, const Entry& e) {
    EntryReader r(e);
    AlongSpec a;
    a.kind = e.keyword;
    a.line = e.line;
    // An empty name stands for the main road and skips the lookup, since L.road("") would search
    // for a road whose name is empty.
    a.road = r.option_text("road", "");
    if (!a.road.empty() && !L.road(a.road))
        e.fail("no road named '" + a.road + "' is described above");
    if (!r.has("at")) e.fail("'" + e.keyword + "' needs at= (where along the road)");
    a.from = read_along(e, r.option_text("at", ""), "at");
    // A sign stands at one spot, while the other kinds cover a stretch that ends at to= or runs
    // for length=.
    bool stretch = a.kind != "sign";
    if (stretch) {
        // With to= given, length stays 0 and has_to tells which of the two to use. The ends may be
        // in different units, such as at=0.4 to=-30m, so they can be compared only once the road's
        // length is known.
        a.has_to = r.has("to");
        if (a.has_to)
            a.to = read_along(e, r.option_text("to", ""), "to");
        else
            a.length = r.option_in("length", a.kind == "ford" ? 16.0 : 24.0, 2.0, 5000.0);
    }
    if (a.kind == "ford") a.depth = r.option_in("depth", 0.35, 0.1, 0.8);
    // These kinds stand beside the road, so they have a side and a distance from its edge. Mud,
    // ice and ford leave the offset at 0.
    if (a.kind == "fence" || a.kind == "poles" || a.kind == "alley" || a.kind == "sign") {
        a.side =
            r.option_word("side", a.kind == "sign" ? "right" : "both", {"left", "right", "both"});
        a.offset = r.option_in("offset", a.kind == "sign" ? 1.5 : (a.kind == "fence" ? 3.0 : 5.0),
                               0.5, 80.0);
    }
    if (a.kind == "sign")
        a.variant = r.option_word(
            "kind", "warning",
            {"warning", "left", "right", "stop", "km", "bridge", "slippery", "climb"});
    // The option is called kind in the file but goes into variant, because a.kind already holds
    // the keyword. Each keyword has its own word list, and those without one leave variant empty.
    if (a.kind == "alley") a.variant = r.option_word("kind", "birch", kTrees);
    if (a.kind == "fence") a.variant = r.option_word("kind", "wood", {"wood", "stone"});
    r.finish(0);
    L.along.push_back(a);
}

// Shared by the keywords that spread things over an area, either a circle around a given point or
// the whole map.
void read_scatter(LevelDescription& L, const Entry& e) {
    EntryReader r(e);
    ScatterSpec s;
    s.kind = e.keyword;
    s.line = e.line;
    if (r.arg_count() >= 2) {
        s.c = point_at(r, 0);
        s.radius = r.option_in("radius", 60.0, 5.0, 3000.0);
    } else {
        // No real radius is negative, as the option's smallest value is 5, so -1 can't be mistaken
        // for a circle.
        s.radius = -1.0;  // the whole map
    }
    // A village counts its houses under an option of its own, with 6 as the default instead of 30.
    // The cast below drops any fraction, so 7.9 gives 7.
    const char* count_name = s.kind == "village" ? "houses" : "count";
    s.count = static_cast<int>(r.option_in(count_name, s.kind == "village" ? 6 : 30, 1, 5000));
    // Only the tree scatters have a species. Its default follows the season: spruce in winter,
    // palm in desert and mixed otherwise, autumn included.
    if (s.kind == "forest" || s.kind == "trees")
        s.variant = r.option_word(
            "kind",
            L.season == Season::Winter ? "spruce" : (L.season == Season::Desert ? "palm" : "mixed"),
            kTrees);
    r.finish(2);
    L.scatters.push_back(s);
}

using Handler = std::function<void(LevelDescription&, const Entry&)>;

// The table is built on the first call and shared by later ones. Being a map, it is walked in
// alphabetical order, which settles ties in closest_keyword. Handlers often store a value before
// checking it, so they count on fail to abandon the whole level.
const std::map<std::string, Handler>& handlers() {
    static const std::map<std::string, Handler> table = {
        {"kind",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             const std::string& k = r.word(0, "delivery, free, mountain or parking");
             if (k == "delivery")
                 L.kind = Kind::Delivery;
             else if (k == "free")
                 L.kind = Kind::Free;
             else if (k == "mountain")
                 L.kind = Kind::Mountain;
             else if (k == "parking")
                 L.kind = Kind::Parking;
             else
                 e.fail("kind must be delivery, free, mountain or parking, not '" + k + "'");
             r.finish(1);
         }},
        {"title",
         [](LevelDescription& L, const Entry& e) {
             // Words containing '=' arrive as options, so they are put back together as key=value
             // after the plain words. A second title line adds to the first.
             for (const std::string& w : e.args) L.title += (L.title.empty() ? "" : " ") + w;
             for (const auto& [k, v] : e.options) L.title += " " + k + "=" + v;
         }},
        {"season",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             const std::string& s = r.word(0, "a season");
             bool found = false;
             // Overwrites hour, grip and grass together. Without a season line these keep the
             // defaults of LevelDescription, which differ from the summer row: hour 12 and no
             // grass instead of 11 and 5.
             for (const SeasonDefaults& d : kSeasons)
                 if (s == d.name) {
                     L.season = d.season;
                     L.hour = d.hour;
                     L.grip = d.grip;
                     L.grass = d.grass;
                     found = true;
                 }
             if (!found)
                 e.fail("season must be summer, autumn, winter, desert or mountain, not '" + s +
                        "'");
             r.finish(1);
         }},
        {"seed",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             // A negative number can't be converted to an unsigned type with a defined result, so
             // it is raised to 0 first: -3 gives 0. Fractions are dropped, so 7.9 gives 7.
             L.seed = static_cast<std::uint64_t>(std::max(0.0, r.number(0, "a number")));
             r.finish(1);
         }},
        {"size",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             L.size_x = r.number(0, "the width along x in metres");
             L.size_z = r.number(1, "the depth along z in metres");
             if (L.size_x < 150 || L.size_z < 150 || L.size_x > 4000 || L.size_z > 4000)
                 e.fail("a level is from 150 to 4000 m on each side");
             r.finish(2);
         }},
        {"cell",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             L.cell = r.number(0, "the ground grid's spacing in metres");
             if (L.cell < 1.0 || L.cell > 20.0) e.fail("cell must be from 1 to 20 m");
             r.finish(1);
         }},
        {"reward",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             // Both numbers lose their fraction before they are compared, so "reward 0 0.9"
             // becomes 0 and 0 and is refused. An accepted maximum is therefore at least 1, which
             // lets read_level take 0 to mean that no reward was given.
             L.reward_min = static_cast<int>(r.number(0, "the smallest reward"));
             L.reward_max = static_cast<int>(r.number(1, "the reward it stays below"));
             if (L.reward_min < 0 || L.reward_max <= L.reward_min)
                 e.fail("reward MIN MAX: MIN is paid at least, MAX never; 0 <= MIN < MAX");
             r.finish(2);
         }},
        {"next",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             L.next = r.word(0, "the store key of the level this one opens");
             r.finish(1);
         }},
        {"hour",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             L.hour = r.number(0, "the hour of the day");
             if (L.hour < 0 || L.hour > 24) e.fail("hour must be from 0 to 24");
             r.finish(1);
         }},
        {"grip",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             L.grip = r.number(0, "the ground's friction");
             if (L.grip < 0.05 || L.grip > 2.0) e.fail("grip must be from 0.05 to 2");
             r.finish(1);
         }},
        {"edge",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             // The current value is the default, so an option left out keeps what is already
             // there, even from an earlier edge line. The terrain line works the same way.
             L.edge_height = r.option_in("height", L.edge_height, 0.0, 300.0);
             L.edge_width = r.option_in("width", L.edge_width, 10.0, 400.0);
             r.finish(0);
         }},
        {"cliffs",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             // The line's presence is what turns cliffs on: cliff_drop is 0 without it, and here
             // it is at least 3, with 8 when no drop is given.
             L.cliff_drop = r.option_in("drop", 8.0, 3.0, 100.0);
             r.finish(0);
         }},
        {"grass",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             L.grass = r.number(0, "tufts per 100 square metres");
             if (L.grass < 0 || L.grass > 40) e.fail("grass must be from 0 to 40 tufts per 100 m2");
             r.finish(1);
         }},
        {"depots",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             const std::string& w = r.word(0, "on or off");
             if (w != "on" && w != "off") e.fail("depots must be on or off");
             L.depots = w == "on";
             r.finish(1);
         }},
        {"camera",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             const std::string& w = r.word(0, "chase, cab or truck");
             if (w == "chase")
                 L.camera = "MainCameraSmooth";
             else if (w == "cab")
                 L.camera = "MainCameraPELK";
             else if (w == "truck")
                 L.camera = "MainCameraGame";
             else
                 e.fail("camera must be chase, cab or truck, not '" + w + "'");
             r.finish(1);
         }},
        {"terrain",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             L.noise.height = r.option_in("height", L.noise.height, 0.0, 400.0);
             L.noise.scale = r.option_in("scale", L.noise.scale, 10.0, 5000.0);
             L.noise.octaves = static_cast<int>(r.option_in("octaves", L.noise.octaves, 1, 8));
             L.noise.base = r.option_in("base", L.noise.base, -200.0, 2000.0);
             L.noise.ridged = r.option_in("ridged", L.noise.ridged, 0.0, 1.0);
             r.finish(0);
         }},
        {"hill",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             // A hill's sharpness is fixed at 1, and its height may be negative to make a hollow.
             // Mountains go into the same list but choose their sharpness and must rise by at
             // least 1 m.
             BumpSpec b{point_at(r, 0), r.option_in("radius", 60.0, 5.0, 3000.0),
                        r.option_in("height", 10.0, -300.0, 600.0), 1.0, e.line};
             r.finish(2);
             L.bumps.push_back(b);
         }},
        {"mountain",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             BumpSpec b{point_at(r, 0), r.option_in("radius", 200.0, 20.0, 4000.0),
                        r.option_in("height", 120.0, 1.0, 1500.0),
                        r.option_in("sharp", 1.6, 0.5, 4.0), e.line};
             r.finish(2);
             L.bumps.push_back(b);
         }},
        {"ridge",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             // Takes four positional numbers, x and z of one end and then of the other.
             RidgeSpec g{point_at(r, 0), point_at(r, 2), r.option_in("width", 60.0, 5.0, 2000.0),
                         r.option_in("height", 20.0, -300.0, 800.0), e.line};
             r.finish(4);
             L.ridges.push_back(g);
         }},
        {"flat",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             // Whether a height was given is stored separately, since 0 is a valid height. The
             // value itself is filled in just below.
             FlatSpec f{point_at(r, 0), r.option_in("radius", 40.0, 5.0, 2000.0), r.has("height"),
                        0.0, e.line};
             f.height = r.option("height", 0.0);
             r.finish(2);
             L.flats.push_back(f);
         }},
        {"lake",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             LakeSpec k{point_at(r, 0),
                        r.option_in("radius", 40.0, 8.0, 1500.0),
                        r.option_in("depth", 4.0, 0.5, 60.0),
                        r.has("level"),
                        0.0,
                        false,
                        e.line};
             // Read after has_level is set above, so a level of 0 given in the file differs from
             // none given.
             k.level = r.option("level", 0.0);
             r.finish(2);
             L.lakes.push_back(k);
         }},
        {"pit",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             // A pit is stored as a dry lake with no water level of its own, and shares the lakes
             // list. Code that walks the list has to look at dry to tell them apart.
             LakeSpec k{point_at(r, 0),
                        r.option_in("radius", 25.0, 8.0, 500.0),
                        r.option_in("depth", 14.0, 3.0, 100.0),
                        false,
                        0.0,
                        true,
                        e.line};
             r.finish(2);
             L.lakes.push_back(k);
         }},
        {"hazard",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             HazardSpec h;
             h.line = e.line;
             h.road = r.option_text("road", "");
             // As with other references, the road must be described above this line. An empty name
             // means the main road and needs no lookup.
             if (!h.road.empty() && !L.road(h.road))
                 e.fail("no road named '" + h.road + "' is described above");
             if (!r.has("at"))
                 e.fail("'hazard' needs at= (where along the road the truck would go straight on)");
             h.at = read_along(e, r.option_text("at", ""), "at");
             h.kind = r.option_word("kind", "water", {"water", "pit"});
             h.radius = r.option_in("radius", 30.0, 10.0, 200.0);
             r.finish(0);
             L.hazards.push_back(h);
         }},
        {"river",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             RiverSpec v;
             v.line = e.line;
             v.width = r.option_in("width", 12.0, 2.0, 200.0);
             v.depth = r.option_in("depth", 3.0, 0.5, 80.0);
             v.dry = r.flag("dry");
             r.finish(0);
             // Each point gets a reader of its own, so a bad coordinate is reported against the
             // point's entry rather than the river's.
             for (const Entry& p : e.points) {
                 EntryReader pr(p);
                 v.points.push_back(point_at(pr, 0));
                 pr.finish(2);
             }
             if (v.points.size() < 2)
                 e.fail("a river needs at least two points, one per indented line below it");
             L.rivers.push_back(v);
         }},
        {"gorge",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             // A gorge is stored as a river that is dry, with deeper limits and defaults: 14 m
             // deep instead of 3, and never less than 3.
             RiverSpec v;
             v.line = e.line;
             v.width = r.option_in("width", 16.0, 4.0, 200.0);
             v.depth = r.option_in("depth", 14.0, 3.0, 200.0);
             v.dry = true;
             r.finish(0);
             for (const Entry& p : e.points) {
                 EntryReader pr(p);
                 v.points.push_back(point_at(pr, 0));
                 pr.finish(2);
             }
             if (v.points.size() < 2)
                 e.fail("a gorge needs at least two points, one per indented line below it");
             L.rivers.push_back(v);
         }},
        {"field",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             FieldSpec f;
             f.line = e.line;
             f.c = point_at(r, 0);
             f.size = V2(r.number(2, "the field's size along x"),
                         r.number(3, "the field's size along z"));
             // The y of size is the extent along z, the field's fourth number.
             if (f.size.x < 5 || f.size.y < 5) e.fail("a field is at least 5 m on each side");
             f.yaw = r.option_in("yaw", 0.0, -360.0, 360.0);
             f.crop = r.option_word("crop", "wheat",
                                    {"wheat", "sunflower", "plough", "meadow", "stubble"});
             f.fence = r.flag("fenced");
             r.finish(4);
             L.fields.push_back(f);
         }},
        {"road", read_road},
        {"start",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             // Records that a start was asked for, even when at= is left out and the place is the
             // default of 12 m along the road.
             L.has_start = true;
             L.start_line = e.line;
             L.start = read_along(e, r.option_text("at", "12m"), "at");
             r.finish(0);
         }},
        {"finish",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             L.finish_line = e.line;
             if (r.flag("none")) {
                 L.finish_enabled = false;
             } else {
                 // Switched on explicitly because a free, or any other, level may have had its
                 // finish turned off earlier. The default place, -22m, is 478 m along a road of
                 // 500 m. With the finish on, read_level goes on to demand reward and next lines.
                 L.finish_enabled = true;
                 L.has_finish = true;
                 L.finish = read_along(e, r.option_text("at", "-22m"), "at");
             }
             r.finish(0);
         }},
        {"load",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             // Set even for "load none". A line of 0 is how read_level knows that no load line was
             // given at all.
             L.load.line = e.line;
             const std::string& t =
                 r.word(0, "a load type (crates, pipes, logs, barrels, container or none)");
             if (std::find(kLoads.begin(), kLoads.end(), t) == kLoads.end())
                 e.fail("load must be crates, pipes, logs, barrels, container or none, not '" + t +
                        "'");
             L.load.present = t != "none";
             L.load.type = t;
             // The range starts at -1 because that value means the load type's own distance. The
             // check below then narrows a given distance to 3 to 30: distance=2 passes the range
             // but is refused there, and so is an explicit -1.
             L.load.distance = r.option_in("distance", -1.0, -1.0, 30.0);
             if (r.has("distance") && L.load.distance < 3.0)
                 e.fail("distance below 3 m would lose the load on the truck's bed");
             r.finish(1);
         }},
        {"mud", read_along_feature},
        {"ice", read_along_feature},
        {"ford", read_along_feature},
        {"fence", read_along_feature},
        {"sign", read_along_feature},
        {"poles", read_along_feature},
        {"alley", read_along_feature},
        {"forest", read_scatter},
        {"trees", read_scatter},
        {"rocks", read_scatter},
        {"bushes", read_scatter},
        {"haystacks", read_scatter},
        {"village", read_scatter},
        {"house",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             HouseSpec h;
             h.line = e.line;
             h.c = point_at(r, 0);
             // Tells a house turned to 0 on purpose from one with no direction given.
             h.has_yaw = r.has("yaw");
             h.yaw = r.option("yaw", 0.0);
             h.kind =
                 r.option_word("kind", "cottage",
                               {"cottage", "barn", "shed", "silo", "warehouse", "tower", "church"});
             r.finish(2);
             L.houses.push_back(h);
         }},
        {"showcase",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             ShowcaseSpec s;
             s.line = e.line;
             s.c = point_at(r, 0);
             if (s.c.x < 14.0 || s.c.x > 33.0)
                 e.fail(
                     "a showcase starts between x = 14 and 33: its show runs out to x = 35.5 and "
                     "back to 20");
             r.finish(2);
             L.showcases.push_back(s);
         }},
        {"diezone",
         [](LevelDescription& L, const Entry& e) {
             EntryReader r(e);
             DieZoneSpec d;
             d.line = e.line;
             d.c = point_at(r, 0);
             d.size =
                 V2(r.number(2, "the zone's size along x"), r.number(3, "the zone's size along z"));
             if (d.size.x < 1 || d.size.y < 1) e.fail("a die zone is at least 1 m on each side");
             d.yaw = r.option("yaw", 0.0);
             // A top of 0 is a real height, so has_top says whether one was given.
             d.has_top = r.has("top");
             d.top = r.option("top", 0.0);
             r.finish(4);
             L.diezones.push_back(d);
         }},
    };
    return table;
}

// Returns the keyword nearest to the word, or an empty string when none is within two edits.
// "laod" is two substitutions from "load" and three from "road", so it suggests "load".
std::string closest_keyword(const std::string& word, bool parking) {
    // Edit distance, to suggest the keyword meant by a typo.
    std::string best;
    // One more than the largest distance accepted. The comparison below is strict, so of two
    // equally near keywords the one listed first wins.
    std::size_t best_d = 3;
    std::vector<std::string> keywords;
    // In a parking level, refused keywords are left out, so the hint never names one that would be
    // rejected next.
    for (const auto& [k, h] : handlers())
        if (!parking || !refused_in_parking(k)) keywords.push_back(k);
    if (parking)
        for (const auto& [k, h] : parking_handlers()) keywords.push_back(k);
    for (const std::string& k : keywords) {
        // Two rows of the edit distance table are enough, as each row depends only on the one
        // before. prev[j] is the cost of turning the letters of word read so far into the first j
        // letters of k.
        std::vector<std::size_t> prev(k.size() + 1), cur(k.size() + 1);
        // With no letters of word read yet, reaching j letters of the keyword takes j insertions.
        for (std::size_t j = 0; j <= k.size(); ++j) prev[j] = j;
        for (std::size_t i = 1; i <= word.size(); ++i) {
            // Turning i letters into nothing takes i deletions.
            cur[0] = i;
            for (std::size_t j = 1; j <= k.size(); ++j)
                cur[j] = std::min(
                    {prev[j] + 1, cur[j - 1] + 1, prev[j - 1] + (word[i - 1] == k[j - 1] ? 0 : 1)});
            // Leaves the finished row in prev, which is why the result is read from prev and not
            // cur after the loop.
            prev.swap(cur);
        }
        if (prev[k.size()] < best_d) {
            best_d = prev[k.size()];
            best = k;
        }
    }
    return best;
}

}  // namespace

const char* season_name(Season s) {
    // A linear search is enough for so few rows. A value without a row falls through to "summer".
    for (const SeasonDefaults& d : kSeasons)
        if (d.season == s) return d.name;
    return "summer";
}

// Finds a road by its exact name, or returns null. The pointer leads into the roads vector, so it
// must not be kept across adding another road. An empty name isn't taken as the main road here;
// callers deal with that first.
const RoadDescription* LevelDescription::road(const std::string& road_name) const {
    for (const RoadDescription& r : roads)
        if (r.name == road_name) return &r;
    return nullptr;
}

// Applies the entries in two passes, with the defaults for the level's kind set between them, and
// then checks what a complete level needs. An explicit line therefore beats a default wherever it
// stands: "hour 18" above "season winter" still gives 18, not 12.5.
LevelDescription read_level(const std::vector<Entry>& entries, const std::string& file,
                            const std::string& name) {
    LevelDescription L;
    L.name = name;
    L.file = file;
    // The season sets several defaults that later lines may change, so it is read first.
    for (const Entry& e : entries)
        if (e.keyword == "kind" || e.keyword == "season") handlers().at(e.keyword)(L, e);
    // These are defaults, not limits: a later cell, depots or finish line in a free level
    // overrides them.
    if (L.kind == Kind::Free) {
        L.finish_enabled = false;
        L.depots = false;
        L.cell = 10.0;
    }
    if (L.kind == Kind::Mountain) L.cell = 5.0;
    const bool parking = L.kind == Kind::Parking;
    if (parking) {
        L.finish_enabled = false;
        L.depots = false;
        L.cell = 2.0;
    }
    // The second pass skips kind and season. Running season again here would overwrite an hour,
    // grip or grass line that stands above it.
    for (const Entry& e : entries) {
        if (e.keyword == "kind" || e.keyword == "season") continue;
        if (parking && refused_in_parking(e.keyword))
            e.fail("a parking level has no '" + e.keyword + "'");
        auto it = handlers().find(e.keyword);
        // Outside parking levels this is set to the end iterator, so a parking keyword counts as
        // unknown there and own is never called.
        auto own = parking ? parking_handlers().find(e.keyword) : parking_handlers().end();
        if (it == handlers().end() && own == parking_handlers().end()) {
            std::string guess = closest_keyword(e.keyword, parking);
            e.fail("unknown keyword '" + e.keyword + "'" +
                   (guess.empty() ? "" : " (did you mean '" + guess + "'?)"));
        }
        // Checked before the handler runs, since handlers that don't use points would pass over
        // them silently. The error names the first point's line, where the stray indentation is.
        if (!e.points.empty() && e.keyword != "road" && e.keyword != "river" &&
            e.keyword != "gorge")
            throw DescError(e.file + ":" + std::to_string(e.points.front().line) +
                            ": only road, river and gorge take indented point lines");
        // A parking handler takes precedence over a general one of the same name. At least one of
        // the two iterators is valid here, because unknown keywords have already failed.
        if (own != parking_handlers().end())
            own->second(L, e);
        else
            it->second(L, e);
    }
    // Parking levels have their own final check and return early, so the demands below for a road,
    // a load, a reward and a next level don't apply to them.
    if (parking) {
        check_parking(L);
        // Grass grows beside roads; a lot without one has none to manage.
        if (L.roads.empty()) L.grass = 0.0;
        return L;
    }
    // These faults are about lines that are absent, so the message can name the file but no line.
    std::string at = file + ": ";
    if (L.roads.empty())
        throw DescError(at + "a level needs a road (a 'road' line with indented points)");
    // "load none" passes, since it leaves present false but sets the line. Only a delivery level
    // without any load line is refused.
    if (L.kind == Kind::Delivery && !L.load.present && L.load.line == 0)
        throw DescError(
            at +
            "a delivery level needs a 'load' line (crates, pipes, logs, barrels or container)");
    if (L.finish_enabled) {
        // Tests the final state, so a free level whose finish line turned the finish back on needs
        // a reward and a next level too, while "finish none" lifts both demands.
        if (L.reward_max == 0)
            throw DescError(at + "a level with a finish needs a 'reward MIN MAX' line");
        if (L.next.empty())
            throw DescError(
                at + "a level with a finish needs a 'next KEY' line naming the level it opens");
    }
    return L;
}

}  // namespace zvl
