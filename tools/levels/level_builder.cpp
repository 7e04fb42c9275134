#include "level_builder.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "scene_json.h"

namespace zvl {

namespace {

constexpr double kRouteSpacing = 5.0;  // m between the route's points
constexpr double kSurfaceLift = 0.04;  // m the road's picture lies above the ground it is cut into
// m at each end of a bridge where its deck lies on the held ground (the abutment holds the ground
// farther, so that the grid triangles reaching over the gap start past this).
constexpr double kDeckOnGround = 4.0;
constexpr int kTileCells = 16;       // ground mesh tiles, cells per side (indices stay small)
constexpr double kRoadChunk = 70.0;  // m of road per mesh

std::string line_of(const LevelDescription& spec, int line) {
    return spec.file + ":" + std::to_string(line) + ": ";
}

double round10(double v) { return std::round(v / 10.0) * 10.0; }

// Metres to the next row of a road's mesh: short in bends, where the edges must follow the curve
// to a few centimetres, and on bridges, whose ends must meet the ground exactly.
double row_step(const Road& road, double s) {
    if (road.on_bridge(s, 4.0)) return 2.0;
    double radius = circle_radius(road.pos_at(s - 4.0), road.pos_at(s), road.pos_at(s + 4.0));
    return std::clamp(std::sqrt(8.0 * radius * 0.04), 2.0, 6.0);
}

// How each season looks: the ground's picture, the sky and the light.
struct Look {
    const char* ground_texture;
    V3 sun;
    double noon_elevation;
    Json sky_palette;
};

Look look_of(Season s) {
    switch (s) {
        case Season::Autumn:
            return {"grass",
                    V3(1.0, 0.9, 0.76),
                    38.0,
                    {{"day_zenith", rgba(0.33, 0.47, 0.7)},
                     {"day_horizon", rgba(0.8, 0.78, 0.72)},
                     {"day_sun", rgba(1.0, 0.88, 0.72)},
                     {"sun_max_intensity", 1.0}}};
        case Season::Winter:
            return {"snow",
                    V3(0.95, 0.96, 1.0),
                    22.0,
                    {{"day_zenith", rgba(0.45, 0.6, 0.8)},
                     {"day_horizon", rgba(0.84, 0.88, 0.93)},
                     {"day_sun", rgba(0.96, 0.96, 1.0)},
                     {"sun_max_intensity", 0.95},
                     {"day_ambient_intensity", 1.1}}};
        case Season::Desert:
            return {"sand",
                    V3(1.0, 0.95, 0.85),
                    72.0,
                    {{"day_zenith", rgba(0.28, 0.5, 0.85)},
                     {"day_horizon", rgba(0.9, 0.83, 0.68)},
                     {"day_sun", rgba(1.0, 0.95, 0.84)},
                     {"sun_max_intensity", 1.25}}};
        case Season::Mountain:
            return {"snow",
                    V3(1.0, 0.96, 0.9),
                    48.0,
                    {{"day_zenith", rgba(0.18, 0.4, 0.86)},
                     {"day_horizon", rgba(0.7, 0.82, 0.95)},
                     {"sun_max_intensity", 1.15}}};
        case Season::Summer:
        default:
            return {"grass", V3(1.0, 0.96, 0.88), 60.0, Json::object()};
    }
}

// The description with its hazards made into lakes and pits: each lies straight on from its place
// along the road, as near as it fits without reaching any road.
LevelDescription with_hazards(const LevelDescription& spec) {
    if (spec.hazards.empty()) return spec;
    LevelDescription out = spec;
    std::vector<Road> layouts;
    for (const RoadDescription& rs : spec.roads) {
        Curve curve = road_curve(rs, layouts);
        Road r;
        r.spec = &rs;
        r.length = curve.length;
        for (const CurveSample& c : curve.samples) r.samples.push_back({c.p, c.t, c.s, 0.0, false});
        layouts.push_back(std::move(r));
    }
    for (const HazardSpec& h : spec.hazards) {
        const Road* road = &layouts[0];
        for (const Road& r : layouts)
            if (r.spec->name == h.road) road = &r;
        double s = h.at.resolve(road->length);
        V2 from = road->pos_at(s), dir = road->dir_at(s);
        bool placed = false;
        for (double t = h.radius + 2.0; t < h.radius + 90.0 && !placed; t += 2.0) {
            V2 c = from + dir * t;
            if (std::fabs(c.x) > spec.size_x * 0.5 - h.radius - 15.0 ||
                std::fabs(c.y) > spec.size_z * 0.5 - h.radius - 15.0)
                break;
            bool clear = true;
            for (const Road& r : layouts)
                for (const RoadSample& rs : r.samples)
                    if (glm::length(rs.p - c) < h.radius + r.half_width() + 6.0) clear = false;
            if (!clear) continue;
            LakeSpec lake;
            lake.c = c;
            lake.radius = h.radius;
            lake.dry = h.kind == "pit";
            lake.depth = lake.dry ? 16.0 : 5.0;
            lake.line = h.line;
            out.lakes.push_back(lake);
            placed = true;
        }
        if (!placed)
            throw DescError(spec.file + ":" + std::to_string(h.line) +
                            ": there is no room for the hazard straight on from there (inside the "
                            "map, clear of the roads)");
    }
    return out;
}

}  // namespace

LevelBuilder::LevelBuilder(const LevelDescription& spec, const TruckFit& truck)
    : spec_(with_hazards(spec)),
      truck_(truck),
      ground_(spec_),
      grid_(spec.size_x, spec.size_z, spec.cell),
      rng_(spec.seed * 2654435761ull + 7) {}

double LevelBuilder::max_grade() const {
    double worst = 0.0;
    for (const Road& r : roads_)
        for (std::size_t i = 1; i < r.samples.size(); ++i)
            worst = std::max(worst, std::fabs(r.samples[i].h - r.samples[i - 1].h) /
                                        (r.samples[i].s - r.samples[i - 1].s));
    return worst;
}

double LevelBuilder::climb() const {
    if (roads_.empty()) return 0.0;
    double lo = 1e9, hi = -1e9;
    for (const RoadSample& s : roads_[0].samples) {
        lo = std::min(lo, s.h);
        hi = std::max(hi, s.h);
    }
    return hi - lo;
}

const Road& LevelBuilder::road_of(const AlongSpec& a) const {
    if (a.road.empty()) return roads_[0];
    for (const Road& r : roads_)
        if (r.spec->name == a.road) return r;
    return roads_[0];
}

double LevelBuilder::along(const AlongSpec& a, const Road& road, bool end) const {
    double s0 = a.from.resolve(road.length);
    double s = end ? (a.has_to ? a.to.resolve(road.length) : s0 + a.length) : s0;
    if (s < 0.0 || s > road.length + 1e-6) {
        std::ostringstream m;
        m << line_of(spec_, a.line) << "'" << a.kind << "' reaches " << std::lround(s)
          << " m along road '" << road.spec->name << "', which is " << std::lround(road.length)
          << " m long";
        throw DescError(m.str());
    }
    if (end && s <= s0)
        throw DescError(line_of(spec_, a.line) + "'" + a.kind +
                        "' ends before it starts (to= must lie beyond at=)");
    return s;
}

void LevelBuilder::lay_out_roads() {
    for (const RoadDescription& rs : spec_.roads) {
        Curve curve = road_curve(rs, roads_);
        Road r;
        r.spec = &rs;
        r.length = curve.length;
        for (const CurveSample& c : curve.samples) r.samples.push_back({c.p, c.t, c.s, 0.0, false});
        roads_.push_back(std::move(r));
    }
    needs_.assign(roads_.size(), RoadNeeds{});
}

void LevelBuilder::index_roads() {
    for (std::size_t ri = 0; ri < roads_.size(); ++ri)
        for (std::size_t i = 0; i < roads_[ri].samples.size(); ++i) {
            road_index_.add(roads_[ri].samples[i].p, static_cast<int>(road_samples_.size()));
            road_samples_.push_back({static_cast<int>(ri), static_cast<int>(i)});
        }
}

void LevelBuilder::plan_roads() {
    lay_out_roads();
    const Road& main = roads_[0];
    start_s_ = spec_.has_start ? spec_.start.resolve(main.length) : 12.0;
    finish_s_ = spec_.finish_enabled
                    ? (spec_.has_finish ? spec_.finish.resolve(main.length) : main.length - 22.0)
                    : main.length - 10.0;
    const std::string at = spec_.file + ": ";
    if (start_s_ < 4.0 || start_s_ > main.length - 60.0)
        throw DescError(
            (spec_.start_line ? line_of(spec_, spec_.start_line) : at) +
            "the start must be at least 4 m from the main road's start and 60 m before its end");
    if (finish_s_ > main.length - 4.0 || finish_s_ < start_s_ + 60.0)
        throw DescError(
            (spec_.finish_line ? line_of(spec_, spec_.finish_line) : at) +
            "the finish must be at least 60 m past the start and 4 m before the main road's end");

    // The truck starts and stops on level ground; depots widen that into yards.
    double yard = spec_.depots ? 16.0 : 9.0;
    needs_[0].holds.push_back(
        {std::max(0.0, start_s_ - yard), start_s_ + yard, 0.0, "the start's yard"});
    if (spec_.finish_enabled)
        needs_[0].holds.push_back({finish_s_ - yard - 2.0,
                                   std::min(main.length, finish_s_ + yard + 2.0), 0.0,
                                   "the finish's yard"});
    for (const AlongSpec& a : spec_.along) {
        if (a.kind != "ford") continue;
        const Road& road = road_of(a);
        std::size_t ri = static_cast<std::size_t>(&road - roads_.data());
        double s0 = along(a, road, false), s1 = along(a, road, true);
        if (road.on_bridge(s0, 30.0) || road.on_bridge(s1, 30.0))
            throw DescError(line_of(spec_, a.line) + "a ford must be at least 30 m from a bridge");
        // The road dips a little deeper than the water stands over it.
        const double dip = a.depth + 0.25;
        const double reach = ford_ramp(dip, road.spec->grade) + kFordRim;
        for (const ProfileHold& other : needs_[ri].holds)
            if (s1 + reach > other.s0 && s0 - reach < other.s1)
                throw DescError(line_of(spec_, a.line) + "the ford and " + other.what +
                                " overlap; a ford needs " + std::to_string(std::lround(reach)) +
                                " m of level road either side");
        needs_[ri].holds.push_back({s0, s1, dip, "the ford of line " + std::to_string(a.line)});
    }
    for (std::size_t ri = 0; ri < roads_.size(); ++ri)
        for (const ProfileHold& h : needs_[ri].holds)
            for (const Bridge& b : roads_[ri].bridges)
                if (h.s1 > b.s0 && h.s0 < b.s1)
                    throw DescError(line_of(spec_, b.line) +
                                    "the start, the finish and fords cannot be on a bridge");
    index_roads();
}

double LevelBuilder::road_distance(const V2& p, const Road** nearest, double* s) const {
    double best = 1e18;
    road_index_.near(p, 48.0, [&](int id) {
        const auto& [ri, si] = road_samples_[id];
        const Road& r = roads_[ri];
        double d = glm::length(r.samples[si].p - p) - r.half_width();
        if (d < best) {
            best = d;
            if (nearest) *nearest = &r;
            if (s) *s = r.samples[si].s;
        }
    });
    return best;  // from the road's edge; 1e18 when no road is within reach
}

void LevelBuilder::make_ground() {
    // The layouts become full roads with their height profiles.
    std::vector<Road> built = build_roads(spec_, ground_, needs_, grid_);
    for (std::size_t i = 0; i < built.size(); ++i) roads_[i] = std::move(built[i]);
    if (spec_.depots) {
        const Road& main = roads_[0];
        pads_.push_back({main.pos_at(start_s_), main.dir_at(start_s_), V2(11.0, 14.0),
                         main.height_at(start_s_), 1.0, true});
        if (spec_.finish_enabled)
            pads_.push_back({main.pos_at(finish_s_), main.dir_at(finish_s_), V2(12.0, 15.0),
                             main.height_at(finish_s_), 1.0, true});
    }
    // A showcase's show runs on ground levelled at -1.95 m, where its shadow lies (add_showcases).
    for (const ShowcaseSpec& sc : spec_.showcases)
        pads_.push_back({V2(28.0, sc.c.y), V2(0, 1), V2(9.5, 4.0), -1.95, 1.0});
    shape_ground(grid_, ground_, roads_, pads_);
    raise_ford_banks();
    // Collider and mesh share these values, to the centimetre.
    for (double& h : grid_.h) h = std::round(h * 100.0) / 100.0;
    // What the wheels roll on is the ground, which follows the profile in straight pieces a cell
    // long (a sharp change of grade is rounded off between its samples): the road's picture and
    // its route take their heights from it. Bridge decks keep the profile; where they meet the
    // ground the ground is held at it.
    for (Road& road : roads_)
        for (RoadSample& s : road.samples)
            if (!road.on_bridge(s.s, -kDeckOnGround)) s.h = grid_.height(s.p);
}

Json LevelBuilder::build() {
    if (spec_.kind == Kind::Parking) return build_parking();
    plan_roads();
    plan_houses();
    make_ground();
    add_level_objects();
    add_terrain();
    add_roads();
    add_bridges();
    add_water();
    add_mud_and_fords();
    add_start_and_load();
    add_finish();
    add_route();
    add_die_zones();
    add_houses();
    add_depot_clutter();
    add_fields();
    add_along_features();
    add_auto_signs();
    add_showcases();
    add_scatter();
    add_grass();
    add_world_edges();
    check_zones();
    Json scene = Json::object();
    scene["objects"] = Json::array();
    for (Json& o : objects_) scene["objects"].push_back(std::move(o));
    return scene;
}

namespace {

// The level camera a player meets: the chase camera (twelve views) in free ride, on the mountain and
// in the first season's summer, the cab camera (twelve views, two live mirrors, quiet in the cab)
// in autumn and in the last season's desert and mountains, the vehicle package's truck camera
// (chase, cab and the two load views, turned by dragging) in winter. A description's `camera`
// entry chooses for itself.
std::string camera_template(const LevelDescription& spec) {
    if (!spec.camera.empty()) return spec.camera;
    // A parking level is added to the parking scene, whose own set-up makes the camera.
    if (spec.kind == Kind::Parking) return "MainCameraGame";
    if (spec.kind == Kind::Free || spec.kind == Kind::Mountain) return "MainCameraSmooth";
    switch (spec.season) {
        case Season::Summer:
            return "MainCameraSmooth";
        case Season::Autumn:
        case Season::Desert:
        case Season::Mountain:
            return "MainCameraPELK";
        case Season::Winter:
            return "MainCameraGame";
    }
    return "MainCameraGame";
}

}  // namespace

void LevelBuilder::add_level_objects() {
    const Road& main = roads_[0];
    V2 p = main.pos_at(start_s_), d = main.dir_at(start_s_);
    double yaw = yaw_of(d);
    V3 start(p.x, main.height_at(start_s_), p.y);

    // The level set-up; the game camera is made where it stands, behind and above the truck.
    V3 cam = start - V3(d.x, 0, d.y) * 11.0 + V3(0, 4.5, 0);
    Json setup = object("LEVEL_MANAGER_ZMK1", cam, V3(12, yaw, 0));
    Json lm = {{"type", "LEVEL_MANAGER_ZMK1"},
               {"NameNextLevelOpen", spec_.next},
               {"Truck_Player", "Kamaz"},
               {"Truck_Player_Pos", "Truck_Player_Pos"},
               {"MainCameraGame", camera_template(spec_)},
               {"CANVAS_GAME", "CANVAS_GAME"},
               {"Min_money", spec_.reward_min},
               {"Max_money", spec_.reward_max},
               {"LightSunReflect", "Light_Reflect"},
               {"skydome", "Light_Sun"}};
    if (spec_.grass > 0.0) lm["Grass_level"] = "Grass_Objects";
    add_component(setup, lm);
    objects_.push_back(setup);
    add_lights_and_sounds(start);
}

void LevelBuilder::add_lights_and_sounds(const V3& start) {
    Look look = look_of(spec_.season);
    Json sun = object("Light_Sun", V3(0, 120, 0), V3(50, 30, 0));
    add_component(sun, {{"type", "Light"},
                        {"kind", "directional"},
                        {"color", rgba(look.sun.x, look.sun.y, look.sun.z)},
                        {"intensity", 1.0},
                        {"shadows", 1}});
    Json sky = {{"type", "Sky"},
                {"hour", num(spec_.hour)},
                {"noon_elevation", num(look.noon_elevation)},
                {"noon_azimuth", num(std::fmod(static_cast<double>(spec_.seed) * 37.0, 360.0))}};
    for (auto& [k, v] : look.sky_palette.items()) sky[k] = v;
    add_component(sun, sky);
    // The sun's flare, dimmed with the camera's distance from the light's object (about 1 from
    // 200 m, the middle of a level, as the truck drives across the map).
    add_component(sun,
                  {{"type", "LensFlare"}, {"brightness", 1}, {"color", rgba(1.0, 0.95, 0.82)}});
    add_component(sun, {{"type", "LensFlareScale"}, {"size", 14}});
    objects_.push_back(sun);

    // A soft fill light from the other side; the player's reflection setting shows or removes it.
    Json reflect =
        object("Light_Reflect", V3(0, 100, 0),
               V3(35, std::fmod(static_cast<double>(spec_.seed) * 37.0, 360.0) + 180.0, 0));
    reflect["active"] = false;
    add_component(reflect, {{"type", "Light"},
                            {"kind", "directional"},
                            {"color", rgba(0.75, 0.82, 1.0)},
                            {"intensity", 0.3},
                            {"shadows", 0}});
    objects_.push_back(reflect);

    // A parking level's ambience is the parking scene's, which the level is added to.
    if (spec_.kind != Kind::Parking) {
        Json sounds = object("Sounds_level", start + V3(0, 3, 0));
        add_component(sounds, {{"type", "AudioSource"},
                               {"clip", "Ambience"},
                               {"volume", 0.6},
                               {"loop", true},
                               {"play_on_awake", true}});
        add_component(sounds, {{"type", "LevelAmbientSound"}});
        objects_.push_back(sounds);
    }
    Json sound_switch = object("Sound_switch");
    add_component(sound_switch, {{"type", "OnOffSounds_zv"}});
    objects_.push_back(sound_switch);
    // The language of the level's boards, and its grass. (A parking level's boards are the parking
    // scene's business.)
    const bool boards = spec_.kind != Kind::Parking && !roads_.empty();
    if (boards || spec_.grass > 0.0) {
        Json settings = object("Settings_game");
        Json language = {{"type", "Settings_game_zv"}};
        if (boards) language["RUS_ENG_PEREVOD"] = add_language_boards();
        if (spec_.grass > 0.0) language["GRASS_OBJ"] = "Grass_Objects";
        add_component(settings, language);
        objects_.push_back(settings);
    }
    if (spec_.kind == Kind::Free) {
        Json sky_box = object("SkyBox");
        add_component(sky_box, {{"type", "SkyBox_parent_cam"}});
        objects_.push_back(sky_box);
        Json free = object("FREE_MODE_GAME");
        add_component(free, {{"type", "FreeModeGame"}, {"SkyBoxes", "SkyBox"}});
        add_component(free, {{"type", "GAME_MANAGER"}});
        objects_.push_back(free);
    }
}

double friction_of_surface(const std::string& surface) {
    static const std::map<std::string, double> kFriction = {
        {"road", 1.0},  {"asphalt", 1.0}, {"concrete", 1.0}, {"gravel", 0.8},
        {"sand", 0.65}, {"snow", 0.45},   {"mud", 0.5}};
    auto it = kFriction.find(surface);
    return it == kFriction.end() ? 1.0 : it->second;
}

namespace {

constexpr double kMudFriction = 0.4;  // a muddy stretch of road
constexpr double kIceFriction = 0.12;

}  // namespace

double LevelBuilder::surface_friction(const V2& p) const {
    for (const Pad& pad : pads_) {
        if (!pad.paved) continue;
        V2 d = p - pad.c, across(pad.axis.y, -pad.axis.x);
        // A yard grips like the road it opens off (snowed over in winter, sandy in the desert).
        if (std::fabs(glm::dot(d, across)) <= pad.half.x &&
            std::fabs(glm::dot(d, pad.axis)) <= pad.half.y)
            return roads_.empty() ? 1.0 : friction_of_surface(roads_[0].spec->surface);
    }
    const Road* road = nullptr;
    double s = 0.0, best = 1e18;
    road_index_.near(p, 12.0, [&](int id) {
        const auto& [ri, si] = road_samples_[id];
        const Road& r = roads_[ri];
        double d = glm::length(r.samples[si].p - p) - r.half_width();
        if (d < best) {
            best = d;
            road = &r;
            s = r.samples[si].s;
        }
    });
    if (!road || best > 0.0) return spec_.grip;
    for (const AlongSpec& a : spec_.along) {
        if ((a.kind != "mud" && a.kind != "ice") || &road_of(a) != road) continue;
        if (s >= along(a, *road, false) && s <= along(a, *road, true))
            return a.kind == "ice" ? kIceFriction : kMudFriction;
    }
    return friction_of_surface(road->spec->surface);
}

Json LevelBuilder::friction_map() const {
    const std::size_t cells =
        static_cast<std::size_t>(grid_.rows - 1) * static_cast<std::size_t>(grid_.cols - 1);
    // Parking levels grip alike everywhere, as dry asphalt: their lots' surfaces are their look,
    // and the parking runs (their times and who touches what) are set to that grip.
    if (spec_.kind == Kind::Parking) return Json::array({1, cells});
    // Each cell of the ground takes the grip of what covers any part of it: a wheel on a road
    // grips like the road even in a cell the road only crosses.
    Json runs = Json::array();
    double current = -1.0;
    int count = 0;
    auto flush = [&] {
        if (count == 0) return;
        runs.push_back(num(current));
        runs.push_back(count);
    };
    for (int r = 0; r + 1 < grid_.rows; ++r)
        for (int c = 0; c + 1 < grid_.cols; ++c) {
            double f = spec_.grip;
            for (int k = 0; k < 9; ++k) {
                V2 q = grid_.pos(c, r) +
                       V2((0.5 * (k % 3) + 0.0) * grid_.cell, (0.5 * (k / 3) + 0.0) * grid_.cell);
                double here = surface_friction(q);
                if (here != spec_.grip) {
                    // Mud and ice over the road's own surface; the road over the ground beside it.
                    f = f == spec_.grip ? here : std::min(f, here);
                }
            }
            f = std::round(f * 100.0) / 100.0;
            if (f != current) {
                flush();
                current = f;
                count = 0;
            }
            ++count;
        }
    flush();
    // One run the size of the ground is no map at all.
    if (runs.size() == 2 && runs[0].get<double>() == std::round(spec_.grip * 100.0) / 100.0)
        return Json::array();
    return runs;
}

void LevelBuilder::add_terrain() {
    Json terrain = object("Terrain");
    Json heights = Json::array();
    for (double h : grid_.h) heights.push_back(num(h));
    add_component(terrain, {{"type", "Collider"},
                            {"shape", "heightfield"},
                            {"rows", grid_.rows},
                            {"columns", grid_.cols},
                            {"cell_size", num(grid_.cell, 3)},
                            {"heights", std::move(heights)},
                            {"friction", num(spec_.grip)},
                            {"friction_map", friction_map()}});
    Look look = look_of(spec_.season);
    const Noise& noise = ground_.noise();
    double lo = *std::min_element(grid_.h.begin(), grid_.h.end()),
           hi = *std::max_element(grid_.h.begin(), grid_.h.end());
    auto colour = [&](int c, int r) {
        V2 p = grid_.pos(c, r);
        double h = grid_.at(c, r);
        V3 n = grid_.normal(c, r);
        double slope = 1.0 - n.y;
        double broad = noise.fbm(p.x / 45.0 + 100, p.y / 45.0, 3),
               fine = noise.fbm(p.x / 8.0, p.y / 8.0 - 50, 2);
        double verge = smoothstep(4.0 + grid_.cell, 1.0, road_distance(p));
        V3 col;
        switch (spec_.season) {
            case Season::Autumn:
                col = glm::mix(V3(1.0, 0.7, 0.38), V3(0.95, 0.85, 0.5), 0.5 + 0.5 * broad) *
                      (0.9 + 0.1 * fine);
                col = glm::mix(col, V3(0.72, 0.56, 0.4), smoothstep(0.12, 0.4, slope));
                col = glm::mix(col, V3(0.9, 0.75, 0.55), verge * 0.6);
                break;
            case Season::Winter:
                col = V3(1.0) * (0.95 + 0.05 * fine);
                col = glm::mix(col, V3(0.86, 0.9, 1.0), smoothstep(0.1, 0.6, broad) * 0.6);
                col = glm::mix(col, V3(0.5, 0.5, 0.54), smoothstep(0.3, 0.55, slope));
                col = glm::mix(col, V3(0.82, 0.82, 0.86), verge * 0.5);
                break;
            case Season::Desert:
                col = glm::mix(V3(1.0, 0.97, 0.9), V3(0.98, 0.82, 0.66),
                               smoothstep(-0.2, 0.6, broad)) *
                      (0.9 + 0.1 * fine);
                col = glm::mix(col, V3(0.78, 0.58, 0.44), smoothstep(0.15, 0.45, slope));
                col = glm::mix(col, V3(0.88, 0.84, 0.78), verge * 0.5);
                break;
            case Season::Mountain: {
                double t = (h - lo) / std::max(1.0, hi - lo);
                V3 meadow = glm::mix(V3(0.36, 0.55, 0.22), V3(0.5, 0.62, 0.28), 0.5 + 0.5 * broad) *
                            (0.9 + 0.1 * fine);
                V3 rock = V3(0.52, 0.5, 0.47) * (0.9 + 0.12 * fine);
                col = glm::mix(meadow, rock,
                               std::max(smoothstep(0.45, 0.7, t), smoothstep(0.2, 0.45, slope)));
                col = glm::mix(
                    col, V3(0.97, 0.98, 1.0),
                    smoothstep(0.78, 0.9, t + 0.05 * broad) * (1.0 - smoothstep(0.5, 0.7, slope)));
                col = glm::mix(col, V3(0.62, 0.58, 0.5), verge * 0.7);
                break;
            }
            case Season::Summer:
            default:
                col = V3(1.0) * (0.9 + 0.1 * fine);
                col = glm::mix(col, V3(1.0, 0.93, 0.66), smoothstep(0.15, 0.6, broad) * 0.55);
                col = glm::mix(col, V3(0.82, 0.68, 0.5), smoothstep(0.15, 0.45, slope));
                col = glm::mix(col, V3(1.0, 0.9, 0.62), verge * 0.6);
                break;
        }
        double wet = ground_.wetness(p);
        if (wet > 0.0) {
            auto water = ground_.water(p);
            V3 shore = spec_.season == Season::Winter ? V3(0.8, 0.84, 0.9) : V3(1.0, 0.9, 0.66);
            col = glm::mix(col, water ? V3(0.55, 0.5, 0.4) : shore, std::min(1.0, wet) * 0.8);
        }
        if (ground_.in_gorge(p)) col = glm::mix(col, V3(0.6, 0.52, 0.45), 0.7);
        return col;
    };
    for (int tr = 0; tr * kTileCells < grid_.rows - 1; ++tr)
        for (int tc = 0; tc * kTileCells < grid_.cols - 1; ++tc) {
            int c0 = tc * kTileCells, r0 = tr * kTileCells;
            int c1 = std::min(c0 + kTileCells, grid_.cols - 1),
                r1 = std::min(r0 + kTileCells, grid_.rows - 1);
            V2 mid = (grid_.pos(c0, r0) + grid_.pos(c1, r1)) * 0.5;
            // Whole tens of metres: the ground picture repeats every 10 m, so it runs on across tiles.
            V3 origin(round10(mid.x), 0.0, round10(mid.y));
            MeshBuilder m;
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) {
                    V2 p = grid_.pos(c, r);
                    m.vertex(V3(p.x, grid_.at(c, r), p.y) - origin, colour(c, r));
                    m.normals.push_back(grid_.normal(c, r));
                }
            int w = c1 - c0 + 1;
            for (int r = 0; r < r1 - r0; ++r)
                for (int c = 0; c < c1 - c0; ++c) {
                    int v00 = r * w + c, v10 = v00 + 1, v01 = v00 + w, v11 = v01 + 1;
                    // The same diagonal as the heightfield collider, so picture and ground agree.
                    m.triangle(v00, v01, v10);
                    m.triangle(v10, v01, v11);
                }
            Json tile = object("Ground_" + std::to_string(tc) + "_" + std::to_string(tr), origin);
            add_component(tile, m.renderer(look.ground_texture, false, true));
            add_child(terrain, tile);
        }
    objects_.push_back(terrain);
}

