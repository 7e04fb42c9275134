// Parking levels: the lots, the bay with its finish sensor and markings, the level's record, the
// truck's start, the plan a driver reads (the bay and the way in), and what stands around the bay.
// The level scene has no set-up and no interface: the parking scene it is added to has those and
// creates the truck, which the record then moves to the start.

#include <algorithm>
#include <sstream>

#include "level_builder.h"
#include "scene_json.h"

namespace zvl {

namespace {

// The direction a heading faces on the ground (0 = +Z, 90 = +X).
V2 facing(double yaw) {
    double a = yaw * kPi / 180.0;
    return V2(std::sin(a), std::cos(a));
}

std::string line_of(const LevelDescription& spec, int line) {
    return spec.file + ":" + std::to_string(line) + ": ";
}

std::string metres(double v) {
    std::ostringstream s;
    s << std::round(v * 10.0) / 10.0;
    return s.str();
}

// How far the bay's painted lines are from its edge, and how wide they are.
constexpr double kLineWidth = 0.15;
constexpr double kPaintLift = 0.045;  // m above the lot's surface, so the paint never flickers
constexpr double kLotLift = 0.03;     // m the lot's surface lies above the level ground
// m from the tip of a slalom's row of cones to the middle of the way through its gap.
constexpr double kSlalomClearance = 1.9;
// A corner of the truck's body box over a line by no more than this still counts as parked.
constexpr double kOverLine = 0.1;

struct Piece {
    const char* templ;
    double length, depth;  // along the row, across it
};

Piece piece_of(const std::string& kind) {
    if (kind == "barrier") return {"Prop_Barrier", 2.0, 0.5};
    if (kind == "cones") return {"Prop_Cone", 0.42, 0.42};
    if (kind == "bollards") return {"Prop_Bollard", 0.3, 0.3};
    if (kind == "blocks") return {"Prop_Block", 2.0, 0.62};
    return {"Prop_Fence_Panel", 3.0, 0.3};
}

double default_spacing(const std::string& kind) {
    if (kind == "barrier") return 2.1;
    if (kind == "cones") return 1.6;
    if (kind == "bollards") return 2.0;
    if (kind == "blocks") return 2.05;
    return 3.0;
}

struct ParkedLook {
    std::vector<std::string> templates;
    double half_width, half_length, height;
};

ParkedLook parked_look(const std::string& kind) {
    if (kind == "truck") return {{"Prop_Parked_Truck"}, 1.25, 4.0, 3.4};
    if (kind == "truck2") return {{"Prop_Parked_Truck_Blue"}, 1.25, 4.0, 3.4};
    if (kind == "trailer") return {{"Prop_Trailer"}, 1.25, 6.8, 3.9};
    if (kind == "van") return {{"Prop_Van"}, 1.0, 2.6, 2.4};
    if (kind == "car")
        return {{"Prop_Car_Red", "Prop_Car_Blue", "Prop_Car_Silver"}, 0.9, 2.2, 1.45};
    if (kind == "bus") return {{"Prop_Bus"}, 1.28, 6.0, 3.2};
    return {{"Prop_Container_Red", "Prop_Container_Blue", "Prop_Container_Green"}, 1.22, 3.03, 2.6};
}

// Whether two rectangles on the ground (centre, half extents across and along, heading) overlap:
// the separating-axis test on their four edge directions.
bool rectangles_overlap(V2 ca, V2 ha, double yaw_a, V2 cb, V2 hb, double yaw_b) {
    V2 fa = facing(yaw_a), fb = facing(yaw_b);
    V2 axes[] = {fa, left_of(fa), fb, left_of(fb)};
    auto reach = [](const V2& axis, const V2& f, const V2& h) {
        return std::fabs(glm::dot(axis, left_of(f))) * h.x + std::fabs(glm::dot(axis, f)) * h.y;
    };
    for (const V2& axis : axes)
        if (std::fabs(glm::dot(cb - ca, axis)) > reach(axis, fa, ha) + reach(axis, fb, hb))
            return false;
    return true;
}

}  // namespace

double LevelBuilder::parking_height(const V2& p) const {
    return std::max(grid_.height(p), deck_height_at(p));
}

void LevelBuilder::plan_parking() {
    const ParkingDescription& P = spec_.parking;
    lay_out_roads();
    index_roads();
    // Each lot is level; the bay, the start and the structures stand on level ground too, at the
    // height of a lot they reach onto (else of the ground there), so that they never tilt where
    // they meet it.
    auto lot_height = [&](const V2& c, double yaw, V2 half, double fallback) {
        for (const LotSpec& lot : P.lots)
            if (rectangles_overlap(c, half, yaw, lot.c, 0.5 * lot.size, lot.yaw))
                return lot.has_height ? lot.height : ground_.height(lot.c);
        return fallback;
    };
    for (const LotSpec& lot : P.lots) {
        V2 f = facing(lot.yaw);
        pads_.push_back(
            {lot.c, f, 0.5 * lot.size, lot.has_height ? lot.height : ground_.height(lot.c), 0.5});
    }
    auto level_under = [&](const V2& c, double yaw, V2 half) {
        pads_.push_back({c, facing(yaw), half, lot_height(c, yaw, half, ground_.height(c)), 0.5});
    };
    level_under(P.bay.c, P.bay.yaw, V2(0.5 * P.bay.width + 3.0, 0.5 * P.bay.length + 3.0));
    level_under(P.start.p, P.start.yaw, V2(4.0, 7.0));
    for (const StructureSpec& s : P.structures) {
        if (s.kind == "dock")
            level_under(s.c - facing(s.yaw) * 8.0, s.yaw, V2(0.5 * s.width + 3.0, 10.0));
        if (s.kind == "garage")
            level_under(s.c - facing(s.yaw) * (0.5 * s.length), s.yaw,
                        V2(0.5 * s.width + 3.0, 0.5 * s.length + 3.0));
        if (s.kind == "deck")
            level_under(s.c + facing(s.yaw) * (0.5 * s.ramp), s.yaw,
                        V2(0.5 * s.width + 3.0, 0.5 * (s.length + s.ramp) + 3.0));
    }
    for (const Pad& pad : pads_) occupy(pad.c, 0.0);
}

Json LevelBuilder::build_parking() {
    plan_parking();
    plan_houses();
    make_ground();
    add_parking_record();
    add_terrain();
    if (!roads_.empty()) {
        add_roads();
        add_bridges();
    }
    add_water();
    add_lots();
    add_structures();
    add_bay();
    add_parking_plan();
    add_barriers();
    add_slaloms();
    add_parked();
    check_parking_layout();
    add_bay_sign();
    add_houses();
    add_fields();
    if (!roads_.empty()) add_along_features();
    add_scatter();
    add_grass();
    add_world_edges();
    Json scene = Json::object();
    scene["objects"] = Json::array();
    for (Json& o : objects_) scene["objects"].push_back(std::move(o));
    return scene;
}

void LevelBuilder::add_parking_record() {
    const ParkingDescription& P = spec_.parking;
    Json record = object("GAMEMANAGERPARKING");
    add_component(record, {{"type", "GAME_MANAGER_PARKING"},
                           {"CurrentLevelParkingID", P.number},
                           {"Time1_Mesto1", num(P.times[0])},
                           {"Time1_Mesto2", num(P.times[1])},
                           {"Time1_Mesto3", num(P.times[2])},
                           {"Time1_Mesto4NoNagrada", num(P.times[3])},
                           {"Money_Nagrada1", P.rewards[0]},
                           {"Money_Nagrada2", P.rewards[1]},
                           {"Money_Nagrada3", P.rewards[2]},
                           {"namelevel", spec_.next}});
    objects_.push_back(record);

    // The start is where the middle of the truck's body stands; the truck's origin (its centre of
    // mass) is that far from the middle, at its ride height, a little higher so it settles.
    V2 f = facing(P.start.yaw);
    double middle = 0.5 * (truck_.body_min.z + truck_.body_max.z);
    V2 origin = P.start.p - f * middle;
    V3 at(origin.x, parking_height(origin) + truck_.ride_height + TruckFit::kSpawnLift, origin.y);
    objects_.push_back(object("StartPosPlayerPark", at, V3(0, P.start.yaw, 0)));
    add_lights_and_sounds(V3(P.start.p.x, parking_height(P.start.p), P.start.p.y));
}

void LevelBuilder::add_lots() {
    const ParkingDescription& P = spec_.parking;
    if (P.lots.empty()) return;
    Json group = object("Lots");
    int index = 0;
    for (const LotSpec& lot : P.lots) {
        double h = lot.has_height ? lot.height : grid_.height(lot.c);
        Json o = object("Lot_" + std::to_string(++index), V3(lot.c.x, h + kLotLift, lot.c.y),
                        V3(0, lot.yaw, 0));
        // A grid of quads, so the lit surface shades evenly; the picture repeats every 6 m.
        MeshBuilder m;
        const int nx = std::max(1, static_cast<int>(std::ceil(lot.size.x / 8.0)));
        const int nz = std::max(1, static_cast<int>(std::ceil(lot.size.y / 8.0)));
        for (int j = 0; j <= nz; ++j)
            for (int i = 0; i <= nx; ++i) {
                double x = lot.size.x * (static_cast<double>(i) / nx - 0.5),
                       z = lot.size.y * (static_cast<double>(j) / nz - 0.5);
                m.vertex(V3(x, 0, z), V3(1.0), V2(x / 6.0, z / 6.0));
                m.normals.push_back(V3(0, 1, 0));
            }
        for (int j = 0; j < nz; ++j)
            for (int i = 0; i < nx; ++i) {
                int a = j * (nx + 1) + i;
                m.quad(a, a + nx + 1, a + nx + 2, a + 1);
            }
        Json r = m.renderer(lot.surface, true, true);
        r.erase("vertex_colors");
        static const std::map<std::string, Json> kTints = {{"asphalt", rgba(0.82, 0.82, 0.84)},
                                                           {"concrete", rgba(0.92, 0.9, 0.86)},
                                                           {"gravel", rgba(0.86, 0.8, 0.7)},
                                                           {"sand", rgba(0.9, 0.82, 0.66)},
                                                           {"snow", rgba(0.84, 0.86, 0.9)}};
        r["color"] = kTints.at(lot.surface);
        r["cast_shadows"] = false;
        add_component(o, r);
        // A kerb round the edge, to be seen, not to be driven against.
        const V3 kerb(0.72, 0.72, 0.7);
        add_child(o, part("Kerb_n", "box", V3(0, 0.05, 0.5 * lot.size.y),
                          V3(lot.size.x + 0.3, 0.16, 0.3), kerb, "concrete"));
        add_child(o, part("Kerb_s", "box", V3(0, 0.05, -0.5 * lot.size.y),
                          V3(lot.size.x + 0.3, 0.16, 0.3), kerb, "concrete"));
        add_child(o, part("Kerb_e", "box", V3(0.5 * lot.size.x, 0.05, 0), V3(0.3, 0.16, lot.size.y),
                          kerb, "concrete"));
        add_child(o, part("Kerb_w", "box", V3(-0.5 * lot.size.x, 0.05, 0),
                          V3(0.3, 0.16, lot.size.y), kerb, "concrete"));
        add_child(group, o);
    }
    objects_.push_back(group);
}

void LevelBuilder::add_bay() {
    const BaySpec& B = spec_.parking.bay;
    const double truck_width = truck_.body_max.x - truck_.body_min.x;
    const double truck_length = truck_.body_max.z - truck_.body_min.z;
    if (B.width < truck_width + 0.6 || B.length < truck_length + 0.8)
        throw DescError(line_of(spec_, B.line) + "the bay (" + metres(B.width) + " x " +
                        metres(B.length) + " m) cannot take the truck (" + metres(truck_width) +
                        " x " + metres(truck_length) + " m) with room to park: make it at least " +
                        metres(truck_width + 0.6) + " x " + metres(truck_length + 0.8) + " m");
    const double h = parking_height(B.c);
    Json bay = object("Parking_bay", V3(B.c.x, h, B.c.y), V3(0, B.yaw, 0));

    // The finish sensor: a low plate that only the truck's finish box (under its middle) and, off
    // to the sides, its wheels reach; the body rides above it. The finish box is on the plate only
    // when the body's box lies inside the bay's lines (less kOverLine), whichever way it faces.
    const double middle = 0.5 * (truck_.body_min.z + truck_.body_max.z);
    const V3 box = truck_.finish_box, half = truck_.finish_box_half;
    const double slack_x = 0.5 * (B.width - truck_width), slack_z = 0.5 * (B.length - truck_length);
    // Kept clear of the wheels' own sensors, which ride 0.65 m or more either side of the middle.
    const double hx = std::clamp(slack_x + kOverLine - half.x, 0.15, 0.5);
    const double hz = std::max(0.25, slack_z + kOverLine - half.z - std::fabs(box.z - middle));
    const double bottom = truck_.ride_height + box.y - half.y - 0.15;
    const double top = std::min(truck_.ride_height + box.y + half.y + 0.1,
                                truck_.ride_height + truck_.body_min.y - 0.05);
    add_component(bay, trigger_box(V3(2.0 * hx, top - bottom, 2.0 * hz),
                                   V3(0, 0.5 * (top + bottom), box.z - middle)));
    add_component(bay,
                  {{"type", "FinishTrigger_Parking"}, {"Finish_object", "Parking_bay/Bay_marker"}});

    // Painted lines on both sides and at the far end; the end the truck comes in by is open.
    const V3 white(0.96, 0.96, 0.92), yellow(0.97, 0.8, 0.12);
    const V3 paint = spec_.season == Season::Winter ? yellow : white;
    const double far = B.reverse ? -1.0 : 1.0;  // the closed end, along the parked heading
    Json lines = object("Lines", V3(0, kLotLift + kPaintLift - 0.03, 0));
    const double w = B.width, l = B.length;
    add_child(lines, part("Left", "box", V3(-0.5 * w, 0, 0), V3(kLineWidth, 0.02, l), paint));
    add_child(lines, part("Right", "box", V3(0.5 * w, 0, 0), V3(kLineWidth, 0.02, l), paint));
    add_child(lines, part("End", "box", V3(0, 0, far * 0.5 * l),
                          V3(w + kLineWidth, 0.02, kLineWidth), paint));
    // Dashes across the open end, and a "P" painted in the middle of the bay.
    for (double x = -0.5 * w + 0.4; x < 0.5 * w - 0.2; x += 0.8)
        add_child(lines, part("Dash", "box", V3(x + 0.2, 0, -far * 0.5 * l),
                              V3(0.4, 0.02, kLineWidth), paint));
    // The letter reads from the open end, its top towards the far end. Looking along +z the
    // reader's right is +x, so `far` is also the side of the letter's bowl.
    const double s = std::min(1.0, w / 5.0), pz = far * 0.25 * l;
    add_child(lines, part("P_stem", "box", V3(-far * 0.45 * s, 0, pz), V3(0.28 * s, 0.02, 2.2 * s),
                          paint));
    add_child(lines, part("P_top", "box", V3(0, 0, pz + far * 0.96 * s),
                          V3(1.0 * s, 0.02, 0.28 * s), paint));
    add_child(lines, part("P_mid", "box", V3(0, 0, pz + far * 0.05 * s),
                          V3(1.0 * s, 0.02, 0.28 * s), paint));
    add_child(lines, part("P_bow", "box", V3(far * 0.45 * s, 0, pz + far * 0.5 * s),
                          V3(0.28 * s, 0.02, 1.05 * s), paint));
    add_child(bay, lines);

    // The target the player aims for, hidden once the truck stands in the bay: a glowing green
    // floor and posts at the corners.
    Json marker = object("Bay_marker", V3(0, kLotLift + kPaintLift, 0));
    const V3 green(0.2, 0.95, 0.35);
    Json floor = part("Glow", "box", V3(0, 0, 0), V3(w - 0.5, 0.02, l - 0.5), green);
    floor["components"][0] = renderer("box", green, "", 0.32);
    floor["components"][0]["emission"] = 0.5;
    floor["components"][0]["cast_shadows"] = false;
    add_child(marker, floor);
    for (int k = 0; k < 4; ++k) {
        double x = (k & 1 ? 0.5 : -0.5) * (w - 0.3), z = (k & 2 ? 0.5 : -0.5) * (l - 0.3);
        Json post = object("Post", V3(x, 0.6, z), V3(0.0), V3(0.12, 1.2, 0.12));
        Json r = renderer("box", green, "", 0.55);
        r["emission"] = 0.8;
        r["cast_shadows"] = false;
        add_component(post, r);
        add_child(marker, post);
    }
    add_child(bay, marker);
    objects_.push_back(bay);
}

void LevelBuilder::add_parking_plan() {
    // What a driver needs to plan its way into the bay: the bay (its centre on the ground, the
    // parked heading, its size as the scale) and the way in, as the poses where each leg ends in
    // order, the last one in the bay. A leg's name says whether it is driven forward or in reverse.
    const ParkingDescription& P = spec_.parking;
    const BaySpec& B = P.bay;
    Json plan = object("Parking_plan");
    add_child(plan, object("Bay", V3(B.c.x, parking_height(B.c), B.c.y), V3(0, B.yaw, 0),
                           V3(B.width, 1.0, B.length)));
    int leg = 0;
    auto add_leg = [&](const V2& p, double yaw, bool reverse) {
        std::string name = "Leg_" + std::to_string(++leg) + (reverse ? "_reverse" : "_forward");
        add_child(plan, object(name, V3(p.x, parking_height(p), p.y), V3(0, yaw, 0)));
    };
    for (const ParkingDescription::WayEntry& e : P.route) {
        if (!e.slalom) {
            const PoseSpec& w = P.way[e.index];
            add_leg(w.p, w.yaw, w.reverse);
            continue;
        }
        const SlalomSpec& s = P.slaloms[e.index];
        V2 u = glm::normalize(s.b - s.a), left = left_of(u);
        double len = glm::length(s.b - s.a);
        for (int k = 0; k < s.gates; ++k) {
            double side = k % 2 == 0 ? 1.0 : -1.0;
            // Through the gap close by the cones' tip, not out by the lane's side, where the
            // truck's nose swings as it turns back.
            V2 q = s.a + u * (len * (k + 0.5) / s.gates) +
                   left * (side * (s.gap - 0.5 * s.width - kSlalomClearance));
            add_leg(q, yaw_of(u), false);
        }
    }
    // The approach: the last leg starts on the bay's axis, so the truck enters lined up; not when
    // the way in already comes along the axis nearer than that.
    if (B.approach > 0.0) {
        V2 f = facing(B.yaw),
           back = f * (B.reverse ? -1.0 : 1.0);  // the way the truck's middle moves in
        V2 lined = B.c - back * B.approach;
        bool on_axis = false;
        if (!P.route.empty() && !P.route.back().slalom) {
            const PoseSpec& w = P.way[P.route.back().index];
            V2 d = w.p - B.c;
            double lateral = std::fabs(glm::dot(d, left_of(f))), before = -glm::dot(d, back);
            double turn = std::fabs(std::remainder(w.yaw - B.yaw, 360.0));
            on_axis =
                w.reverse == B.reverse && lateral < 0.5 && turn < 3.0 && before <= B.approach + 0.5;
        }
        if (!on_axis) add_leg(lined, B.yaw, B.reverse);
    }
    add_leg(B.c, B.yaw, B.reverse);
    objects_.push_back(plan);
}

void LevelBuilder::piece_row(Json& group, const std::string& templ, const std::vector<V2>& points,
                             double spacing, bool along, int line, const std::string& what,
                             double y_offset) {
    // Separate pieces, each counted on its own when the truck touches it: one every `spacing`
    // metres along the polyline, turned along it.
    double depth = 0.3, length = spacing;
    for (const char* kind : {"fence", "barrier", "cones", "bollards", "blocks"}) {
        Piece p = piece_of(kind);
        if (templ == p.templ) {
            depth = p.depth;
            length = p.length;
        }
    }
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        V2 a = points[i], b = points[i + 1];
        double run = glm::length(b - a);
        V2 u = (b - a) / run;
        int n = std::max(1, static_cast<int>(std::round(run / spacing)));
        // Pieces with a length of their own fill the segments; point-like ones stand at both ends.
        bool fill = along;
        for (int k = fill ? 0 : (i == 0 ? 0 : 1); k <= (fill ? n - 1 : n); ++k) {
            V2 c = fill ? a + u * (run * (k + 0.5) / n) : a + u * (run * k / n);
            // A piece's length runs along its own x; on a slope it leans with the ground.
            double yaw = yaw_of(u) - 90.0, tilt = 0.0, y = parking_height(c);
            if (fill) {
                V2 e0 = a + u * (run * k / n), e1 = a + u * (run * (k + 1) / n);
                double rise = parking_height(e1) - parking_height(e0);
                tilt = std::atan2(rise, run / n) * 180.0 / kPi;
                y = 0.5 * (parking_height(e0) + parking_height(e1));
            }
            Json o = object(templ.substr(5) + "_" + std::to_string(++counter_),
                            V3(c.x, y + y_offset, c.y), V3(0, yaw, tilt),
                            fill ? V3(run / n / length, 1.0, 1.0) : V3(1.0));
            o["template"] = templ;
            add_child(group, std::move(o));
            occupy(c, 0.5 * std::max(length, depth));
            obstacles_.push_back(
                {c, fill ? V2(0.5 * depth, 0.5 * run / n) : V2(0.5 * depth, 0.5 * length),
                 yaw_of(u), line, what});
        }
    }
}

