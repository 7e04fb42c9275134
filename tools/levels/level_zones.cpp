// Bridges, water, and the sensor zones: die zones in deep water, in gorges and below cliffs,
// water zones that splash and wash the truck, mud zones that dirty it.

#include <algorithm>

#include "level_builder.h"
#include "scene_json.h"
#include "truck.h"

namespace zvl {

namespace {

constexpr double kDeepWater = 1.2;  // m below the surface where water loses the level
// The die zones' Reason, as the game reads it: the truck went into the water, or over the edge.
constexpr int kLossInWater = 2;
constexpr int kLossOverTheEdge = 3;
constexpr double kCliffPiece = 20.0;  // m of road per die zone below a drop
constexpr double kMudOverhang = 1.2;  // m the mud patch reaches past the road's edges
// m of road past each edge of a ford's water that its surface reaches on under the ground
constexpr double kFordShore = 2.0;
// A zone's flag for a wheel is set when the wheel enters it and cleared when it leaves it, so a
// wheel passing from one zone into a touching one would read nothing for the rest of the second:
// neighbouring zones stand this far apart, more than a wheel sensor is wide (0.6 m).
constexpr double kZoneGap = 0.8;

double pitch_of(double rise, double run) { return -std::atan2(rise, run) * 180.0 / kPi; }

// The wheel of a truck on the road is this high above its surface, at most.
constexpr double kWheelTop = 1.2;

// A water zone whose origin is on the water's surface: a wheel in it splashes (the spray is its
// child "Splash", moved under the wheel) and washes the truck. `path` is the zone's own path in
// the scene, for the reference to its spray.
Json water_zone(const std::string& name, const std::string& path, const V3& surface,
                const V3& size_xz, double depth, double yaw) {
    const double above =
        0.25;  // the zone reaches a little over the surface: a wheel touching it splashes
    Json zone = object(name, surface, V3(0, yaw, 0));
    add_component(zone, trigger_box(V3(size_xz.x, depth + above, size_xz.z),
                                    V3(0, 0.5 * (above - depth), 0)));
    add_component(zone, {{"type", "WaterSpalshes"}, {"Splash", path + "/" + name + "/Splash"}});
    Json spray = object("Splash");
    add_component(spray, {{"type", "ParticleEmitter"},
                          {"rate", 0},
                          {"emitting", true},
                          {"color", rgba(0.85, 0.92, 1.0, 0.8)},
                          {"size", 0.35},
                          {"speed", 3.0},
                          {"lifetime", 0.9},
                          {"direction", vec(0, 1, 0)},
                          {"spread", 50}});
    add_child(zone, spray);
    return zone;
}

}  // namespace

bool LevelBuilder::zone_covers_road(const V3& centre, const V3& size, double yaw) const {
    const double a = -yaw * kPi / 180.0;
    const double ca = std::cos(a), sa = std::sin(a);
    const double reach = 0.5 * std::sqrt(size.x * size.x + size.z * size.z) + 4.0;
    bool covered = false;
    road_index_.near(V2(centre.x, centre.z), reach, [&](int id) {
        if (covered) return;
        const auto& [ri, si] = road_samples_[id];
        const Road& road = roads_[ri];
        const RoadSample& s = road.samples[si];
        V2 d = s.p - V2(centre.x, centre.z);
        // Into the zone's own frame (its yaw turns +Z towards its heading).
        double lx = d.x * ca + d.y * sa, lz = -d.x * sa + d.y * ca;
        double margin = road.half_width() + 1.5;
        if (std::fabs(lx) > size.x * 0.5 + margin || std::fabs(lz) > size.z * 0.5 + margin) return;
        double top = centre.y + size.y * 0.5, bottom = centre.y - size.y * 0.5;
        if (s.h + kWheelTop + 0.5 > bottom && s.h - 0.5 < top) covered = true;
    });
    return covered;
}

Json LevelBuilder::die_zone(const std::string& name, const V3& centre, const V3& size, double yaw,
                            double pitch, bool water) const {
    Json z = object(name, centre, V3(pitch, yaw, 0));
    add_component(z, trigger_box(size));
    // What the game-over panel tells the player: into the water, or over the edge.
    add_component(z, {{"type", "Triger_die"}, {"Reason", water ? kLossInWater : kLossOverTheEdge}});
    return z;
}

void LevelBuilder::add_bridges() {
    Json group = object("Bridges");
    int index = 0;
    for (const Road& road : roads_) {
        const RoadDescription& rs = *road.spec;
        for (const Bridge& b : road.bridges) {
            const double hw = rs.bridge_width * 0.5;
            const double s0 = std::max(0.0, b.s0 - 3.0), s1 = std::min(road.length, b.s1 + 3.0);
            V3 mid = road.point_at(0.5 * (s0 + s1));
            V3 origin(std::round(mid.x), std::round(mid.y), std::round(mid.z));
            const bool wooden = rs.rail == "wood";
            MeshBuilder deck_collider, deck;
            const V3 slab = wooden ? V3(0.5, 0.36, 0.22) : V3(0.62, 0.6, 0.57);
            int rows = 0;
            for (double s = s0;; s = std::min(s1, s + 2.0)) {
                V2 p = road.pos_at(s), left = left_of(road.dir_at(s));
                double h = road.height_at(s);
                auto at = [&](double across, double dy) {
                    return V3(p.x + left.x * across, h + dy, p.y + left.y * across) - origin;
                };
                deck_collider.vertex(at(hw, 0.0), V3(1.0));
                deck_collider.vertex(at(-hw, 0.0), V3(1.0));
                // The slab's picture: top, both sides and the underside.
                deck.vertex(at(hw, 0.01), slab, V2(0, s / 4));
                deck.vertex(at(-hw, 0.01), slab, V2(1, s / 4));
                deck.vertex(at(hw, -0.8), slab * 0.8, V2(0, s / 4));
                deck.vertex(at(-hw, -0.8), slab * 0.8, V2(1, s / 4));
                ++rows;
                if (s >= s1) break;
            }
            for (int r = 0; r + 1 < rows; ++r) {
                int a = 2 * r, c = a + 2;
                deck_collider.quad(a, c, c + 1, a + 1);
                int d = 4 * r, e = d + 4;
                deck.quad(d, e, e + 1, d + 1);          // top
                deck.quad(d + 2, e + 2, e, d);          // left side
                deck.quad(d + 1, e + 1, e + 3, d + 3);  // right side
                deck.quad(d + 3, e + 3, e + 2, d + 2);  // underside
            }
            Json bridge = object("Bridge_" + std::to_string(++index), origin);
            Json col = deck_collider.renderer("", false, false);
            // The deck grips like the road it carries.
            Json collider = {{"type", "Collider"},
                             {"shape", "mesh"},
                             {"vertices", col["vertices"]},
                             {"indices", col["indices"]},
                             {"friction", num(friction_of_surface(rs.surface))}};
            add_component(bridge, collider);
            Json deck_look = object("Deck");
            add_component(deck_look, deck.renderer(wooden ? "wood" : "concrete", true, false));
            add_child(bridge, deck_look);

            // Railings along both edges, in pieces that follow the deck's bends and slopes.
            for (double side : {1.0, -1.0}) {
                if (rs.rail == "none") break;
                double piece = wooden ? 3.0 : 4.0;
                int k = 0;
                for (double s = b.s0 - 1.0; s + piece <= b.s1 + 1.01; s += piece, ++k) {
                    double sm = s + piece * 0.5;
                    V2 p = road.pos_at(sm), d = road.dir_at(sm), left = left_of(d);
                    double rise = road.height_at(s + piece) - road.height_at(s);
                    V3 at = V3(p.x + left.x * side * (hw - 0.15), road.height_at(sm),
                               p.y + left.y * side * (hw - 0.15)) -
                            origin;
                    V3 rot(pitch_of(rise, piece), yaw_of(d), 0);
                    if (wooden) {
                        // The template's rails run along its local X.
                        // A little short of the spacing, so that neighbours do not touch (see fence_run).
                        Json rail =
                            object("Rail_" + std::to_string(k), at,
                                   V3(0, yaw_of(d) - 90.0, std::atan2(rise, piece) * 180.0 / kPi),
                                   V3((piece - kFenceGap) / 3.0, 1.0, 1.0));
                        rail["template"] = "Prop_Rail_Wood";
                        add_child(bridge, rail);
                        continue;
                    }
                    Json rail = object("Rail_" + std::to_string(k), at, rot);
                    add_component(rail, box_collider(V3(0.25, 1.1, piece), V3(0, 0.55, 0)));
                    add_child(rail, part("Beam", "box", V3(0, 0.95, 0), V3(0.12, 0.3, piece),
                                         V3(0.75, 0.77, 0.8), "metal"));
                    add_child(rail, part("Post", "box", V3(0, 0.5, -piece * 0.5 + 0.1),
                                         V3(0.14, 1.0, 0.14), V3(0.5, 0.52, 0.55), "metal"));
                    add_child(bridge, rail);
                }
            }
            // Piers where the deck stands high over the ground.
            for (double s = b.s0 + 6.0; s < b.s1 - 4.0; s += 14.0) {
                V2 p = road.pos_at(s);
                double top = road.height_at(s) - 0.8, foot = grid_.height(p) - 1.0;
                if (top - foot < 2.0) continue;
                V3 at = V3(p.x, 0.5 * (top + foot), p.y) - origin;
                Json pier = object("Pier", at, V3(0, yaw_of(road.dir_at(s)), 0));
                add_component(pier, box_collider(V3(2.0 * hw - 1.0, top - foot, 1.0)));
                add_child(pier, part("Column", "box", V3(0.0), V3(2.0 * hw - 1.0, top - foot, 1.0),
                                     slab * 0.9, wooden ? "wood" : "concrete"));
                add_child(bridge, pier);
            }
            add_child(group, bridge);
        }
    }
    if (group.contains("children")) objects_.push_back(group);
}

void LevelBuilder::add_water() {
    Json group = object("Water");
    auto water_look = [](Json& o, MeshBuilder& m) {
        Json r = m.renderer("water", true, false);
        r.erase("vertex_colors");
        r["color"] = rgba(0.62, 0.8, 0.9, 0.85);
        r["transparent"] = true;
        r["cast_shadows"] = false;
        add_component(o, r);
        add_component(o, {{"type", "MovTexture"}, {"scrollSpeed", 0.015}, {"scrollSpeed2", 0.01}});
    };
    int index = 0;
    for (const Lake& lake : ground_.lakes()) {
        const LakeSpec& k = *lake.spec;
        if (k.dry) continue;
        ++index;
        const std::string name = "Lake_" + std::to_string(index);
        const V3 origin(k.c.x, lake.level, k.c.y);
        Json o = object(name, origin);
        MeshBuilder m;
        int centre = m.vertex(V3(0.0), V3(1.0), V2(0.0));
        const int segments = 48;
        for (int i = 0; i < segments; ++i) {
            double a = 2.0 * kPi * i / segments;
            V3 p(std::cos(a) * k.radius * 1.08, 0.0, std::sin(a) * k.radius * 1.08);
            m.vertex(p, V3(1.0), V2(p.x / 8.0, p.z / 8.0));
        }
        for (int i = 0; i < segments; ++i) m.triangle(centre, 1 + (i + 1) % segments, 1 + i);
        water_look(o, m);
        const Outline& outline = new_outline();
        outlines_.back()->add(m, origin);
        // A wheel in the water splashes and washes the truck. The round lake is covered by strips
        // across it, each cut back to where the water stands over the ground all along it.
        int zones = 0;
        const int strips = 6;
        for (int i = 0; i < strips; ++i) {
            double z0 = -k.radius + 2.0 * k.radius * i / strips + 0.5 * kZoneGap,
                   z1 = z0 + 2.0 * k.radius / strips - kZoneGap;
            double edge = std::max(std::fabs(z0), std::fabs(z1));
            for (double half = 0.97 * std::sqrt(std::max(0.0, k.radius * k.radius - edge * edge));
                 half >= 1.0; half *= 0.85) {
                V3 at(k.c.x, lake.level, k.c.y + 0.5 * (z0 + z1));
                V3 size(2.0 * half, 0.0, z1 - z0);
                if (!footprint_inside(at, size, 0.0, 0.0, under_water(outline))) continue;
                const std::string zone = "Water_zone_" + std::to_string(++zones);
                add_child(o,
                          water_zone(zone, "Water/" + name, at - origin, size, k.depth + 1.0, 0.0));
                sense(
                    {"Water/" + name + "/" + zone, at, size, 0.0, 0.0, true, lake.level, &outline});
                break;
            }
        }
        add_child(group, o);
    }
    for (const River& river : ground_.rivers()) {
        if (river.spec->dry) continue;
        ++index;
        const RiverSpec& v = *river.spec;
        const auto& smp = river.curve.samples;
        const std::string name = "River_" + std::to_string(index);
        Json o = object(name);
        // The surface in pieces first, so that each zone can be checked against all of it.
        struct Piece {
            std::string name;
            Json object;
            V3 origin;
            std::size_t i0, i1;
        };
        std::vector<Piece> pieces;
        const Outline& outline = new_outline();
        for (std::size_t i0 = 0; i0 + 1 < smp.size(); i0 += 50) {
            std::size_t i1 = std::min(smp.size() - 1, i0 + 50);
            MeshBuilder m;
            V3 origin(std::round(smp[i0].p.x), std::round(river.level[i0]),
                      std::round(smp[i0].p.y));
            for (std::size_t i = i0; i <= i1; ++i) {
                V2 left = left_of(smp[i].t);
                double hw = v.width * 0.5 + 2.0;
                for (double side : {1.0, -1.0}) {
                    V2 p = smp[i].p + left * (side * hw);
                    m.vertex(V3(p.x, river.level[i], p.y) - origin, V3(1.0),
                             V2(side * 0.5 + 0.5, smp[i].s / 8.0));
                }
            }
            for (std::size_t r = 0; r < i1 - i0; ++r) {
                int a = static_cast<int>(2 * r), b = a + 2;
                m.quad(a, b, b + 1, a + 1);
            }
            const std::string piece_name = "Surface_" + std::to_string(pieces.size() + 1);
            Json piece = object(piece_name, origin);
            water_look(piece, m);
            outlines_.back()->add(m, origin);
            pieces.push_back({piece_name, std::move(piece), origin, i0, i1});
        }
        // Zones along the river, short enough to follow its bends and each as wide as the water
        // stands over the ground all along it: shallow water splashes; the middle is deep.
        int zones = 0;
        for (Piece& piece : pieces) {
            for (std::size_t i = piece.i0; i < piece.i1; i += 4) {
                std::size_t j = std::min(piece.i1, i + 4);
                V2 a = smp[i].p, b = smp[j].p, mid = (a + b) * 0.5;
                double yaw = yaw_of(b - a);
                for (double width = v.width - 1.0; width >= 1.5; width *= 0.8) {
                    V3 size(width, 0.0, glm::length(b - a) - kZoneGap);
                    if (!footprint_inside(V3(mid.x, 0.0, mid.y), size, yaw, 0.0,
                                          under_water(outline)))
                        continue;
                    // The zone's origin on the water where it stands highest over the zone.
                    V3 at(mid.x, highest_surface(outline, V3(mid.x, 0.0, mid.y), size, yaw), mid.y);
                    const std::string zone = "Water_zone_" + std::to_string(++zones);
                    add_child(piece.object,
                              water_zone(zone, "Water/" + name + "/" + piece.name,
                                         at - piece.origin, size, v.depth + 1.0, yaw));
                    sense({"Water/" + name + "/" + piece.name + "/" + zone, at, size, yaw, 0.0,
                           true, at.y, &outline});
                    break;
                }
            }
            add_child(o, std::move(piece.object));
        }
        add_child(group, o);
    }
    if (group.contains("children")) objects_.push_back(group);
}

void LevelBuilder::add_die_zones() {
    Json group = object("Die_zones");
    int index = 0;
    auto add = [&](const V3& centre, const V3& size, double yaw, double pitch = 0.0,
                   bool water = false) {
        if (zone_covers_road(centre, size, yaw)) return false;
        add_child(group,
                  die_zone("Die_" + std::to_string(++index), centre, size, yaw, pitch, water));
        return true;
    };
    for (const Lake& lake : ground_.lakes()) {
        const LakeSpec& k = *lake.spec;
        if (!k.dry && k.depth < kDeepWater + 0.3) continue;
        // A truck a few metres down a pit's wall does not come out again.
        double top = lake.level - (k.dry ? 3.0 : kDeepWater), bottom = lake.level - k.depth - 4.0;
        add(V3(k.c.x, 0.5 * (top + bottom), k.c.y),
            V3(1.9 * k.radius, top - bottom, 1.9 * k.radius), 0.0, 0.0, !k.dry);
    }
    for (const River& river : ground_.rivers()) {
        const RiverSpec& v = *river.spec;
        if (!v.dry && v.depth < kDeepWater + 0.3) continue;
        const auto& smp = river.curve.samples;
        // Long pieces: every die zone looks up the truck camera when the level starts.
        for (std::size_t i = 0; i + 1 < smp.size(); i += 30) {
            std::size_t j = std::min(smp.size() - 1, i + 30);
            V2 a = smp[i].p, b = smp[j].p, mid = (a + b) * 0.5;
            double lo = std::min(river.level[i], river.level[j]);
            double top = v.dry ? lo - v.depth * 0.5 : lo - kDeepWater;
            double bottom = lo - v.depth - 5.0;
            double width = v.dry ? v.width : v.width * 0.7;
            add(V3(mid.x, 0.5 * (top + bottom), mid.y),
                V3(width, top - bottom, glm::length(b - a) + 0.5), yaw_of(b - a), 0.0, !v.dry);
        }
    }
    if (spec_.cliff_drop > 0.0) {
        // Below the drops beside the main road: a truck that goes over the edge is lost before it
        // lands, wherever it lands.
        const Road& main = roads_[0];
        const double core = road_core(main, grid_.cell);
        for (double side : {1.0, -1.0})
            for (double s = 0.0; s < main.length - 1.0; s += kCliffPiece) {
                const double mid = s + 0.5 * kCliffPiece;
                V2 p = main.pos_at(mid), d = main.dir_at(mid), left = left_of(d);
                double h = main.height_at(mid);
                double lowest = 1e9;
                for (double off = core + 2.0; off <= core + 30.0; off += 4.0)
                    lowest = std::min(lowest, grid_.height(p + left * (side * off)));
                if (lowest > h - spec_.cliff_drop) continue;
                double top = h - spec_.cliff_drop * 0.6, bottom = lowest - 60.0;
                double width = 40.0, off = core + 3.0 + width * 0.5;
                V2 c = p + left * (side * off);
                add(V3(c.x, 0.5 * (top + bottom), c.y), V3(width, top - bottom, kCliffPiece + 0.5),
                    yaw_of(d));
            }
    }
    for (const DieZoneSpec& z : spec_.diezones) {
        double top = z.has_top ? z.top : grid_.height(z.c) + 1.0;
        double bottom = std::min(top, grid_.height(z.c)) - 40.0;
        V3 centre(z.c.x, 0.5 * (top + bottom), z.c.y), size(z.size.x, top - bottom, z.size.y);
        if (zone_covers_road(centre, size, z.yaw))
            throw DescError(
                spec_.file + ":" + std::to_string(z.line) +
                ": this die zone reaches a road; a truck on the road would lose the level");
        add_child(group, die_zone("Die_" + std::to_string(++index), centre, size, z.yaw));
    }
    // Anything that falls out of the world.
    double lo = *std::min_element(grid_.h.begin(), grid_.h.end());
    add_child(group, die_zone("Die_below_world", V3(0, lo - 40.0, 0),
                              V3(spec_.size_x + 200, 40, spec_.size_z + 200), 0.0));
    objects_.push_back(group);
}

void LevelBuilder::add_mud_and_fords() {
    Json group = object("Road_zones");
    int index = 0;
    for (const AlongSpec& a : spec_.along) {
        if (a.kind == "ford") add_ford(group, a, ++index);
        if (a.kind == "mud") add_mud(group, a, ++index);
        if (a.kind == "ice") add_ice(group, a, ++index);
    }
    if (group.contains("children")) objects_.push_back(group);
}

void LevelBuilder::add_ford(Json& group, const AlongSpec& a, int index) {
    const FordWater w = ford_water(a);
    const Road& road = *w.road;
    const double hw = road.half_width();
    V3 mid = road.point_at(0.5 * (w.in + w.out));
    V3 origin(std::round(mid.x), w.surface, std::round(mid.z));
    const std::string ford_name = "Ford_" + std::to_string(index);
    const std::string where = spec_.file + ":" + std::to_string(a.line) + ": ";
    Json ford = object(ford_name, origin);

    // The surface reaches into the banks raised round the pond and a little past where the road
    // climbs out of the water, so that its edges lie under the ground all round.
    const double reach = ford_pond_reach(road);
    MeshBuilder m;
    int rows = 0;
    std::vector<V2> rim;
    const double s_first = w.in - kFordShore, s_last = w.out + kFordShore;
    for (double s = s_first;; s = std::min(s_last, s + 1.0)) {
        V2 p = road.pos_at(s), left = left_of(road.dir_at(s));
        for (double side : {1.0, -1.0}) {
            V2 q = p + left * (side * reach);
            m.vertex(V3(q.x, w.surface, q.y) - origin, V3(1.0), V2(side * 0.5 + 0.5, s / 6.0));
            rim.push_back(q);
        }
        ++rows;
        if (s >= s_last) break;
    }
    for (int r = 0; r + 1 < rows; ++r) m.quad(2 * r, 2 * r + 2, 2 * r + 3, 2 * r + 1);
    for (double t = -reach; t <= reach; t += 1.0)
        for (double s : {s_first, s_last})
            rim.push_back(road.pos_at(s) + left_of(road.dir_at(s)) * t);
    for (const V2& q : rim)
        if (grid_.height(q) < w.surface - 0.005)
            throw DescError(where + "the ford's water would hang in the air near (" +
                            std::to_string(std::lround(q.x)) + ", " +
                            std::to_string(std::lround(q.y)) +
                            "): the ground there lies below its surface");
    Json r = m.renderer("water", true, false);
    r.erase("vertex_colors");
    r["color"] = rgba(0.6, 0.72, 0.7, 0.8);
    r["transparent"] = true;
    r["cast_shadows"] = false;
    add_component(ford, r);
    add_component(ford, {{"type", "MovTexture"}, {"scrollSpeed", 0.03}, {"scrollSpeed2", 0.0}});
    const Outline& outline = new_outline();
    outlines_.back()->add(m, origin);

    // Zones over the road where it runs under the water, in pieces short enough to follow its
    // bends; the end pieces are cut back to where the road comes out of the water.
    const auto wet = under_water(outline);
    const int pieces =
        std::max(1, static_cast<int>(std::ceil((w.out - w.in + kZoneGap) / (4.0 + kZoneGap))));
    const double step = (w.out - w.in + kZoneGap) / pieces;
    for (int k = 0; k < pieces; ++k) {
        double s = w.in + k * step, e = s + step - kZoneGap;
        auto fits = [&] {
            double sm = 0.5 * (s + e);
            V2 p = road.pos_at(sm);
            return footprint_inside(V3(p.x, 0.0, p.y), V3(2.0 * hw, 0.0, e - s),
                                    yaw_of(road.dir_at(sm)), 0.0, wet);
        };
        for (int trim = 0; trim < 30 && !fits(); ++trim) {
            if (k == 0) s += 0.1;
            if (k == pieces - 1) e -= 0.1;
        }
        double sm = 0.5 * (s + e);
        V2 p = road.pos_at(sm);
        double bottom = std::min({road.height_at(s), road.height_at(e), w.bottom}) - 0.5;
        double yaw = yaw_of(road.dir_at(sm));
        const std::string name = "Water_zone_" + std::to_string(k + 1);
        V3 size(2.0 * hw, 0.0, e - s);
        add_child(ford,
                  water_zone(name, "Road_zones/" + ford_name, V3(p.x, w.surface, p.y) - origin,
                             size, w.surface - bottom, yaw));
        sense({"Road_zones/" + ford_name + "/" + name, V3(p.x, w.surface, p.y), size, yaw, 0.0,
               true, w.surface, &outline});
    }
    // Nothing else stands in the pond.
    for (double s = w.in; s <= w.out; s += 4.0) occupy(road.pos_at(s), reach);
    add_child(group, ford);
}

void LevelBuilder::add_ice(Json& group, const AlongSpec& a, int index) {
    // A glazed stretch: a pale, glossy sheet over the road (what grips less is the ground's
    // friction under it, set in the terrain's friction map).
    const Road& road = road_of(a);
    const double s0 = along(a, road, false), s1 = along(a, road, true);
    const double hw = road.half_width();
    V3 mid = road.point_at(0.5 * (s0 + s1));
    V3 origin(std::round(mid.x), std::round(mid.y), std::round(mid.z));
    Json ice = object("Ice_" + std::to_string(index), origin);
    MeshBuilder m;
    int rows = 0;
    for (double s = s0;; s = std::min(s1, s + 2.0)) {
        V2 p = road.pos_at(s), left = left_of(road.dir_at(s));
        double h = road.height_at(s) + 0.06;
        for (double across : {hw + 0.3, -hw - 0.3}) {
            V2 q = p + left * across;
            m.vertex(V3(q.x, h, q.y) - origin, V3(1.0), V2(across > 0 ? 0.0 : 1.0, s / 6.0));
        }
        ++rows;
        if (s >= s1) break;
    }
    for (int r = 0; r + 1 < rows; ++r) m.quad(2 * r, 2 * r + 2, 2 * r + 3, 2 * r + 1);
    Json r = m.renderer("glass", true, false);
    r.erase("vertex_colors");
    r["color"] = rgba(0.78, 0.9, 1.0, 0.55);
    r["transparent"] = true;
    r["cast_shadows"] = false;
    add_component(ice, r);
    add_child(group, ice);
}

void LevelBuilder::add_mud(Json& group, const AlongSpec& a, int index) {
    // A brown patch over the road with soft edges, and zones that follow its bends.
    const Road& road = road_of(a);
    const double s0 = along(a, road, false), s1 = along(a, road, true);
    const double hw = road.half_width();
    V3 mid = road.point_at(0.5 * (s0 + s1));
    V3 origin(std::round(mid.x), std::round(mid.y), std::round(mid.z));
    const std::string mud_name = "Mud_" + std::to_string(index);
    Json mud = object(mud_name, origin);
    MeshBuilder m;
    int rows = 0;
    const double edge = hw + kMudOverhang;
    for (double s = s0;; s = std::min(s1, s + 2.0)) {
        V2 p = road.pos_at(s), left = left_of(road.dir_at(s));
        double h = road.height_at(s) + 0.07;
        const double across[] = {edge, hw - 0.6, -hw + 0.6, -edge};
        for (int k = 0; k < 4; ++k) {
            V2 q = p + left * across[k];
            m.vertex(V3(q.x, h, q.y) - origin, V3(1.0), V2(k / 3.0, s / 5.0));
        }
        ++rows;
        if (s >= s1) break;
    }
    for (int r = 0; r + 1 < rows; ++r)
        for (int k = 0; k < 3; ++k) {
            int i = 4 * r + k, j = 4 * (r + 1) + k;
            m.quad(i, j, j + 1, i + 1);
        }
    Json r = m.renderer("mud", true, false);
    // Opacity per vertex: the patch fades out at its edges and ends.
    Json colors = Json::array();
    for (double s = s0;; s = std::min(s1, s + 2.0)) {
        double fade = std::min(1.0, std::min(s - s0, s1 - s) / 4.0);
        for (int k = 0; k < 4; ++k)
            colors.push_back(rgba(1, 1, 1, (k == 0 || k == 3) ? 0.0 : fade));
        if (s >= s1) break;
    }
    r["vertex_colors"] = colors;
    r["transparent"] = true;
    r["cast_shadows"] = false;
    add_component(mud, r);
    const Outline& outline = new_outline();
    outlines_.back()->add(m, origin);
    auto on_patch = [&outline](const V2& q) { return outline.height(q).has_value(); };
    // Pieces short enough that their straight boxes stay on the patch through bends; in a bend the
    // corners of the two end pieces would reach past the patch's ends, so those are cut back.
    const int pieces =
        std::max(1, static_cast<int>(std::ceil((s1 - s0 + kZoneGap) / (5.0 + kZoneGap))));
    const double step = (s1 - s0 + kZoneGap) / pieces;
    struct Piece {
        V3 centre, size;
        double yaw = 0.0, pitch = 0.0;
    };
    auto piece = [&](double s, double e) {
        double sm = 0.5 * (s + e);
        double rise = road.height_at(e) - road.height_at(s);
        return Piece{road.point_at(sm) + V3(0, 0.8, 0),
                     V3(2.0 * (hw + kMudOverhang - 0.4), 1.8, e - s), yaw_of(road.dir_at(sm)),
                     pitch_of(rise, e - s)};
    };
    for (int k = 0; k < pieces; ++k) {
        double s = s0 + k * step, e = s + step - kZoneGap;
        Piece z = piece(s, e);
        for (int trim = 0;
             trim < 20 && !footprint_inside(z.centre, z.size, z.yaw, z.pitch, on_patch); ++trim) {
            if (k == 0) s += 0.1;
            if (k == pieces - 1) e -= 0.1;
            z = piece(s, e);
        }
        V3 c = z.centre - V3(0, 0.8, 0), size = z.size;
        double pitch = z.pitch, yaw = z.yaw;
        const std::string name = "Mud_zone_" + std::to_string(k + 1);
        Json zone = object(name, c + V3(0, 0.8, 0) - origin, V3(pitch, yaw, 0));
        add_component(zone, trigger_box(size));
        add_component(zone, {{"type", "DirtMode"}});
        add_child(mud, zone);
        sense({"Road_zones/" + mud_name + "/" + name, c + V3(0, 0.8, 0), size, yaw, pitch, false,
               0.0, &outline});
    }
    add_child(group, mud);
}

}  // namespace zvl
