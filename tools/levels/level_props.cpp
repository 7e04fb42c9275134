// Props: houses and villages, the depots' yards, trees, rocks and bushes, fences, signs and power
// lines along the roads, fields, and the grass near the roads.

#include <algorithm>
#include <map>

#include "level_builder.h"
#include "scene_json.h"

namespace zvl {

namespace {

// A budget for the whole level, not for one tile: add_grass turns it into a density over the
// ground near the roads, so longer roads get thinner grass.
constexpr double kMostTufts = 2500.0;

// Sizes in metres, in the house's own frame. plan_houses derives the levelled plot, the distance
// to roads and the gap between houses from them, so a wrong size shifts all three.
struct Footprint {
    const char* templ;
    double hx, hz;  // half width across its front, half depth
};

// The first row doubles as the fallback in footprint(), so it must stay a sensible default when
// rows are reordered.
const Footprint kFootprints[] = {
    {"Prop_Cottage", 4.0, 3.0},    {"Prop_House_Brick", 4.5, 3.5}, {"Prop_Cottage_Blue", 3.5, 3.0},
    {"Prop_Barn", 6.0, 4.0},       {"Prop_Shed", 2.0, 1.5},        {"Prop_Silo", 2.5, 2.5},
    {"Prop_Warehouse", 10.0, 6.0}, {"Prop_Tower", 2.0, 2.0},       {"Prop_Church", 8.3, 3.6},
    {"Prop_Adobe", 3.5, 3.0},      {"Prop_Hut", 2.5, 2.0},
};

// Returns a reference into the static table, which stays valid for the whole run. A template
// without a row gets the cottage's 4 x 3 m without any error, so a new kind of house needs its own
// row here.
const Footprint& footprint(const std::string& templ) {
    for (const Footprint& f : kFootprints)
        if (templ == f.templ) return f;
    return kFootprints[0];
}

// Only the cottage changes with the season; the other kinds look the same everywhere. A kind that
// is not in the map makes at() throw std::out_of_range.
std::string house_template(const std::string& kind, Season season) {
    static const std::map<std::string, std::string> kinds = {
        {"cottage", "Prop_Cottage"}, {"barn", "Prop_Barn"},           {"shed", "Prop_Shed"},
        {"silo", "Prop_Silo"},       {"warehouse", "Prop_Warehouse"}, {"tower", "Prop_Tower"},
        {"church", "Prop_Church"}};
    if (kind == "cottage" && season == Season::Desert) return "Prop_Adobe";
    if (kind == "cottage" && season == Season::Mountain) return "Prop_Hut";
    return kinds.at(kind);
}

// Anything other than "stone" gives the wooden fence, an empty or unknown variant included.
std::string fence_template(const std::string& kind) {
    return kind == "stone" ? "Prop_Fence_Stone" : "Prop_Fence_Wood";
}

}  // namespace

// One number is drawn before the variant is looked at, so even "pine", which has no choice to
// make, uses one up. A variant not named here falls through to the season. Autumn and Desert then
// call this again with a named variant and draw a second number; the recursion ends there because
// both names are handled above. A change in the number of draws shifts everything the same
// generator places afterwards.
std::string LevelBuilder::tree_kind(const std::string& variant, Rng& rng) const {
    double u = rng.uniform();
    if (variant == "birch") return u < 0.85 ? "Prop_Birch" : "Prop_Oak";
    if (variant == "oak") return u < 0.8 ? "Prop_Oak" : "Prop_Birch";
    if (variant == "pine") return "Prop_Pine";
    if (variant == "spruce") return u < 0.9 ? "Prop_Spruce_Snow" : "Prop_Dead_Tree";
    if (variant == "dead") return "Prop_Dead_Tree";
    if (variant == "palm") return u < 0.75 ? "Prop_Palm" : "Prop_Cactus";
    if (variant == "cactus") return u < 0.85 ? "Prop_Cactus" : "Prop_Dead_Tree";
    // The limits are cumulative: 30% red maples, 30% orange ones, 25% yellow birches and the
    // remaining 15% pines. A draw of 0.7 is past 0.6 but under 0.85, so it gives a birch.
    if (variant == "autumn") {
        if (u < 0.3) return "Prop_Maple_Red";
        if (u < 0.6) return "Prop_Maple_Orange";
        if (u < 0.85) return "Prop_Birch_Yellow";
        return "Prop_Pine";
    }
    switch (spec_.season) {
        case Season::Autumn:
            return tree_kind("autumn", rng);
        case Season::Winter:
            return "Prop_Spruce_Snow";
        case Season::Desert:
            return tree_kind("palm", rng);
        case Season::Mountain:
            return u < 0.8 ? "Prop_Pine" : "Prop_Birch";
        default:
            return u < 0.4 ? "Prop_Birch" : (u < 0.75 ? "Prop_Oak" : "Prop_Pine");
    }
}

// The answer depends on what was registered so far: it sees only the pads in pads_ and the props
// passed to occupy(). Whatever must have priority over trees and grass has to be registered before
// they are scattered.
bool LevelBuilder::free_spot(const V2& p, double road_clearance, double spacing) const {
    if (!grid_.inside(p, 6.0)) return false;
    if (road_distance(p) < road_clearance) return false;
    if (ground_.water(p) || ground_.wetness(p) > 0.5 || ground_.in_gorge(p)) return false;
    // Each pad is tested in its own frame: the offset is projected on its axis and across it, with
    // 2 m added on each side. A cottage's plot has half sizes of 5.5 x 4.5 m, so spots within 7.5
    // m across and 6.5 m along its centre are refused.
    for (const Pad& pad : pads_) {
        V2 d = p - pad.c, across(pad.axis.y, -pad.axis.x);
        if (std::fabs(glm::dot(d, across)) < pad.half.x + 2.0 &&
            std::fabs(glm::dot(d, pad.axis)) < pad.half.y + 2.0)
            return false;
    }
    bool crowded = false;
    // The search reaches 12 m beyond the spacing because a prop's own radius counts too. A
    // warehouse registers 11 m; a prop registered with more than 12 m could lie outside the search
    // and be overlooked, so raise this margin along with such a radius.
    prop_index_.near(p, spacing + 12.0, [&](int id) {
        if (!crowded && glm::length(props_[id].first - p) < spacing + props_[id].second)
            crowded = true;
    });
    return !crowded;
}

// The index stores the prop's position in props_, so the id has to be taken before the push_back.
// Entries are not removed here, and removing or reordering any in props_ would break the ids.
void LevelBuilder::occupy(const V2& p, double radius) {
    prop_index_.add(p, static_cast<int>(props_.size()));
    props_.push_back({p, radius});
}

// Puts one template instance on the finished ground, `sink` metres below its surface so that no
// gap shows on a slope. It reads grid_, so the ground must be made first, and it does not reserve
// the spot: callers that want others to keep away call occupy() themselves.
void LevelBuilder::place(Json& group, const std::string& templ, const V2& p, double yaw,
                         double scale, double sink) {
    // Drops the part up to the first underscore and adds the running counter, which keeps names
    // apart: "Prop_Sign_Km" becomes "Sign_Km_17" when the counter reaches 17. Without an
    // underscore npos + 1 wraps to 0 and the whole name is kept.
    std::string name = templ.substr(templ.find('_') + 1) + "_" + std::to_string(++counter_);
    Json o = object(name, V3(p.x, grid_.height(p) - sink, p.y), V3(0, yaw, 0), V3(scale));
    o["template"] = templ;
    add_child(group, std::move(o));
}

// Chooses the houses' places but builds no objects; add_houses does that later. It has to run
// before the ground is made, since the plots it adds to pads_ shape that ground, and so it takes
// heights from ground_ and not from grid_. Depot warehouses come first, then the houses listed one
// by one, then the villages, whose houses give way to all earlier ones.
void LevelBuilder::plan_houses() {
    // The heading from the house to the nearest point of the nearest road. When no road is found
    // the house faces +Z.
    auto facing_road = [&](const V2& p) {
        const Road* road = nullptr;
        double s = 0.0;
        road_distance(p, &road, &s);
        if (!road) return 0.0;
        return yaw_of(road->pos_at(s) - p);
    };
    // Uses the larger half size as a radius, so the answer holds for any heading of the house. A
    // barn of 6 x 4 m half size needs more than 10 m.
    auto clear_of_roads = [&](const V2& c, double hx, double hz) {
        return road_distance(c) > std::max(hx, hz) + 4.0;
    };
    // A house is recorded in three places that must agree: houses_ for building it and for the
    // overlap test, pads_ for a level plot 1.5 m wider on each side, and the prop index so that
    // free_spot keeps other things away. The plot takes the height of the natural ground at its
    // centre.
    auto add_house = [&](const std::string& templ, const V2& c, double yaw) {
        const Footprint& f = footprint(templ);
        PlacedHouse h{c, yaw, templ, V2(f.hx, f.hz)};
        houses_.push_back(h);
        double a = yaw * kPi / 180.0;
        V2 front(std::sin(a), std::cos(a));
        pads_.push_back({c, front, V2(f.hx + 1.5, f.hz + 1.5), ground_.height(c), 0.8});
        occupy(c, std::max(f.hx, f.hz) + 1.0);
    };
    // Treats houses as circles with 3 m between them. Two cottages, each of radius 4 m, are
    // refused when their centres are less than 11 m apart.
    auto overlaps = [&](const V2& c, double r) {
        for (const PlacedHouse& h : houses_)
            if (glm::length(h.c - c) < r + std::max(h.half.x, h.half.y) + 3.0) return true;
        return false;
    };

    // Depots need a main road, since roads_[0] is read without a check. A level without a finish
    // marks that end with -1, which the loop skips.
    if (spec_.depots) {
        const Road& main = roads_[0];
        // Each depot has its warehouse beside the yard, its front to the road.
        const double ends[] = {start_s_, spec_.finish_enabled ? finish_s_ : -1.0};
        double side = 1.0;
        for (double s : ends) {
            if (s < 0.0) continue;
            V2 p = main.pos_at(s), left = left_of(main.dir_at(s));
            // The centre lies 15.5 m beyond the road's edge; with the warehouse's half depth of 6
            // m its front stands 9.5 m from it. The distance test below therefore mainly catches
            // other roads, or a bend of this one, passing close by.
            V2 c = p + left * (side * (main.half_width() + 7.5 + 8.0));
            if (grid_.inside(c, 15.0) && !ground_.water(c) && road_distance(c) > 9.0 &&
                !overlaps(c, 10.0))
                add_house("Prop_Warehouse", c, yaw_of(-left * side));
            // The side changes even when no warehouse fitted, so the finish's warehouse is tried
            // on the side opposite the start's.
            side = -side;
        }
    }
    for (const HouseSpec& h : spec_.houses) {
        std::string templ = house_template(h.kind, spec_.season);
        const Footprint& f = footprint(templ);
        // A house the description places by hand is an error when it is too near a road, while a
        // village house in the same position is just tried elsewhere.
        if (!clear_of_roads(h.c, f.hx, f.hz))
            throw DescError(spec_.file + ":" + std::to_string(h.line) +
                            ": this house stands on a road; move it at least " +
                            std::to_string(static_cast<int>(std::max(f.hx, f.hz) + 4.0)) +
                            " m from the road's edge");
        add_house(templ, h.c, h.has_yaw ? h.yaw : facing_road(h.c));
    }
    Rng rng(spec_.seed * 31 + 5);
    // Villages have a generator of their own, seeded from the level's seed, so the same
    // description gives the same houses each time. All villages share it, so changing one also
    // changes those after it.
    for (const ScatterSpec& v : spec_.scatters) {
        if (v.kind != "village") continue;
        // Houses line the roads that pass through the village, fronts to the road.
        std::vector<std::pair<int, int>> nearby;
        // Collects every second road sample inside the radius as a pair of road and sample index.
        // A road with more samples in the village gets proportionally more of the houses.
        for (std::size_t ri = 0; ri < roads_.size(); ++ri)
            for (std::size_t si = 0; si < roads_[ri].samples.size(); si += 2)
                if (glm::length(roads_[ri].samples[si].p - v.c) < v.radius)
                    nearby.push_back({static_cast<int>(ri), static_cast<int>(si)});
        // Stopping here also protects the random pick below, which needs at least one entry in the
        // list.
        if (nearby.empty())
            throw DescError(spec_.file + ":" + std::to_string(v.line) +
                            ": no road passes within the village's radius");
        // A name that appears twice is twice as likely: outside desert and mountains a cottage
        // comes up in 2 of 6 draws, a barn in 1 of 6.
        std::vector<std::string> kinds;
        if (spec_.season == Season::Desert)
            kinds = {"Prop_Adobe", "Prop_Adobe", "Prop_Shed"};
        else if (spec_.season == Season::Mountain)
            kinds = {"Prop_Hut", "Prop_Hut", "Prop_Shed"};
        else
            kinds = {"Prop_Cottage",     "Prop_Cottage", "Prop_Cottage_Blue",
                     "Prop_House_Brick", "Prop_Barn",    "Prop_Shed"};
        // Landmarks are built before the random houses, by using the number placed so far as the
        // index. With a count of 8 in summer the church is first, the silo second and the other
        // six are drawn from `kinds`. The index moves on only after a success, so a church that
        // does not fit is tried again at other spots before anything else.
        std::vector<std::string> order;
        if (v.count >= 8 && spec_.season != Season::Desert) order.push_back("Prop_Church");
        if (v.count >= 6)
            order.push_back(spec_.season == Season::Desert ? "Prop_Tower" : "Prop_Silo");
        int placed = 0;
        // Each house is worth 60 attempts, 300 for a village of five. When they run out the
        // village simply stays smaller; that is not an error.
        for (int attempt = 0; attempt < v.count * 60 && placed < v.count; ++attempt) {
            const auto& [ri, si] = nearby[rng.range_int(0, static_cast<int>(nearby.size()))];
            const Road& road = roads_[ri];
            const RoadSample& s = road.samples[si];
            if (road.on_bridge(s.s, 20.0)) continue;
            std::string templ = placed < static_cast<int>(order.size())
                                    ? order[placed]
                                    : kinds[rng.range_int(0, static_cast<int>(kinds.size()))];
            const Footprint& f = footprint(templ);
            double side = rng.chance(0.5) ? 1.0 : -1.0;
            V2 left = left_of(s.t);
            // The depth counts here because the front faces the road. A barn, 4 m in half depth,
            // has its front 6 to 11 m from the edge of the road it is placed along.
            V2 c = s.p + left * (side * (road.half_width() + f.hz + 6.0 + rng.range(0.0, 5.0)));
            if (!grid_.inside(c, 20.0) || ground_.water(c) || ground_.wetness(c) > 0.2) continue;
            // The spot was measured from one road only; this repeats the check against the whole
            // network, which matters near junctions and in tight bends.
            if (!clear_of_roads(c, f.hx, f.hz) || overlaps(c, std::max(f.hx, f.hz))) continue;
            // Keep to ground a house can stand on: no more than 3 m of slope across its plot.
            double lo = 1e9, hi = -1e9;
            for (double dx : {-f.hx, f.hx})
                for (double dz : {-f.hz, f.hz}) {
                    double g = ground_.height(c + V2(dx, dz));
                    lo = std::min(lo, g);
                    hi = std::max(hi, g);
                }
            if (hi - lo > 3.0) continue;
            add_house(templ, c, yaw_of(-left * side));
            ++placed;
        }
    }
}

// Needs the finished ground, because place() takes the height from grid_. The spots were already
// reserved by plan_houses, so nothing is registered again.
void LevelBuilder::add_houses() {
    if (houses_.empty()) return;
    Json group = object("Houses");
    for (const PlacedHouse& h : houses_) place(group, h.templ, h.c, h.yaw, 1.0, 0.05);
    objects_.push_back(group);
}

void LevelBuilder::add_depot_clutter() {
    if (!spec_.depots) return;
    Json group = object("Depots");
    const Road& main = roads_[0];
    Rng rng(spec_.seed * 13 + 1);
    std::vector<std::string> clutter = {"Prop_Crate_Stack",    "Prop_Container_Red",
                                        "Prop_Container_Blue", "Prop_Barrels",
                                        "Prop_Log_Pile",       "Prop_Container_Green"};
    const double ends[] = {start_s_, spec_.finish_enabled ? finish_s_ : -1.0};
    int yard = 0;
    // Each yard's first piece of clutter is a belt loader at work.
    bool loader_placed = false;
    for (const Pad& pad : pads_) {
        if (pad.half.x < 10.0) continue;  // house plots are the houses' own business
        // The yard's concrete, level with the ground the pad made.
        Json o = object("Yard_" + std::to_string(++yard), V3(pad.c.x, pad.h + 0.02, pad.c.y),
                        V3(0, yaw_of(pad.axis), 0));
        // A sheet of 5 x 5 vertices and 4 x 4 quads spanning the pad, with the picture repeating
        // every 6 m. Rows hold n + 1 vertices, so the quad at i = 2, j = 1 starts at vertex 7 and
        // uses 7, 12, 13 and 8. That order decides which side is up and has to match the upward
        // normals.
        MeshBuilder m;
        const int n = 4;
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                double x = pad.half.x * (2.0 * i / n - 1.0), z = pad.half.y * (2.0 * j / n - 1.0);
                m.vertex(V3(x, 0, z), V3(1.0), V2(x / 6.0, z / 6.0));
                m.normals.push_back(V3(0, 1, 0));
            }
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                int a = j * (n + 1) + i;
                m.quad(a, a + n + 1, a + n + 2, a + 1);
            }
        Json r = m.renderer(spec_.season == Season::Desert ? "sand" : "concrete", true, true);
        // Every vertex is white, so the colours per vertex carry nothing; the season's tint is set
        // once for the whole sheet instead.
        r.erase("vertex_colors");
        r["color"] =
            spec_.season == Season::Winter ? rgba(0.86, 0.88, 0.92) : rgba(0.9, 0.88, 0.84);
        r["cast_shadows"] = false;
        add_component(o, r);
        add_child(group, o);
    }
    for (double s : ends) {
        if (s < 0.0) continue;
        loader_placed = false;
        V2 p = main.pos_at(s), d = main.dir_at(s), left = left_of(d);
        double yaw = yaw_of(d);
        for (double side : {1.0, -1.0})
            for (double along : {-9.0, 0.0, 9.0}) {
                // Each end has six spots, three on either side of the road, and each stays empty
                // with a chance of 35%, which leaves about four filled on average.
                if (rng.chance(0.35)) continue;
                // Well clear of the road: a truck cutting the yard's corner has room.
                V2 c = p + d * along + left * (side * (main.half_width() + 7.5));
                if (road_distance(c) < 2.0) continue;
                std::string t = clutter[rng.range_int(0, static_cast<int>(clutter.size()))];
                // The ordinary piece is drawn first and then replaced, so the loader costs the
                // same number of draws as any other piece.
                if (!loader_placed) t = "Prop_Conveyor";
                loader_placed = true;
                place(group, t, c, yaw + (rng.chance(0.5) ? 0.0 : 180.0), 1.0, 0.02);
                occupy(c, 3.5);
            }
        // A pair of lamps 13 m further along the road than the end's own point, 2.5 m from the
        // edge. One that would come closer than 1.8 m to a road, as in a bend or at a junction, is
        // left out.
        for (double side : {1.0, -1.0}) {
            V2 c = p + d * 13.0 + left * (side * (main.half_width() + 2.5));
            if (road_distance(c) < 1.8) continue;
            place(group, "Prop_Lamp", c, yaw_of(-left * side), 1.0, 0.05);
            occupy(c, 1.0);
        }
    }
    // The group has children only once something was added, so this test keeps an empty group out
    // of the scene.
    if (group.contains("children")) objects_.push_back(group);
}