void LevelBuilder::add_roads() {
    Json group = object("Roads");
    for (const Road& road : roads_) {
        const RoadDescription& rs = *road.spec;
        const double hw = road.half_width();
        const bool paved =
            rs.surface == "road" || rs.surface == "asphalt" || rs.surface == "concrete";
        const double repeat = rs.surface == "road" ? 10.0 : rs.width;
        int chunk = 0;
        for (double s0 = 0.0; s0 < road.length - 0.5; s0 += kRoadChunk, ++chunk) {
            double s1 = std::min(road.length, s0 + kRoadChunk);
            V3 c = road.point_at(0.5 * (s0 + s1));
            V3 origin(std::round(c.x), std::round(c.y), std::round(c.z));
            MeshBuilder surface, shoulder;
            std::vector<int> shoulder_row;  // first shoulder vertex of each row; -1 on a bridge
            for (double s = s0;; s = std::min(s1, s + row_step(road, s))) {
                V2 p = road.pos_at(s), left = left_of(road.dir_at(s));
                double h = road.height_at(s) + kSurfaceLift;
                auto at = [&](double across, double lift) {
                    return V3(p.x + left.x * across, h + lift, p.y + left.y * across) - origin;
                };
                surface.vertex(at(hw, 0.0), V3(1.0), V2(0.0, s / repeat));
                surface.vertex(at(-hw, 0.0), V3(1.0), V2(1.0, s / repeat));
                if (paved && !road.on_bridge(s, 2.0)) {
                    shoulder_row.push_back(static_cast<int>(shoulder.size()));
                    shoulder.vertex(at(hw + 1.3, -0.02), V3(1.0), V2(0.0, s / 3.0));
                    shoulder.vertex(at(hw - 0.1, -0.01), V3(1.0), V2(0.3, s / 3.0));
                    shoulder.vertex(at(-hw + 0.1, -0.01), V3(1.0), V2(0.7, s / 3.0));
                    shoulder.vertex(at(-hw - 1.3, -0.02), V3(1.0), V2(1.0, s / 3.0));
                } else {
                    shoulder_row.push_back(-1);
                }
                if (s >= s1) break;
            }
            // Wound so that the faces look up (left edge, then along the road, then across).
            for (std::size_t r = 0; r + 1 < shoulder_row.size(); ++r) {
                int a = static_cast<int>(2 * r), b = a + 2;
                surface.quad(a, b, b + 1, a + 1);
                int sa = shoulder_row[r], sb = shoulder_row[r + 1];
                if (sa < 0 || sb < 0) continue;
                shoulder.quad(sa, sb, sb + 1, sa + 1);
                shoulder.quad(sa + 2, sb + 2, sb + 3, sa + 3);
            }
            Json piece = object(rs.name + "_" + std::to_string(chunk), origin);
            Json r = surface.renderer(rs.surface, true, false);
            r.erase("vertex_colors");
            // Packed snow and sand a shade darker than the ground around them, so the road reads.
            static const std::map<std::string, Json> kTints = {{"snow", rgba(0.78, 0.8, 0.85)},
                                                               {"sand", rgba(0.86, 0.78, 0.62)},
                                                               {"gravel", rgba(0.86, 0.8, 0.7)}};
            if (auto tint = kTints.find(rs.surface); tint != kTints.end())
                r["color"] = tint->second;
            add_component(piece, r);
            if (paved && !shoulder.empty()) {
                Json sh = object("Shoulder");
                Json sr = shoulder.renderer("gravel", true, false);
                sr.erase("vertex_colors");
                sr["color"] = rgba(0.85, 0.82, 0.76);
                add_component(sh, sr);
                add_child(piece, sh);
            }
            add_child(group, piece);
        }
    }
    objects_.push_back(group);
}