void LevelBuilder::add_barriers() {
    const ParkingDescription& P = spec_.parking;
    if (P.barriers.empty()) return;
    Json group = object("Barriers");
    for (const BarrierSpec& b : P.barriers) {
        Piece piece = piece_of(b.kind);
        double spacing = b.spacing > 0.0 ? b.spacing : default_spacing(b.kind);
        bool fill = b.kind == "fence" || b.kind == "barrier" || b.kind == "blocks";
        piece_row(group, piece.templ, b.points, spacing, fill, b.line,
                  "the " + b.kind + " of line " + std::to_string(b.line));
    }
    objects_.push_back(group);
}

void LevelBuilder::add_slaloms() {
    const ParkingDescription& P = spec_.parking;
    if (P.slaloms.empty()) return;
    Json group = object("Slaloms");
    for (const SlalomSpec& s : P.slaloms) {
        V2 u = glm::normalize(s.b - s.a), left = left_of(u);
        double len = glm::length(s.b - s.a);
        std::string what = "the slalom of line " + std::to_string(s.line);
        // The lane's sides: striped barriers, so that the way through is the weave.
        for (double side : {1.0, -1.0})
            piece_row(group, "Prop_Barrier",
                      {s.a + left * (side * 0.5 * s.width), s.b + left * (side * 0.5 * s.width)},
                      2.1, true, s.line, what);
        for (int k = 0; k < s.gates; ++k) {
            double side = k % 2 == 0 ? 1.0 : -1.0;
            V2 q = s.a + u * (len * (k + 0.5) / s.gates);
            // A row of cones from the lane's side across to the gap.
            V2 from = q + left * (side * (0.5 * s.width - 0.8)),
               to = q + left * (side * (s.gap - 0.5 * s.width));
            piece_row(group, "Prop_Cone", {from, to}, 1.1, false, s.line, what);
        }
    }
    objects_.push_back(group);
}