// Tries random spots and keeps those that free_spot accepts, so it belongs after houses, roadside
// features and signs, which then keep their places. Villages are skipped because plan_houses has
// dealt with them.
void LevelBuilder::add_scatter() {
    Json group = object("Nature");
    Rng rng(spec_.seed * 101 + 17);
    for (const ScatterSpec& sc : spec_.scatters) {
        if (sc.kind == "village") continue;
        bool tree = sc.kind == "forest" || sc.kind == "trees";
        double clearance =
            tree ? 4.0 : (sc.kind == "bushes" ? 1.5 : (sc.kind == "haystacks" ? 5.0 : 2.5));
        double spacing = tree ? 3.2 : 2.0;
        int placed = 0;
        // Eight attempts for each wanted item, so 100 trees get at most 800. On crowded or steep
        // ground fewer than the wanted count may appear, without an error.
        for (int attempt = 0; attempt < sc.count * 8 && placed < sc.count; ++attempt) {
            V2 p;
            // A negative radius means the whole level, less 6 m along each edge: on a 500 m side
            // the coordinate lies within 244 m of the middle.
            if (sc.radius < 0.0) {
                p = V2(rng.range(-0.5, 0.5) * (spec_.size_x - 12.0),
                       rng.range(-0.5, 0.5) * (spec_.size_z - 12.0));
            } else {
                // The square root spreads the points evenly over the disc. A draw of 0.25 gives
                // half the radius, and that inner circle is a quarter of the area; without the
                // root, half of all points would crowd into it.
                double a = rng.range(0.0, 2.0 * kPi), r = sc.radius * std::sqrt(rng.uniform());
                p = sc.c + V2(std::cos(a), std::sin(a)) * r;
            }
            if (!free_spot(p, clearance, spacing)) continue;
            // The grid node nearest to the spot, used for the slope test below. A normal whose
            // upward part is under 0.8 means a slope steeper than about 37 degrees, where nothing
            // is put.
            int c = static_cast<int>(std::round((p.x - grid_.x0) / grid_.cell)),
                r = static_cast<int>(std::round((p.y - grid_.z0) / grid_.cell));
            if (grid_.normal(std::clamp(c, 0, grid_.cols - 1), std::clamp(r, 0, grid_.rows - 1)).y <
                0.8)
                continue;
            double yaw = rng.range(0.0, 360.0);
            if (tree) {
                place(group, tree_kind(sc.variant, rng), p, yaw, rng.range(0.8, 1.25), 0.2);
                // Together with the 3.2 m spacing this radius keeps tree trunks at least 4.4 m
                // apart.
                occupy(p, 1.2);
            } else if (sc.kind == "rocks") {
                std::string t =
                    spec_.season == Season::Desert
                        ? "Prop_Rock_Red"
                        : (spec_.season == Season::Winter ? "Prop_Rock_Snow" : "Prop_Rock");
                // Sink and reserved radius both grow with the rock: at scale 2 it sits 0.5 m in
                // the ground and reserves 2 m around it.
                double scale = rng.range(0.6, 2.2);
                place(group, t, p, yaw, scale, 0.25 * scale);
                occupy(p, scale);
            } else if (sc.kind == "bushes") {
                place(group,
                      spec_.season == Season::Desert || spec_.season == Season::Autumn
                          ? "Prop_Bush_Dry"
                          : "Prop_Bush",
                      p, yaw, rng.range(0.7, 1.4), 0.15);
                occupy(p, 1.0);
            } else {
                place(group, "Prop_Haystack", p, yaw, rng.range(0.9, 1.1), 0.05);
                occupy(p, 1.2);
            }
            ++placed;
        }
    }
    if (group.contains("children")) objects_.push_back(group);
}