void LevelBuilder::add_start_and_load() {
    const Road& main = roads_[0];
    V2 p = main.pos_at(start_s_), d = main.dir_at(start_s_);
    double yaw = yaw_of(d);
    V3 start(p.x, main.height_at(start_s_) + truck_.ride_height + TruckFit::kSpawnLift, p.y);
    objects_.push_back(object("Truck_Player_Pos", start, V3(0, yaw, 0)));
    if (!spec_.load.present) return;
    // The load's bottom on the bed's centre, turned with the truck.
    const std::string templ = load_template(spec_.load.type);
    auto bottom = truck_.load_bottom.find(spec_.load.type);
    if (bottom == truck_.load_bottom.end())
        throw DescError(spec_.file + ":" + std::to_string(spec_.load.line) +
                        ": there is no load template " + templ + ".json");
    V3 bed = start + V3(d.x, 0, d.y) * truck_.bed.z + V3(0, truck_.bed.y, 0) +
             V3(d.y, 0, -d.x) * truck_.bed.x;
    // Less room on the bed means a more fragile load. At rest a load's centre is about 2 m from
    // the truck's origin; one lying on the road beside the truck is more than 3 m away.
    static const std::map<std::string, double> kDistance = {
        {"crates", 4.5}, {"pipes", 5.0}, {"logs", 5.0}, {"barrels", 3.8}, {"container", 4.0}};
    double distance =
        spec_.load.distance > 0.0 ? spec_.load.distance : kDistance.at(spec_.load.type);
    Json load = object("Gruz", bed + V3(0, bottom->second + TruckFit::kLoadGap, 0), V3(0, yaw, 0));
    load["template"] = templ;
    add_component(load, {{"type", "potera_gruza"}, {"Distance_gruz", num(distance)}});
    objects_.push_back(load);
}