void LevelBuilder::add_parked() {
    const ParkingDescription& P = spec_.parking;
    if (P.parked.empty()) return;
    Json group = object("Parked");
    Rng rng(spec_.seed * 83 + 11);
    for (const ParkedSpec& p : P.parked) {
        ParkedLook look = parked_look(p.kind);
        const std::string& templ =
            look.templates[rng.range_int(0, static_cast<int>(look.templates.size()))];
        double h = parking_height(p.c);
        std::string name = templ.substr(5) + "_" + std::to_string(++counter_);
        Json o = object(name, V3(p.c.x, h, p.c.y), V3(0, p.yaw, 0));
        o["template"] = templ;
        add_child(group, std::move(o));
        if (p.kind == "containers") {
            // A second container on the first, a little askew.
            const std::string& top =
                look.templates[rng.range_int(0, static_cast<int>(look.templates.size()))];
            Json o2 = object(top.substr(5) + "_" + std::to_string(++counter_),
                             V3(p.c.x, h + 2.6, p.c.y), V3(0, p.yaw + rng.range(-3.0, 3.0), 0));
            o2["template"] = top;
            add_child(group, std::move(o2));
        }
        occupy(p.c, look.half_length + 1.0);
        obstacles_.push_back({p.c, V2(look.half_width, look.half_length), p.yaw, p.line,
                              "the " + p.kind + " of line " + std::to_string(p.line)});
    }
    objects_.push_back(group);
}