// Builds one panel between each two neighbouring points and leaves a gap where a panel cannot
// stand. Only x and z of the points are used; heights are read from the grid again. Fewer than two
// points give nothing, so callers may pass an empty run.
void LevelBuilder::fence_run(Json& group, const std::vector<V3>& points, const std::string& templ) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        V3 a = points[i], b = points[i + 1];
        V2 a2(a.x, a.z), b2(b.x, b.z), u = b2 - a2;
        double run = glm::length(u);
        // Also keeps the division by `run` below away from zero when two points coincide.
        if (run < 1.0) continue;
        V2 mid = (a2 + b2) * 0.5;
        // Each panel reserves 1.2 m, so with the spacing of 0.3 m the next panel's middle must be
        // 1.5 m away. At the usual step of 3 m neighbours pass; points set much closer would make
        // a fence block itself.
        if (!free_spot(mid, 0.8, 0.3)) continue;
        double rise = grid_.height(b2) - grid_.height(a2);
        if (std::fabs(rise) > 1.5) continue;
        // The segment's rails run along its local X. Neighbouring segments stand a hand's width
        // apart: a piece that comes loose is not wedged into the next one, and knocks it loose
        // when shoved into it.
        V3 rot(0, yaw_of(u / run) - 90.0, std::atan2(rise, run) * 180.0 / kPi);
        // The panel is 3 m long at scale 1, so it is stretched to the run less the gap. Its height
        // and thickness stay as they are.
        Json o = object(templ.substr(5) + "_" + std::to_string(++counter_),
                        V3(mid.x, grid_.height(mid) - 0.05, mid.y), rot,
                        V3((run - kFenceGap) / 3.0, 1.0, 1.0));
        o["template"] = templ;
        add_child(group, std::move(o));
        occupy(mid, 1.2);
    }
}