void LevelBuilder::add_finish() {
    if (!spec_.finish_enabled) return;
    const Road& main = roads_[0];
    V2 p = main.pos_at(finish_s_), d = main.dir_at(finish_s_);
    double h = main.height_at(finish_s_);
    double yaw = yaw_of(d);
    Json finish = object("Finish", V3(p.x, h + 1.0, p.y), V3(0, yaw, 0));
    add_component(finish, {{"type", "Finish"}});
    objects_.push_back(finish);

    // A gate the truck drives through 9 m before the point where it stops, and a painted bay there.
    double hw = main.half_width();
    double gs = finish_s_ - 9.0;
    V2 g = main.pos_at(gs), gd = main.dir_at(gs);
    double gh = main.height_at(gs);
    Json gate = object("Finish_gate", V3(g.x, gh, g.y), V3(0, yaw_of(gd), 0));
    const V3 red(0.8, 0.12, 0.1), white(0.95, 0.95, 0.95);
    for (double side : {-1.0, 1.0}) {
        Json post = object(side < 0 ? "Post_left" : "Post_right", V3(side * (hw + 1.4), 0, 0));
        add_component(post, box_collider(V3(0.5, 6.0, 0.5), V3(0, 3.0, 0)));
        add_child(post, part("Pole", "box", V3(0, 3.0, 0), V3(0.45, 6.0, 0.45),
                             side < 0 ? red : white, "metal"));
        add_child(gate, post);
    }
    add_child(gate, part("Banner", "box", V3(0, 5.6, 0), V3(2.0 * hw + 3.3, 0.9, 0.12), white,
                         "checker"));
    // High above the truck, but where a chase camera passes: it must keep the camera out.
    Json banner_solid = object("Banner_solid", V3(0, 5.6, 0));
    add_component(banner_solid, box_collider(V3(2.0 * hw + 3.3, 0.9, 0.12), V3(0.0)));
    add_child(gate, banner_solid);
    add_child(gate, part("Line", "box", V3(0, kSurfaceLift + 0.01, 0), V3(2.0 * hw, 0.02, 1.2),
                         white, "checker"));
    objects_.push_back(gate);

    Json bay = object("Finish_bay", V3(p.x, h + kSurfaceLift + 0.01, p.y), V3(0, yaw, 0));
    const V3 yellow(0.95, 0.78, 0.12);
    double len = 9.0;
    add_child(bay,
              part("Front", "box", V3(0, 0, len * 0.5), V3(2.0 * hw - 0.6, 0.02, 0.3), yellow));
    add_child(bay,
              part("Back", "box", V3(0, 0, -len * 0.5), V3(2.0 * hw - 0.6, 0.02, 0.3), yellow));
    add_child(bay, part("Left", "box", V3(hw - 0.45, 0, 0), V3(0.3, 0.02, len), yellow));
    add_child(bay, part("Right", "box", V3(-hw + 0.45, 0, 0), V3(0.3, 0.02, len), yellow));
    objects_.push_back(bay);
}

