// The buildings a parking bay can belong to: a loading dock with its platform and bumpers, a
// garage with walls and a roof, and a raised deck with a ramp and railings. Walls and platforms
// are solid; what a careful driver must not touch (bumpers, wall guards, railings, bollards) is in
// separate pieces tagged "Ograda", each counted once.

#include <algorithm>

#include "level_builder.h"
#include "scene_json.h"

namespace zvl {

namespace {

V2 facing(double yaw) {
    double a = yaw * kPi / 180.0;
    return V2(std::sin(a), std::cos(a));
}

// The ramp of a deck: as wide as this, or the deck if narrower.
constexpr double kRampWidth = 7.5;

// A ramp's height over its foot, s metres down from the deck's edge: the grade builds up over the
// first and last few metres, so a long truck neither scrapes its belly nor its bumper.
double ramp_drop(const StructureSpec& d, double s) {
    const double r = d.ramp, t = std::min(4.0, 0.25 * r);
    const double g = d.height / (r - t);
    s = std::clamp(s, 0.0, r);
    double drop;
    if (s < t)
        drop = g * s * s / (2.0 * t);
    else if (s > r - t)
        drop = d.height - g * (r - s) * (r - s) / (2.0 * t);
    else
        drop = g * t * 0.5 + g * (s - t);
    return d.height - drop;
}

// A solid part: the picture and a box collider of its size.
Json solid(const std::string& name, const V3& position, const V3& size, const V3& color,
           const std::string& texture, const V3& rotation = V3(0.0)) {
    Json o = object(name, position, rotation);
    add_component(o, box_collider(size));
    Json look = object("Look", V3(0.0), V3(0.0), size);
    add_component(look, renderer("box", color, texture));
    add_child(o, look);
    return o;
}

// A piece the truck must not touch: tagged, with its own collider.
Json guard(const std::string& name, const V3& position, const V3& size, const V3& color,
           double yaw) {
    Json o = object(name, position, V3(0, yaw, 0));
    o["tag"] = "Ograda";
    add_component(o, box_collider(size));
    Json look = object("Look", V3(0.0), V3(0.0), size);
    add_component(look, renderer("box", color, "metal"));
    add_child(o, look);
    return o;
}

}  // namespace

void LevelBuilder::add_structures() {
    if (spec_.parking.structures.empty()) return;
    Json group = object("Structures");
    for (const StructureSpec& s : spec_.parking.structures) {
        if (s.kind == "dock")
            add_dock(group, s);
        else if (s.kind == "garage")
            add_garage(group, s);
        else
            add_deck(group, s);
    }
    objects_.push_back(group);
}

void LevelBuilder::add_dock(Json& group, const StructureSpec& s) {
    // Local frame: +z out of the platform's face into the yard, the building behind it.
    const double h = grid_.height(s.c), w = s.width, top = s.height;
    const double depth = 3.0, building = 16.0, wall = 7.0;
    const V2 f = facing(s.yaw);
    Json dock = object("Dock_" + std::to_string(++counter_), V3(s.c.x, h, s.c.y), V3(0, s.yaw, 0));
    const V3 concrete(0.78, 0.77, 0.74), walls(0.72, 0.74, 0.7), dark(0.22, 0.24, 0.27);
    add_child(dock, solid("Platform", V3(0, 0.5 * top, -0.5 * depth), V3(w, top, depth), concrete,
                          "concrete"));
    add_child(dock, solid("Building", V3(0, 0.5 * wall, -depth - 0.5 * building),
                          V3(w + 2.0, wall, building), walls, "metal"));
    add_child(dock, part("Roof", "box", V3(0, wall + 0.15, -depth - 0.5 * building),
                         V3(w + 2.6, 0.3, building + 0.6), V3(0.42, 0.44, 0.48), "metal"));
    add_child(dock, part("Canopy", "box", V3(0, wall - 1.6, -0.5 * depth),
                         V3(w + 1.0, 0.2, depth + 0.6), V3(0.5, 0.52, 0.56), "metal"));
    add_child(dock,
              part("Edge", "box", V3(0, top - 0.05, -0.1), V3(w, 0.1, 0.2), V3(0.95, 0.78, 0.1)));
    // A door over each place along the platform, with two rubber bumpers below it.
    const int doors = std::max(1, static_cast<int>(w / 4.6));
    for (int i = 0; i < doors; ++i) {
        double x = -0.5 * w + w * (i + 0.5) / doors;
        add_child(dock, part("Door", "box", V3(x, top + 1.7, -depth + 0.03), V3(3.0, 3.4, 0.06),
                             dark, "metal"));
        Json lamp = part("Lamp", "box", V3(x, top + 3.7, -depth + 0.2), V3(0.6, 0.15, 0.3),
                         V3(1.0, 0.93, 0.75));
        lamp["components"][0]["emission"] = 0.7;
        add_child(dock, lamp);
        for (double side : {-1.0, 1.0}) {
            V3 at(x + side * 1.5, top - 0.3, 0.12);
            add_child(dock, guard("Bumper_" + std::to_string(++counter_), at, V3(0.3, 0.45, 0.24),
                                  V3(0.1, 0.1, 0.1), 0.0));
            V2 g = s.c + left_of(f) * (-at.x) + f * at.z;
            obstacles_.push_back({g, V2(0.15, 0.12), s.yaw, s.line,
                                  "a bumper of the dock of line " + std::to_string(s.line)});
        }
    }
    group["children"].push_back(std::move(dock));
    V2 body = s.c - f * (0.5 * (depth + building));
    obstacles_.push_back({body, V2(0.5 * w + 1.0, 0.5 * (depth + building)), s.yaw, s.line,
                          "the dock of line " + std::to_string(s.line)});
    occupy(body, 0.5 * std::max(w, depth + building) + 2.0);
}

void LevelBuilder::add_garage(Json& group, const StructureSpec& s) {
    // Local frame: +z out of the open end, the garage from z = -length to 0.
    const double h = grid_.height(s.c), w = s.width, l = s.length, high = s.height;
    const double t = 0.3, door = std::min(high - 0.5, 4.6);
    const V2 f = facing(s.yaw);
    const V3 brick(0.7, 0.42, 0.32), roof(0.38, 0.4, 0.44), stripe(0.95, 0.78, 0.1);
    Json garage =
        object("Garage_" + std::to_string(++counter_), V3(s.c.x, h, s.c.y), V3(0, s.yaw, 0));
    add_child(garage, solid("Wall_left", V3(-0.5 * w - 0.5 * t, 0.5 * high, -0.5 * l),
                            V3(t, high, l), brick, "brick"));
    add_child(garage, solid("Wall_right", V3(0.5 * w + 0.5 * t, 0.5 * high, -0.5 * l),
                            V3(t, high, l), brick, "brick"));
    add_child(garage, solid("Wall_back", V3(0, 0.5 * high, -l - 0.5 * t), V3(w + 2 * t, high, t),
                            brick, "brick"));
    add_child(garage, solid("Header", V3(0, 0.5 * (door + high), -0.5 * t),
                            V3(w + 2 * t, high - door, t), brick, "brick"));
    add_child(garage, part("Roof", "box", V3(0, high + 0.15, -0.5 * l),
                           V3(w + 2 * t + 0.6, 0.3, l + 0.8), roof, "metal"));
    Json light = part("Light", "box", V3(0, high - 0.1, -0.5 * l), V3(0.4, 0.08, l - 2.0),
                      V3(1.0, 0.97, 0.88));
    light["components"][0]["emission"] = 0.9;
    add_child(garage, light);
    add_child(garage, part("Stripe", "box", V3(0, door - 0.25, 0.02), V3(w, 0.3, 0.05), stripe));
    // Guards along the inner walls, one piece every 3 m, and bollards at the door.
    const V3 yellow(0.95, 0.75, 0.08);
    auto obstacle = [&](const V3& at, const V2& half, double yaw_local, const std::string& what) {
        V2 g = s.c + left_of(f) * (-at.x) + f * at.z;
        obstacles_.push_back({g, half, s.yaw + yaw_local, s.line,
                              what + " of the garage of line " + std::to_string(s.line)});
    };
    for (double side : {-1.0, 1.0}) {
        int n = std::max(1, static_cast<int>(std::round((l - 0.6) / 3.0)));
        for (int k = 0; k < n; ++k) {
            double z = -0.3 - (l - 0.6) * (k + 0.5) / n;
            V3 at(side * (0.5 * w - 0.08), 0.7, z);
            add_child(garage, guard("Guard_" + std::to_string(++counter_), at,
                                    V3(0.14, 0.5, (l - 0.6) / n - 0.08), yellow, 0.0));
            obstacle(at, V2(0.07, 0.5 * (l - 0.6) / n), 0.0, "a wall guard");
        }
        V3 post(side * (0.5 * w - 0.05), 0.6, 0.45);
        add_child(garage, guard("Bollard_" + std::to_string(++counter_), post, V3(0.26, 1.2, 0.26),
                                yellow, 0.0));
        obstacle(post, V2(0.13, 0.13), 0.0, "a bollard");
    }
    int n = std::max(1, static_cast<int>(std::round((w - 0.4) / 3.0)));
    for (int k = 0; k < n; ++k) {
        double x = -0.5 * (w - 0.4) + (w - 0.4) * (k + 0.5) / n;
        V3 at(x, 0.7, -l + 0.08);
        add_child(garage, guard("Guard_" + std::to_string(++counter_), at,
                                V3((w - 0.4) / n - 0.08, 0.5, 0.14), yellow, 0.0));
        obstacle(at, V2(0.5 * (w - 0.4) / n, 0.07), 0.0, "a wall guard");
    }
    group["children"].push_back(std::move(garage));
    for (double side : {-1.0, 1.0})
        obstacle(V3(side * (0.5 * w + 0.5 * t), 0, -0.5 * l), V2(0.5 * t, 0.5 * l), 0.0, "a wall");
    obstacle(V3(0, 0, -l - 0.5 * t), V2(0.5 * w, 0.5 * t), 0.0, "the back wall");
    occupy(s.c - f * (0.5 * l), 0.5 * std::max(w, l) + 2.0);
}

void LevelBuilder::add_deck(Json& group, const StructureSpec& s) {
    // Local frame: +z from the deck towards the ramp, the deck's top from z = -L/2 to L/2, the
    // ramp from there down to the ground.
    const double h0 = grid_.height(s.c), w = s.width, l = s.length, top = s.height;
    const double rw = std::min(w, kRampWidth);
    const V2 f = facing(s.yaw);
    Json deck = object("Deck_" + std::to_string(++counter_), V3(s.c.x, h0, s.c.y), V3(0, s.yaw, 0));
    const V3 concrete(0.8, 0.79, 0.76);
    // What the wheels roll on: one mesh from the deck's far end down the ramp, a metre past its
    // foot just under the ground.
    MeshBuilder surface, sides;
    std::vector<std::pair<double, double>> rows;  // z, height
    for (double z = -0.5 * l; z < 0.5 * l; z += 2.0) rows.push_back({z, top});
    for (double sr = 0.0; sr < s.ramp; sr += 1.0) rows.push_back({0.5 * l + sr, ramp_drop(s, sr)});
    rows.push_back({0.5 * l + s.ramp, 0.0});
    rows.push_back({0.5 * l + s.ramp + 1.0, -0.03});
    for (const auto& [z, y] : rows) {
        double half = z <= 0.5 * l ? 0.5 * w : 0.5 * rw;
        surface.vertex(V3(-half, y, z), V3(1.0), V2(-half / 4.0, z / 4.0));
        surface.vertex(V3(half, y, z), V3(1.0), V2(half / 4.0, z / 4.0));
    }
    for (std::size_t r = 0; r + 1 < rows.size(); ++r) {
        int a = static_cast<int>(2 * r), b = a + 2;
        surface.quad(a, a + 1, b + 1, b);
    }
    // Where the ramp leaves the deck the surface narrows in one step: the deck's edge beside the
    // ramp is a wall down to the ground.
    Json collider_data = surface.renderer("", false, false);
    add_component(deck, {{"type", "Collider"},
                         {"shape", "mesh"},
                         {"vertices", collider_data["vertices"]},
                         {"indices", collider_data["indices"]},
                         {"friction", num(spec_.grip)}});
    Json top_look = object("Surface");
    Json r = surface.renderer("concrete", true, false);
    r.erase("vertex_colors");
    r["color"] = rgba(concrete.x, concrete.y, concrete.z);
    add_component(top_look, r);
    add_child(deck, top_look);
    // The deck's body: solid, so a truck on the ground meets a wall, not an edge.
    add_child(deck, solid("Body", V3(0, 0.5 * top - 0.05, 0), V3(w, top - 0.1, l), concrete * 0.85,
                          "concrete"));
    // The ramp's sides, down to the ground.
    for (double side : {-1.0, 1.0}) {
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            if (rows[i].first < 0.5 * l) continue;
            double x = side * 0.5 * rw;
            int a = sides.vertex(V3(x, rows[i].second, rows[i].first), concrete * 0.8);
            int b = sides.vertex(V3(x, rows[i + 1].second, rows[i + 1].first), concrete * 0.8);
            int c = sides.vertex(V3(x, -0.1, rows[i + 1].first), concrete * 0.7);
            int d = sides.vertex(V3(x, -0.1, rows[i].first), concrete * 0.7);
            if (side > 0)
                sides.quad(a, b, c, d);
            else
                sides.quad(a, d, c, b);
        }
    }
    Json side_look = object("Ramp_sides");
    add_component(side_look, sides.renderer("concrete", false, false));
    add_child(deck, side_look);
    group["children"].push_back(std::move(deck));