// Handles what stands beside the road. Mud, fords and ice are passed over here; add_auto_signs
// puts up the warnings for those on the main road.
void LevelBuilder::add_along_features() {
    Json group = object("Roadside");
    Rng rng(spec_.seed * 57 + 3);
    for (const AlongSpec& a : spec_.along) {
        if (a.kind == "mud" || a.kind == "ford" || a.kind == "ice") continue;
        const Road& road = road_of(a);
        const double hw = road.half_width();
        std::vector<double> sides;
        // Left is +1 and right is -1 throughout. Any value other than "left" or "right" passes
        // both tests and so means both sides.
        if (a.side != "right") sides.push_back(1.0);
        if (a.side != "left") sides.push_back(-1.0);
        if (a.kind == "sign") {
            // A sign needs only the start of its stretch. It is turned against the road's
            // direction, so that drivers following the road see its face, and it is placed without
            // asking free_spot because the description asked for it.
            double s = along(a, road, false);
            static const std::map<std::string, std::string> signs = {
                {"warning", "Prop_Sign_Warning"},
                {"left", "Prop_Sign_Left"},
                {"right", "Prop_Sign_Right"},
                {"stop", "Prop_Sign_Stop"},
                {"km", "Prop_Sign_Km"},
                {"bridge", "Prop_Sign_Bridge"},
                {"slippery", "Prop_Sign_Slippery"},
                {"climb", "Prop_Sign_Climb"}};
            for (double side : sides) {
                V2 p = road.pos_at(s) + left_of(road.dir_at(s)) * (side * (hw + a.offset));
                place(group, signs.at(a.variant), p, yaw_of(-road.dir_at(s)), 1.0, 0.1);
                occupy(p, 0.6);
            }
            continue;
        }
        double s0 = along(a, road, false), s1 = along(a, road, true);
        for (double side : sides) {
            if (a.kind == "fence") {
                std::vector<V3> pts;
                // The small tolerance keeps the last point when rounding pushes s just past the
                // end: a 30 m stretch gives 11 points and 10 panels. A remainder shorter than 3 m
                // stays open.
                for (double s = s0; s <= s1 + 1e-6; s += 3.0) {
                    // On and near a bridge the points so far are built and cleared, so no panel
                    // joins the two banks. While the bridge lasts the list is empty and the
                    // repeated calls add nothing.
                    if (road.on_bridge(s, 6.0)) {
                        fence_run(group, pts, fence_template(a.variant));
                        pts.clear();
                        continue;
                    }
                    V2 p = road.pos_at(s) + left_of(road.dir_at(s)) * (side * (hw + a.offset));
                    pts.push_back(V3(p.x, grid_.height(p), p.y));
                }
                fence_run(group, pts, fence_template(a.variant));
            } else if (a.kind == "poles") {
                // A blocked pole is left out and the others keep their 38 m steps. The break after
                // this loop means that "both sides" gives poles on the left only.
                for (double s = s0; s <= s1; s += 38.0) {
                    V2 p = road.pos_at(s) + left_of(road.dir_at(s)) * (side * (hw + a.offset));
                    if (!free_spot(p, 2.5, 1.0)) continue;
                    place(group, "Prop_Power_Pole", p, yaw_of(road.dir_at(s)), 1.0, 0.3);
                    occupy(p, 1.0);
                }
                break;  // one line of poles
            } else if (a.kind == "alley") {
                for (double s = s0; s <= s1; s += 12.0) {
                    V2 p = road.pos_at(s) + left_of(road.dir_at(s)) * (side * (hw + a.offset));
                    if (!free_spot(p, 3.0, 2.5)) continue;
                    place(group, tree_kind(a.variant, rng), p, rng.range(0.0, 360.0),
                          rng.range(0.9, 1.15), 0.2);
                    occupy(p, 1.2);
                }
            }
        }
    }
    if (group.contains("children")) objects_.push_back(group);
}