void LevelBuilder::add_route() {
    // The centre of the main road from the start to the finish, for an autopilot to follow.
    const Road& main = roads_[0];
    Json route = object("Route");
    int count =
        std::max(2, static_cast<int>(std::ceil((finish_s_ - start_s_) / kRouteSpacing)) + 1);
    double step = (finish_s_ - start_s_) / (count - 1);
    for (int i = 0; i < count; ++i) {
        double s = start_s_ + i * step;
        V2 p = main.pos_at(s);
        add_child(route, object("P" + std::to_string(i), V3(p.x, main.height_at(s), p.y),
                                V3(0, yaw_of(main.dir_at(s)), 0)));
    }
    objects_.push_back(route);
}

void LevelBuilder::add_world_edges() {
    // Walls nobody sees at the map's edge: the rim's hills are the visible end of the world.
    double lo = *std::min_element(grid_.h.begin(), grid_.h.end()),
           hi = *std::max_element(grid_.h.begin(), grid_.h.end());
    double height = hi - lo + 80.0, mid = 0.5 * (lo + hi) + 20.0;
    double hx = grid_.half_x(), hz = grid_.half_z();
    Json edges = object("World_edge");
    struct Wall {
        const char* name;
        V3 pos, size;
    };
    const Wall walls[] = {{"North", V3(0, mid, hz + 1), V3(2 * hx + 4, height, 2)},
                          {"South", V3(0, mid, -hz - 1), V3(2 * hx + 4, height, 2)},
                          {"East", V3(hx + 1, mid, 0), V3(2, height, 2 * hz + 4)},
                          {"West", V3(-hx - 1, mid, 0), V3(2, height, 2 * hz + 4)}};
    for (const Wall& w : walls) {
        Json o = object(w.name, w.pos);
        add_component(o, box_collider(w.size));
        add_child(edges, o);
    }
    objects_.push_back(edges);
}

}  // namespace zvl