    // Railings: round the deck but for the ramp's mouth, and down both sides of the ramp.
    Json rails = object("Deck_rails_" + std::to_string(counter_));
    auto at = [&](double x, double z) { return s.c + left_of(f) * (-x) + f * z; };
    const double e = 0.25;  // railings stand this far in from the edge
    std::string what = "a railing of the deck of line " + std::to_string(s.line);
    piece_row(rails, "Prop_Rail_Panel",
              {at(0.5 * rw - e, 0.5 * l - e), at(0.5 * w - e, 0.5 * l - e),
               at(0.5 * w - e, -0.5 * l + e), at(-0.5 * w + e, -0.5 * l + e),
               at(-0.5 * w + e, 0.5 * l - e), at(-0.5 * rw + e, 0.5 * l - e)},
              3.0, true, s.line, what);
    for (double side : {-1.0, 1.0})
        piece_row(rails, "Prop_Rail_Panel",
                  {at(side * (0.5 * rw - e), 0.5 * l + 0.5),
                   at(side * (0.5 * rw - e), 0.5 * l + s.ramp - 2.0)},
                  3.0, true, s.line, what);
    group["children"].push_back(std::move(rails));
    occupy(s.c + f * (0.5 * s.ramp), 0.5 * (l + s.ramp) + 2.0);
}

double LevelBuilder::deck_height_at(const V2& p) const {
    for (const StructureSpec& s : spec_.parking.structures) {
        if (s.kind != "deck") continue;
        V2 f = facing(s.yaw), d = p - s.c;
        double across = -glm::dot(d, left_of(f)), along = glm::dot(d, f);
        double base = grid_.height(s.c);
        if (std::fabs(across) <= 0.5 * s.width && std::fabs(along) <= 0.5 * s.length)
            return base + s.height;
        double sr = along - 0.5 * s.length;
        if (std::fabs(across) <= 0.5 * std::min(s.width, kRampWidth) && sr >= 0.0 && sr <= s.ramp)
            return base + ramp_drop(s, sr);
    }
    return -1e9;
}

}  // namespace zvl