// The order of the blocks is the order of priority, since put() refuses a sign within 25 m of one
// already there: bridges, then mud and fords, ice, winter, bends, climbs and last the distance
// signs.
void LevelBuilder::add_auto_signs() {
    if (spec_.kind == Kind::Free) return;
    Json group = object("Signs");
    const Road& main = roads_[0];
    const double hw = main.half_width();
    std::vector<double> used;
    auto put = [&](const std::string& templ, double s, double side = -1.0) {
        if (s < start_s_ + 8.0 || s > finish_s_ - 20.0 || main.on_bridge(s, 8.0)) return;
        // Distance is compared along the road only, so a sign on the other side blocks too. Only
        // signs that were really placed are recorded, so a refused one does not keep others away.
        for (double u : used)
            if (std::fabs(u - s) < 25.0) return;
        V2 p = main.pos_at(s) + left_of(main.dir_at(s)) * (side * (hw + 1.6));
        if (!free_spot(p, 1.2, 0.8)) return;
        place(group, templ, p, yaw_of(-main.dir_at(s)), 1.0, 0.1);
        occupy(p, 0.6);
        used.push_back(s);
    };
    for (const Bridge& b : main.bridges) put("Prop_Sign_Bridge", b.s0 - 35.0);
    // Compares addresses, so only features on the main road itself count. The sign stands 30 m
    // before the feature begins.
    for (const AlongSpec& a : spec_.along)
        if ((a.kind == "mud" || a.kind == "ford") && &road_of(a) == &main)
            put("Prop_Sign_Warning", along(a, main, false) - 30.0);
    for (const AlongSpec& a : spec_.along)
        if (a.kind == "ice" && &road_of(a) == &main)
            put("Prop_Sign_Slippery", along(a, main, false) - 30.0);
    if (spec_.season == Season::Winter) put("Prop_Sign_Slippery", start_s_ + 35.0);
    // Bends: a chevron sign on the outside, where the bend begins.
    double last_bend = -1e9;
    for (double s = start_s_ + 20.0; s < finish_s_ - 20.0; s += 4.0) {
        // The radius of the circle through three points 6 m apart along the road; 45 m or less
        // counts as a bend. After one is found the next 90 m are ignored, even if its sign was
        // refused, so a long bend gets one sign.
        double r = circle_radius(main.pos_at(s - 6.0), main.pos_at(s), main.pos_at(s + 6.0));
        if (r > 45.0 || s - last_bend < 90.0) continue;
        V2 d0 = main.dir_at(s - 6.0), d1 = main.dir_at(s + 6.0);
        // The sign of the cross product tells the turn. Going from +Z (0, 1) towards -X (-1, 0)
        // gives +1, a left turn, and its outside is the right, hence side -1.
        bool left_turn = d0.x * d1.y - d0.y * d1.x > 0.0;
        put(left_turn ? "Prop_Sign_Left" : "Prop_Sign_Right", s - 10.0, left_turn ? -1.0 : 1.0);
        last_bend = s;
    }
    // Climbs: a warning where the road starts up a long steep stretch.
    double last_climb = -1e9;
    for (double s = start_s_ + 20.0; s < finish_s_ - 40.0; s += 5.0) {
        // The mean grade over the next 30 m; the limit of 0.065 is 1.95 m of height. Steep
        // descents count as well and get the general warning sign.
        double grade = (main.height_at(s + 30.0) - main.height_at(s)) / 30.0;
        if (std::fabs(grade) < 0.065 || s - last_climb < 150.0) continue;
        put(grade > 0 ? "Prop_Sign_Climb" : "Prop_Sign_Warning", s - 15.0);
        last_climb = s;
    }
    for (double s = start_s_ + 500.0; s < finish_s_ - 30.0; s += 500.0)
        put("Prop_Sign_Km", s, -1.0);
    if (group.contains("children")) objects_.push_back(group);
}