void LevelBuilder::add_bay_sign() {
    // A parking sign at the bay's head, facing the way in, unless something stands there already
    // (a dock, a wall, a railing, the next vehicle).
    const BaySpec& B = spec_.parking.bay;
    const double far = B.reverse ? -1.0 : 1.0;
    V2 at = B.c + facing(B.yaw) * (far * (0.5 * B.length + 1.3));
    for (const Obstacle& o : obstacles_)
        if (rectangles_overlap(at, V2(1.2, 1.2), 0.0, o.c, o.half, o.yaw)) return;
    if (deck_height_at(B.c) > -1e8 && deck_height_at(at) < -1e8) return;  // off the deck's edge
    Json group = object("Bay_sign");
    place(group, "Prop_Sign_Parking", at, B.yaw + (far > 0.0 ? 180.0 : 0.0), 1.0, 0.02);
    group["children"][0]["position"][1] = num(parking_height(at) - 0.02);
    obstacles_.push_back({at, V2(0.35, 0.1), B.yaw, B.line, "the bay's sign"});
    objects_.push_back(group);
}

void LevelBuilder::check_parking_layout() const {
    const ParkingDescription& P = spec_.parking;
    const BaySpec& B = P.bay;
    // Nothing stands in the bay, nor where the truck starts.
    for (const Obstacle& o : obstacles_) {
        if (rectangles_overlap(B.c, V2(0.5 * B.width - kLineWidth, 0.5 * B.length - kLineWidth),
                               B.yaw, o.c, o.half, o.yaw))
            throw DescError(line_of(spec_, o.line) + "something of " + o.what +
                            " stands in the bay of line " + std::to_string(B.line));
        V2 half(0.5 * (truck_.body_max.x - truck_.body_min.x) + 0.3,
                0.5 * (truck_.body_max.z - truck_.body_min.z) + 0.3);
        if (rectangles_overlap(P.start.p, half, P.start.yaw, o.c, o.half, o.yaw))
            throw DescError(line_of(spec_, o.line) + "something of " + o.what +
                            " stands where the truck starts (line " + std::to_string(P.start.line) +
                            ")");
    }
    if (rectangles_overlap(B.c, V2(0.5 * B.width, 0.5 * B.length), B.yaw, P.start.p,
                           V2(0.5 * (truck_.body_max.x - truck_.body_min.x),
                              0.5 * (truck_.body_max.z - truck_.body_min.z)),
                           P.start.yaw))
        throw DescError(
            line_of(spec_, P.start.line) +
            "the truck would start in the bay; start it somewhere it has to drive from");
}

}  // namespace zvl