void LevelBuilder::add_fields() {
    if (spec_.fields.empty()) return;
    Json group = object("Fields");
    Rng rng(spec_.seed * 71 + 9);
    int index = 0;
    for (const FieldSpec& f : spec_.fields) {
        double a = f.yaw * kPi / 180.0;
        // The field's own axes on the ground, across and along its heading. At yaw 0 they are +X
        // and +Z; at 90 degrees `az` points to +X and `ax` to -Z.
        V2 ax(std::cos(a), -std::sin(a)), az(std::sin(a), std::cos(a));
        // The overlay follows the ground closely enough at half a ground cell (3 m at most).
        const double step = std::max(3.0, grid_.cell * 0.5);
        // Counts vertices, one more than cells. At a step of 3 m a 30 m side gives 11 vertices and
        // 10 cells; the minimum of 2 leaves at least one cell.
        int nx = std::max(2, static_cast<int>(std::ceil(f.size.x / step)) + 1);
        int nz = std::max(2, static_cast<int>(std::ceil(f.size.y / step)) + 1);
        struct Crop {
            const char* texture;
            V3 color, stripe;
        };
        static const std::map<std::string, Crop> crops = {
            {"wheat", {"sand", V3(1.0, 0.88, 0.5), V3(0.92, 0.78, 0.42)}},
            {"sunflower", {"grass", V3(1.0, 1.0, 0.45), V3(0.7, 0.8, 0.3)}},
            {"plough", {"mud", V3(1.0, 0.92, 0.85), V3(0.75, 0.68, 0.6)}},
            {"meadow", {"grass", V3(0.95, 1.0, 0.85), V3(0.85, 0.95, 0.75)}},
            {"stubble", {"sand", V3(0.92, 0.82, 0.58), V3(0.8, 0.7, 0.48)}}};
        const Crop& crop = crops.at(f.crop);
        V3 centre(f.c.x, grid_.height(f.c), f.c.y);
        // The field's object stands at this rounded point and the vertices are stored relative to
        // it, so both must use the same value or the field shifts.
        V3 origin(std::round(centre.x), std::round(centre.y), std::round(centre.z));
        MeshBuilder m;
        std::vector<char> ok(static_cast<std::size_t>(nx) * nz);
        for (int j = 0; j < nz; ++j)
            for (int i = 0; i < nx; ++i) {
                double u = -0.5 * f.size.x + f.size.x * i / (nx - 1),
                       v = -0.5 * f.size.y + f.size.y * j / (nz - 1);
                V2 p = f.c + ax * u + az * v;
                // Marks vertices too near a road, in water or at the level's edge. They are still
                // added to the mesh, because the quads find their corners by the index j * nx + i.
                ok[static_cast<std::size_t>(j) * nx + i] =
                    grid_.inside(p, 2.0) && road_distance(p) > 1.5 && !ground_.water(p);
                // The lift grows with the step, as a coarser sheet cuts deeper through bumps
                // between its vertices: 6 cm at 3 m, 9 cm at 6 m. Odd columns take the stripe
                // colour.
                m.vertex(V3(p.x, grid_.height(p) + 0.03 + 0.01 * step, p.y) - origin,
                         i % 2 ? crop.stripe : crop.color);
            }
        for (int j = 0; j + 1 < nz; ++j)
            for (int i = 0; i + 1 < nx; ++i) {
                int v00 = j * nx + i, v10 = v00 + 1, v01 = v00 + nx, v11 = v01 + 1;
                // One bad corner drops the whole quad, so the field ends a little before a road or
                // water and never reaches over it.
                if (!ok[v00] || !ok[v10] || !ok[v01] || !ok[v11]) continue;
                m.quad(v00, v01, v11, v10);
            }
        Json field = object("Field_" + std::to_string(++index), origin);
        Json r = m.renderer(crop.texture, false, false);
        r["cast_shadows"] = false;
        add_component(field, r);
        add_child(group, field);
        if (f.fence) {
            std::vector<V3> pts;
            V2 corners[] = {f.c + ax * (-0.5 * f.size.x - 1) + az * (-0.5 * f.size.y - 1),
                            f.c + ax * (0.5 * f.size.x + 1) + az * (-0.5 * f.size.y - 1),
                            f.c + ax * (0.5 * f.size.x + 1) + az * (0.5 * f.size.y + 1),
                            f.c + ax * (-0.5 * f.size.x - 1) + az * (0.5 * f.size.y + 1)};
            for (int k = 0; k < 4; ++k) {
                V2 a0 = corners[k], a1 = corners[(k + 1) % 4];
                // Divides the side into whole panels of about 3 m: 32 m gives 11 panels of 2.9 m.
                // The fence runs 1 m outside the field, and fence_run opens it where a road
                // passes.
                int n = std::max(1, static_cast<int>(std::round(glm::length(a1 - a0) / 3.0)));
                for (int i = 0; i <= n; ++i) {
                    V2 p = a0 + (a1 - a0) * (static_cast<double>(i) / n);
                    pts.push_back(V3(p.x, grid_.height(p), p.y));
                }
                fence_run(group, pts, "Prop_Fence_Wood");
                pts.clear();
            }
        }
        if (f.crop == "stubble") {
            // Up to eight haystacks in the middle 80% of the field. A spot that is taken is not
            // tried again, so there may be fewer.
            for (int k = 0; k < 8; ++k) {
                V2 p = f.c + ax * rng.range(-0.4, 0.4) * f.size.x +
                       az * rng.range(-0.4, 0.4) * f.size.y;
                if (!free_spot(p, 4.0, 3.0)) continue;
                place(group, "Prop_Haystack", p, rng.range(0, 360), 1.0, 0.05);
                occupy(p, 1.2);
            }
        }
    }
    objects_.push_back(group);
}

// Scatters tufts tile by tile, one mesh for each tile. It belongs after everything that reserves
// ground, because tufts only avoid what free_spot knows by then.
void LevelBuilder::add_grass() {
    if (spec_.grass <= 0.0) return;
    Json grass = object("Grass_Objects");
    Rng rng(spec_.seed * 1009 + 77);
    const double tile = 64.0;
    V3 low, high;
    switch (spec_.season) {
        case Season::Autumn:
            low = V3(0.5, 0.45, 0.2);
            high = V3(0.85, 0.72, 0.35);
            break;
        case Season::Mountain:
            low = V3(0.2, 0.38, 0.12);
            high = V3(0.45, 0.62, 0.25);
            break;
        default:
            low = V3(0.18, 0.36, 0.1);
            high = V3(0.5, 0.68, 0.22);
            break;
    }
    const V3 flowers[] = {V3(1.0, 0.9, 0.2), V3(1.0, 1.0, 1.0), V3(0.7, 0.45, 0.9),
                          V3(0.95, 0.3, 0.25)};
    // Rounded up, so the last tiles may reach past the level: 500 m takes 8 tiles, 512 m in all.
    // Points beyond the edge are rejected by free_spot.
    int tiles_x = static_cast<int>(std::ceil(spec_.size_x / tile)),
        tiles_z = static_cast<int>(std::ceil(spec_.size_z / tile));
    // Grass is only near the roads; on a long road network it thins out, so that the level stays
    // quick to load (about kMostTufts tufts).
    double road_length = 0.0;
    for (const Road& r : roads_) road_length += r.length;
    const double near_area = road_length * 2.0 * 20.0;
    // Tufts per 100 square metres. For 2 km of road the strip of 20 m on both sides is 80000
    // square metres, so the limit is 250000 / 80000, about 3.1; a lower value in the description
    // stands. The inner max avoids dividing by zero without roads.
    const double density = std::min(spec_.grass, kMostTufts * 100.0 / std::max(near_area, 1.0));
    for (int tz = 0; tz < tiles_z; ++tz)
        for (int tx = 0; tx < tiles_x; ++tx) {
            V2 lo(-0.5 * spec_.size_x + tx * tile, -0.5 * spec_.size_z + tz * tile);
            V3 origin(lo.x + 0.5 * tile, 0.0, lo.y + 0.5 * tile);
            MeshBuilder m;
            // A tile covers 4096 square metres, so a density of 3 means 122 attempts. Most tiles
            // away from roads end up with far fewer tufts than that, or none.
            int tries = static_cast<int>(tile * tile * density / 100.0);
            for (int k = 0; k < tries; ++k) {
                V2 p = lo + V2(rng.uniform(), rng.uniform()) * tile;
                // A tuft is kept with the chance 1.2 - d / 24: certain up to 4.8 m from the road,
                // 70% at 12 m and 20% at 24 m, beyond which there is none.
                double d = road_distance(p);
                // Near the roads, where the camera passes; thinner farther out.
                if (d < 1.4 || d > 24.0 || rng.uniform() > 1.2 - d / 24.0) continue;
                // The spacing is zero and tufts are not registered, so they keep off props and
                // pads but may grow into one another.
                if (!free_spot(p, 1.4, 0.0)) continue;
                double y = grid_.height(p) - 0.03;
                double height = rng.range(0.3, 0.65);
                bool flower = spec_.season == Season::Summer && rng.chance(0.12);
                // A tuft is two single triangles, each 0.18 m wide at the foot and turned at
                // random. Each vertex gets an upward normal, so the blades are lit like level
                // ground whichever way they face.
                for (int b = 0; b < 2; ++b) {
                    double a = rng.range(0.0, 2.0 * kPi);
                    V2 w(std::cos(a) * 0.09, std::sin(a) * 0.09),
                        lean(rng.range(-0.12, 0.12), rng.range(-0.12, 0.12));
                    V3 base(p.x, y, p.y);
                    int i0 = m.vertex(base + V3(w.x, 0, w.y) - origin, low);
                    int i1 = m.vertex(base - V3(w.x, 0, w.y) - origin, low);
                    // Only the first blade of a flowering tuft carries the flower's colour at its
                    // tip; the other stays grass.
                    V3 tip_color = flower && b == 0 ? flowers[rng.range_int(0, 4)] : high;
                    int i2 = m.vertex(base + V3(lean.x, height, lean.y) - origin, tip_color);
                    m.triangle(i0, i1, i2);
                    for (int n = 0; n < 3; ++n) m.normals.push_back(V3(0, 1, 0));
                }
            }
            if (m.empty()) continue;
            Json piece = object("Grass_" + std::to_string(tx) + "_" + std::to_string(tz), origin);
            Json r = m.renderer("", false, true);
            r["cast_shadows"] = false;
            add_component(piece, r);
            add_child(grass, piece);
        }
    objects_.push_back(grass);
}

// The ground under each show is checked before its objects are made, so unsuitable ground stops
// the build with a message. The check reads grid_ and needs the finished ground.
void LevelBuilder::add_showcases() {
    if (spec_.showcases.empty()) return;
    // The show's fixed numbers (Presentation): out along +x to 35.5, back to 20; the shadow that
    // follows it lies at -1.9 m, just over ground levelled at -1.95 m.
    constexpr double kGround = -1.95, kFrom = 19.0, kTo = 37.0;
    Json group = object("Showcases");
    int index = 0;
    for (const ShowcaseSpec& sc : spec_.showcases) {
        // Samples a strip 6 m wide, starting at 19 or 3 m behind the showcase, whichever is less:
        // one at x = 20 is checked from 17. Heights from -2.03 to -1.87 m pass.
        for (double x = std::min(kFrom, sc.c.x - 3.0); x <= kTo; x += 0.5)
            for (double z = sc.c.y - 3.0; z <= sc.c.y + 3.0; z += 1.0)
                if (std::fabs(grid_.height(V2(x, z)) - kGround) > 0.08)
                    throw DescError(spec_.file + ":" + std::to_string(sc.line) +
                                    ": the showcase's show needs level ground at " +
                                    "-1.95 m from x = 19 to 37; a road or a house there holds the "
                                    "ground at its own height");
        // The shadow finds its showcase by the path "Showcases/" plus this name, so the group's
        // name and this one must change together with that entry.
        const std::string name = "Showcase_" + std::to_string(++index);
        // Its nose is its own -x: the show drives it along its left.
        Json o = object(name, V3(sc.c.x, kGround, sc.c.y), V3(0, 180, 0));
        o["template"] = "Prop_Showcase_Tractor";
        add_component(o, {{"type", "Presentation"}});
        add_child(group, o);
        Json shadow =
            object(name + "_shadow", V3(sc.c.x, -1.9, sc.c.y), V3(90, 180, 0), V3(4.2, 2.4, 1));
        Json look = renderer("quad", V3(0.0), "", 0.45);
        look["cast_shadows"] = false;
        add_component(shadow, look);
        add_component(shadow,
                      {{"type", "shadows"}, {"entity", "Showcases/" + name}, {"rotateX", 90}});
        add_child(group, shadow);
        // Five overlapping circles, at 19, 23, 27, 31 and 35, reserve the whole track. This helps
        // only against things that ask free_spot afterwards.
        for (double x = kFrom; x <= kTo; x += 4.0) occupy(V2(x, sc.c.y), 5.0);
    }
    objects_.push_back(group);
}

}  // namespace zvl
