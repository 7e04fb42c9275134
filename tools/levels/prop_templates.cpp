/*
 * Builds scene templates as JSON from primitives and small meshes, then writes each to its own
 * file. The helpers at the top return a finished object: a root, usually with one box collider,
 * and children that are only the picture. build() gathers them in a map keyed by object name, lets
 * add_parking_props add to the same map, and write_prop_templates saves the result. Positions are
 * local to the prop, with y up and the ground at y = 0.
 */
#include "prop_templates.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include "parking_props.h"
#include "scene_json.h"

namespace zvl {

namespace {

// Shared tints. Some builders scale them, and kBark also colours house doors and the log pile, so
// changing one reaches beyond the trees.
const V3 kBark(0.38, 0.27, 0.17);
const V3 kGreyBark(0.45, 0.42, 0.38);
const V3 kBirchBark(0.9, 0.9, 0.86);
const V3 kLeaves(0.36, 0.55, 0.2);
const V3 kDarkLeaves(0.26, 0.44, 0.16);
const V3 kNeedles(0.13, 0.3, 0.15);
const V3 kSteel(0.62, 0.64, 0.66);
const V3 kWhite(0.95, 0.95, 0.93);

// The name given here later becomes both the map key in build() and the file name. The tag key is
// set only when a tag is passed.
Json root(const std::string& name, const std::string& tag = "") {
    Json o = object(name);
    if (!tag.empty()) o["tag"] = tag;
    return o;
}

// A trunk of height h and diameter d standing on the origin (the cylinder primitive is 2 high).
Json trunk(double h, double d, const V3& color, const std::string& texture = "wood") {
    // Half the height serves as both centre and scale: h = 8 gives centre 4 and scale 4, so the
    // trunk spans 0 to 8.
    return part("Trunk", "cylinder", V3(0, h * 0.5, 0), V3(d, h * 0.5, d), color, texture);
}

// The crown is three overlapping spheres placed relative to the trunk's top and sized by `crown`,
// so one number scales the whole head. For the oak, height 6 and crown 5.2 put the main sphere's
// centre at 6 - 1.04 = 4.96 and make the trunk 0.53 thick.
Json leafy_tree(const std::string& name, const V3& bark, const std::string& bark_texture,
                double height, const V3& leaves, double crown) {
    Json t = root(name);
    // Only a narrow column round the trunk is solid; a vehicle may pass under or through the edge
    // of the crown.
    add_component(t, box_collider(V3(0.6, height, 0.6), V3(0, height * 0.5, 0)));
    add_child(t, trunk(height, 0.32 + 0.04 * crown, bark, bark_texture));
    add_child(t, part("Crown", "sphere", V3(0, height - 0.2 * crown, 0),
                      V3(crown, crown * 1.15, crown), leaves, "grass"));
    // The two smaller spheres sit lower and on opposite sides, one darker and one lighter than the
    // main one, which breaks up the outline without another texture.
    add_child(t, part("Crown2", "sphere", V3(crown * 0.28, height - 0.65 * crown, -crown * 0.2),
                      V3(crown * 0.75, crown * 0.8, crown * 0.75), leaves * 0.88, "grass"));
    add_child(t, part("Crown3", "sphere", V3(-crown * 0.3, height - 0.55 * crown, crown * 0.22),
                      V3(crown * 0.7, crown * 0.75, crown * 0.7), leaves * 1.08, "grass"));
    return t;
}

// The trunk is only 3.2 high because the cones begin at y = 1.6 and hide the rest. The collider is
// a fixed 10 high column, so it doesn't follow changes to the cones.
Json conifer(const std::string& name, const V3& needles, const V3& tips) {
    Json t = root(name);
    add_component(t, box_collider(V3(0.7, 10.0, 0.7), V3(0, 5.0, 0)));
    add_child(t, trunk(3.2, 0.45, kBark));
    Json crown = object("Crown");
    MeshBuilder m;
    // Each cone starts higher and is narrower than the last, and its second colour moves closer to
    // `tips`: half, 0.6, then all of it. With near-white tips the tree therefore looks snowier
    // towards the top.
    m.cone(V3(0, 1.6, 0), 2.7, 4.6, 9, needles, glm::mix(needles, tips, 0.5));
    m.cone(V3(0, 3.8, 0), 2.1, 4.2, 9, needles * 1.05, glm::mix(needles, tips, 0.6));
    m.cone(V3(0, 6.0, 0), 1.4, 4.4, 9, needles * 1.1, tips);
    add_component(crown, m.renderer("", false, false));
    add_child(t, crown);
    return t;
}

Json rock(const std::string& name, const V3& color) {
    Json t = root(name);
    // The box spans y from -0.15 to 0.85, sunk a little so that no gap opens under it on uneven
    // ground.
    add_component(t, box_collider(V3(1.7, 1.0, 1.4), V3(0, 0.35, 0)));
    add_child(t, part("Stone", "sphere", V3(0, 0.3, 0), V3(2.0, 1.3, 1.6), color, "rock"));
    add_child(
        t, part("Stone2", "sphere", V3(0.55, 0.15, 0.4), V3(1.0, 0.7, 0.9), color * 0.9, "rock"));
    return t;
}

// Takes the house by value and returns it with windows on the two long sides, at -z and +z. The
// end walls get none.
Json windows(Json house, double hx, double hz, double y, int per_side) {
    for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < per_side; ++i) {
            // Dividing by per_side + 1 leaves equal gaps at the corners too: hx = 4 with two
            // windows gives x = -1.33 and 1.33.
            double x = -hx + (i + 1) * (2.0 * hx) / (per_side + 1);
            add_child(house, part("Window", "box", V3(x, y, side * (hz + 0.02)), V3(1.0, 1.1, 0.08),
                                  V3(0.55, 0.7, 0.82), "glass"));
            // The frame is wider but its face ends at hz + 0.04, while the pane reaches hz + 0.06.
            // The pane covers the middle and the frame shows only as a border.
            add_child(house, part("Frame", "box", V3(x, y, side * (hz + 0.01)),
                                  V3(1.25, 1.35, 0.06), kWhite));
        }
    return house;
}

// The shared base of the cottages, barn, church and hut. `size` is that of the walls and `rise`
// the extra height of the roof; the door is on the +z side. Callers add their own parts to the
// returned object.
Json gabled_house(const std::string& name, V3 size, const V3& wall, const std::string& wall_texture,
                  const V3& roof, double rise, bool chimney) {
    Json t = root(name);
    double hx = size.x * 0.5, hz = size.z * 0.5;
    // One box up to the ridge, so the space beside the roof's slopes is solid as well. The 8 x 3 x
    // 6 cottage with rise 2.4 gets a box 5.4 high centred at 2.7.
    add_component(t,
                  box_collider(V3(size.x, size.y + rise, size.z), V3(0, (size.y + rise) * 0.5, 0)));
    // The walls run from y = -0.6 to size.y: the extra 0.6 is all below ground and closes the gap
    // under a house on a slope.
    add_child(t, part("Walls", "box", V3(0, size.y * 0.5 - 0.3, 0),
                      V3(size.x, size.y + 0.6, size.z), wall, wall_texture));
    Json r = object("Roof");
    MeshBuilder m;
    // The roof reaches 0.4 past the walls in x and 0.6 in z, and starts at the walls' top.
    m.gable_roof(hx + 0.4, hz + 0.6, size.y, rise, roof, wall * 0.95);
    add_component(r, m.renderer("", false, false));
    add_child(t, r);
    add_child(t, part("Door", "box", V3(hx * 0.45, 1.05, hz + 0.03), V3(1.1, 2.1, 0.08),
                      kBark * 0.9, "wood"));
    // Centred at 0.8 of the rise and 1.8 high, so it pokes out of the ridge: on the cottage it
    // spans 4.02 to 5.82, against a ridge at 5.4.
    if (chimney)
        add_child(t, part("Chimney", "box", V3(-hx * 0.5, size.y + rise * 0.8, -hz * 0.3),
                          V3(0.7, 1.8, 0.7), V3(0.5, 0.3, 0.25), "brick"));
    // About one window per 3.5 m of front, rounded down but at least one: 12 m gives 3, 8 m gives
    // 2, 5 m gives 1.
    return windows(t, hx, hz, size.y * 0.55, std::max(1, static_cast<int>(size.x / 3.5)));
}

Json barn() {
    Json t = gabled_house("Prop_Barn", V3(12, 4.5, 8), V3(0.62, 0.17, 0.12), "wood",
                          V3(0.32, 0.32, 0.34), 3.2, false);
    // Its face lies at z = 4.08, ahead of the middle window at 4.06, so the big door covers the
    // window gabled_house has put at x = 0.
    add_child(t, part("BarnDoor", "box", V3(0, 1.7, 4.03), V3(3.6, 3.4, 0.1), kWhite, "wood"));
    return t;
}

Json silo() {
    Json t = root("Prop_Silo");
    add_component(t, box_collider(V3(5, 12, 5), V3(0, 6, 0)));
    // The cylinder's y scale is half its height, so the tank runs from 0 to 10. The dome is
    // centred on that rim and only its upper half shows.
    add_child(t, part("Tank", "cylinder", V3(0, 5, 0), V3(5, 5, 5), kSteel, "metal"));
    add_child(t, part("Dome", "sphere", V3(0, 10, 0), V3(5, 3, 5), kSteel * 1.05, "metal"));
    return t;
}

Json warehouse() {
    Json t = root("Prop_Warehouse");
    add_component(t, box_collider(V3(20, 7, 12), V3(0, 3.5, 0)));
    // The walls reach from -0.3, under the ground, to 6.1, just past the roof's start at 6.0, so
    // no slit shows between them.
    add_child(t,
              part("Walls", "box", V3(0, 2.9, 0), V3(20, 6.4, 12), V3(0.7, 0.72, 0.68), "metal"));
    Json r = object("Roof");
    MeshBuilder m;
    m.gable_roof(10.3, 6.4, 6.0, 1.6, V3(0.45, 0.47, 0.5), V3(0.7, 0.72, 0.68));
    add_component(r, m.renderer("", false, false));
    add_child(t, r);
    add_child(
        t, part("Gate", "box", V3(-4, 2.2, 6.03), V3(5, 4.4, 0.1), V3(0.3, 0.35, 0.42), "metal"));
    add_child(
        t, part("Door", "box", V3(5, 1.05, 6.03), V3(1.1, 2.1, 0.1), V3(0.25, 0.3, 0.36), "metal"));
    add_child(t, part("Sign", "box", V3(-4, 5.1, 6.05), V3(6, 0.9, 0.1), V3(0.1, 0.3, 0.65)));
    return t;
}

Json shed() {
    Json t = root("Prop_Shed");
    add_component(t, box_collider(V3(4, 2.8, 3), V3(0, 1.4, 0)));
    add_child(t, part("Walls", "box", V3(0, 1.1, 0), V3(4, 2.4, 3), V3(0.55, 0.42, 0.3), "wood"));
    // A single slab 3.6 deep turned 8 degrees about x, which makes one long edge about 0.5 higher
    // than the other.
    add_child(t, part("Roof", "box", V3(0, 2.45, 0), V3(4.4, 0.12, 3.6), V3(0.35, 0.36, 0.38),
                      "metal", V3(8, 0, 0)));
    return t;
}

Json water_tower() {
    Json t = root("Prop_Tower");
    // One box round the whole tower: the open space between the legs is solid too.
    add_component(t, box_collider(V3(4, 14, 4), V3(0, 7, 0)));
    for (int i = 0; i < 4; ++i) {
        // The low bit of i picks the x side and the next bit the z side, so 0 to 3 visit the four
        // corners. The legs end at y = 9, where the tank begins.
        double x = (i % 2 ? 1.4 : -1.4), z = (i / 2 ? 1.4 : -1.4);
        add_child(t, part("Leg", "cylinder", V3(x, 4.5, z), V3(0.25, 4.5, 0.25),
                          V3(0.35, 0.3, 0.28), "metal"));
    }
    add_child(
        t, part("Tank", "cylinder", V3(0, 11, 0), V3(4.2, 2, 4.2), V3(0.55, 0.2, 0.15), "metal"));
    add_child(t,
              part("Cap", "sphere", V3(0, 13, 0), V3(4.4, 1.6, 4.4), V3(0.4, 0.4, 0.42), "metal"));
    return t;
}

Json church() {
    Json t = gabled_house("Prop_Church", V3(10, 6, 7), V3(0.92, 0.9, 0.84), "concrete",
                          V3(0.2, 0.42, 0.3), 3.0, false);
    // The tower's parts are stacked by hand on x = -6.5: the box ends at 12, the drum fills 12 to
    // 13.6, and the spire starts at 15.7 inside the dome. Changing one height means moving what
    // stands above it.
    add_child(
        t, part("Tower", "box", V3(-6.5, 6, 0), V3(3.2, 12, 3.2), V3(0.92, 0.9, 0.84), "concrete"));
    add_child(t, part("Drum", "cylinder", V3(-6.5, 12.8, 0), V3(1.8, 0.8, 1.8), V3(0.92, 0.9, 0.84),
                      "concrete"));
    add_child(t, part("Dome", "sphere", V3(-6.5, 14.4, 0), V3(2.6, 3.2, 2.6), V3(0.85, 0.68, 0.2),
                      "metal"));
    add_child(t, part("Spire", "cylinder", V3(-6.5, 16.6, 0), V3(0.12, 0.9, 0.12),
                      V3(0.85, 0.68, 0.2), "metal"));
    return t;
}

Json adobe() {
    Json t = root("Prop_Adobe");
    add_component(t, box_collider(V3(7, 3.6, 6), V3(0, 1.8, 0)));
    add_child(t, part("Walls", "box", V3(0, 1.5, 0), V3(7, 3.6, 6), V3(0.85, 0.7, 0.5), "sand"));
    // Spans 3.2 to 3.6, overlapping the walls' top at 3.3 and ending level with the collider.
    add_child(
        t, part("Parapet", "box", V3(0, 3.4, 0), V3(7.3, 0.4, 6.3), V3(0.78, 0.62, 0.44), "sand"));
    add_child(t, part("Door", "box", V3(1.5, 1.0, 3.03), V3(1.1, 2.0, 0.08), V3(0.35, 0.22, 0.12),
                      "wood"));
    add_child(t,
              part("Window", "box", V3(-1.6, 1.8, 3.03), V3(1.0, 0.8, 0.08), V3(0.2, 0.22, 0.25)));
    return t;
}

Json hut() {
    return gabled_house("Prop_Hut", V3(5, 2.6, 4), V3(0.5, 0.36, 0.24), "wood", V3(0.3, 0.22, 0.16),
                        2.0, true);
}

// Runs along x. The rails are as long as the collider, 3.0, so pieces set 3 m apart join into one
// line; the posts stand 0.1 in from the ends.
Json fence_wood() {
    Json t = root("Prop_Fence_Wood", "Ograda");
    add_component(t, box_collider(V3(3.0, 1.2, 0.16), V3(0, 0.6, 0)));
    const V3 wood(0.55, 0.4, 0.26);
    add_child(t, part("Post1", "box", V3(-1.4, 0.6, 0), V3(0.14, 1.2, 0.14), wood * 0.85, "wood"));
    add_child(t, part("Post2", "box", V3(1.4, 0.6, 0), V3(0.14, 1.2, 0.14), wood * 0.85, "wood"));
    add_child(t, part("Rail1", "box", V3(0, 0.95, 0), V3(3.0, 0.12, 0.06), wood, "wood"));
    add_child(t, part("Rail2", "box", V3(0, 0.5, 0), V3(3.0, 0.12, 0.06), wood, "wood"));
    return t;
}

// Carries no tag, unlike the wooden fence. The wall is 3.05 long on a 3.0 collider, so neighbours
// overlap slightly and hide the seam.
Json fence_stone() {
    Json t = root("Prop_Fence_Stone");
    add_component(t, box_collider(V3(3.0, 0.9, 0.6), V3(0, 0.45, 0)));
    add_child(t,
              part("Wall", "box", V3(0, 0.4, 0), V3(3.05, 0.9, 0.6), V3(0.6, 0.58, 0.54), "stone"));
    return t;
}

Json rail_wood() {
    // A bridge's wooden railing: it gives way when a truck leans on it.
    Json t = root("Prop_Rail_Wood", "Ograda");
    add_component(t, box_collider(V3(3.0, 1.0, 0.2), V3(0, 0.5, 0)));
    const V3 wood(0.5, 0.36, 0.22);
    // One post per piece, at the -x end; in a row the next piece's post supports the other end.
    add_child(t, part("Post", "box", V3(-1.4, 0.5, 0), V3(0.18, 1.0, 0.18), wood * 0.85, "wood"));
    add_child(t, part("Rail", "box", V3(0, 0.9, 0), V3(3.0, 0.16, 0.12), wood, "wood"));
    add_child(t, part("Rail2", "box", V3(0, 0.45, 0), V3(3.0, 0.12, 0.08), wood, "wood"));
    return t;
}

// Signs face +Z, towards the driver coming at them; they break loose when hit.
Json sign(const std::string& name, const std::function<void(Json&)>& face) {
    // The pole and collider are the same for each sign; `face` adds the rest straight to this
    // root, in coordinates measured from the foot of the pole.
    Json t = root(name, "Ograda");
    add_component(t, box_collider(V3(0.9, 2.9, 0.2), V3(0, 1.45, 0)));
    add_child(t, part("Pole", "cylinder", V3(0, 1.2, 0), V3(0.08, 1.2, 0.08), V3(0.6, 0.6, 0.62),
                      "metal"));
    face(t);
    return t;
}

// Builds a warning triangle as a separate object at the top of the pole. `symbol` is handed that
// object, so its parts are placed relative to the triangle's centre and not to the ground.
Json triangle_face(const std::string& symbol_name, const std::function<void(Json&)>& symbol) {
    (void)symbol_name;
    Json f = object("Face", V3(0, 2.45, 0.06));
    MeshBuilder m;
    const V3 red(0.8, 0.1, 0.08), white(0.96, 0.96, 0.94);
    // A red triangle with a smaller white one 0.01 in front, which leaves a red rim and keeps the
    // two from flickering in one plane. Both list their corners in the same order, so they face
    // the same way.
    int a = m.vertex(V3(-0.5, -0.38, 0), red), b = m.vertex(V3(0.5, -0.38, 0), red),
        c = m.vertex(V3(0, 0.5, 0), red);
    m.triangle(a, b, c);
    int d = m.vertex(V3(-0.36, -0.3, 0.01), white), e = m.vertex(V3(0.36, -0.3, 0.01), white),
        g = m.vertex(V3(0, 0.33, 0.01), white);
    m.triangle(d, e, g);
    add_component(f, m.renderer("", false, false));
    symbol(f);
    return f;
}

std::map<std::string, Json> build() {
    std::map<std::string, Json> t;
    // Files a template under its own name; a second one with the same name would replace the first
    // without notice. The name is copied out before the object is moved.
    auto put = [&](Json j) {
        std::string name = j["name"].get<std::string>();
        t[name] = std::move(j);
    };

    // The broadleaf species differ only in these arguments. The birches pass an empty texture
    // name, leaving their bark a plain colour.
    put(leafy_tree("Prop_Birch", kBirchBark, "", 8.0, V3(0.44, 0.62, 0.24), 3.2));
    put(leafy_tree("Prop_Oak", kBark, "wood", 6.0, kDarkLeaves, 5.2));
    put(leafy_tree("Prop_Maple_Red", kBark, "wood", 6.5, V3(0.78, 0.26, 0.1), 4.4));
    put(leafy_tree("Prop_Maple_Orange", kBark, "wood", 6.5, V3(0.9, 0.55, 0.14), 4.4));
    put(leafy_tree("Prop_Birch_Yellow", kBirchBark, "", 8.0, V3(0.88, 0.74, 0.22), 3.2));
    put(conifer("Prop_Pine", kNeedles, kNeedles * 1.3));
    put(conifer("Prop_Spruce_Snow", V3(0.12, 0.27, 0.16), V3(0.93, 0.95, 0.97)));
    {
        Json d = root("Prop_Dead_Tree");
        add_component(d, box_collider(V3(0.5, 6, 0.5), V3(0, 3, 0)));
        add_child(d, trunk(6.0, 0.35, kGreyBark));
        // The branches are cylinders turned about their centres, so each centre lies out from the
        // trunk by roughly half the branch's reach. They have no collision of their own.
        add_child(d, part("Branch1", "cylinder", V3(0.7, 4.2, 0), V3(0.14, 1.1, 0.14), kGreyBark,
                          "wood", V3(0, 0, -40)));
        add_child(d, part("Branch2", "cylinder", V3(-0.6, 3.4, 0.3), V3(0.12, 0.9, 0.12), kGreyBark,
                          "wood", V3(20, 0, 45)));
        add_child(d, part("Branch3", "cylinder", V3(0.1, 5.3, -0.5), V3(0.1, 0.8, 0.1), kGreyBark,
                          "wood", V3(-35, 0, 10)));
        put(d);
    }
    {
        Json p = root("Prop_Palm");
        add_component(p, box_collider(V3(0.6, 9, 0.6), V3(0, 4.5, 0)));
        // Leaning 3 degrees brings the trunk's foot to about x = 0 and its top to about x = 0.43,
        // which is why the leaves below are centred on x = 0.45.
        add_child(p, part("Trunk", "cylinder", V3(0.2, 4.3, 0), V3(0.42, 4.4, 0.42),
                          V3(0.55, 0.45, 0.32), "wood", V3(0, 0, -3)));
        for (int i = 0; i < 7; ++i) {
            // Degrees for the leaf's rotation and radians for its place on the circle: both must
            // come from the same angle, or the leaves would no longer point outward. Seven leaves
            // stand about 51.4 degrees apart.
            double a = i * 360.0 / 7;
            double r = a * kPi / 180.0;
            // A leaf 3.6 long centred 1.6 out starts just behind the trunk's axis, so the inner
            // ends overlap and leave no hole in the middle.
            add_child(p, part("Leaf", "box", V3(0.45 + std::sin(r) * 1.6, 8.5, std::cos(r) * 1.6),
                              V3(0.8, 0.08, 3.6), V3(0.25, 0.5, 0.18), "grass", V3(25, a, 0)));
        }
        put(p);
    }
    {
        Json c = root("Prop_Cactus");
        // As wide as the column alone; the arms are only picture.
        add_component(c, box_collider(V3(0.7, 4, 0.7), V3(0, 2, 0)));
        const V3 green(0.3, 0.5, 0.25);
        add_child(c, part("Column", "capsule", V3(0, 2, 0), V3(0.7, 2, 0.7), green, "grass"));
        add_child(c,
                  part("Arm1", "capsule", V3(0.75, 2.4, 0), V3(0.45, 0.8, 0.45), green, "grass"));
        // Each arm is an upright capsule plus a short one turned 90 degrees that joins it to the
        // column.
        add_child(c, part("Arm1b", "capsule", V3(0.45, 1.9, 0), V3(0.42, 0.42, 0.42), green,
                          "grass", V3(0, 0, 90)));
        add_child(c, part("Arm2", "capsule", V3(-0.7, 2.9, 0), V3(0.4, 0.7, 0.4), green, "grass"));
        add_child(c, part("Arm2b", "capsule", V3(-0.42, 2.45, 0), V3(0.38, 0.38, 0.38), green,
                          "grass", V3(0, 0, 90)));
        put(c);
    }
    {
        // Has no collider, so vehicles drive through it; the same goes for the dry bush and the
        // snowman.
        Json b = root("Prop_Bush");
        add_child(b,
                  part("Leaves", "sphere", V3(0, 0.5, 0), V3(2.2, 1.4, 2.0), kDarkLeaves, "grass"));
        add_child(
            b, part("Leaves2", "sphere", V3(0.6, 0.4, 0.3), V3(1.4, 1.0, 1.3), kLeaves, "grass"));
        put(b);
    }
    {
        Json b = root("Prop_Bush_Dry");
        add_child(b, part("Twigs", "sphere", V3(0, 0.4, 0), V3(1.8, 1.0, 1.6), V3(0.55, 0.45, 0.28),
                          "sand"));
        put(b);
    }
    put(rock("Prop_Rock", V3(0.55, 0.53, 0.5)));
    put(rock("Prop_Rock_Red", V3(0.66, 0.42, 0.3)));
    put(rock("Prop_Rock_Snow", V3(0.8, 0.82, 0.86)));
    {
        Json h = root("Prop_Haystack");
        add_component(h, box_collider(V3(1.7, 1.7, 1.3), V3(0, 0.85, 0)));
        // Turned 90 degrees about x, the cylinder lies along z: 2 x 0.65 = 1.3 long, matching the
        // collider, with its centre one radius above the ground.
        add_child(h, part("Bale", "cylinder", V3(0, 0.85, 0), V3(1.7, 0.65, 1.7),
                          V3(0.86, 0.72, 0.36), "sand", V3(90, 0, 0)));
        put(h);
    }

    put(gabled_house("Prop_Cottage", V3(8, 3, 6), V3(0.72, 0.54, 0.34), "wood", V3(0.55, 0.2, 0.12),
                     2.4, true));
    put(gabled_house("Prop_House_Brick", V3(9, 3.2, 7), V3(0.95, 0.92, 0.88), "brick",
                     V3(0.3, 0.32, 0.36), 2.6, true));
    put(gabled_house("Prop_Cottage_Blue", V3(7, 3, 6), V3(0.45, 0.58, 0.72), "wood",
                     V3(0.35, 0.36, 0.4), 2.2, true));
    put(barn());
    put(silo());
    put(warehouse());
    put(shed());
    put(water_tower());
    put(church());
    put(adobe());
    put(hut());

    put(fence_wood());
    put(fence_stone());
    put(rail_wood());

    // The lambdas below capture these by reference. That works because sign() runs them before it
    // returns and keeps nothing of them.
    const V3 yellow(0.95, 0.78, 0.1), black(0.08, 0.08, 0.08), blue(0.1, 0.3, 0.7);
    // Two nested callbacks: the outer one receives the sign's root, the inner one the triangle, so
    // the symbol's parts become children of the face.
    put(sign("Prop_Sign_Warning", [&](Json& s) {
        add_child(
            s, triangle_face("!", [&](Json& f) {
                add_child(f, part("Mark", "box", V3(0, 0.02, 0.02), V3(0.06, 0.3, 0.02), black));
                add_child(f, part("Dot", "box", V3(0, -0.2, 0.02), V3(0.06, 0.06, 0.02), black));
            }));
    }));
    put(sign("Prop_Sign_Slippery", [&](Json& s) {
        add_child(s, triangle_face("car", [&](Json& f) {
                      add_child(
                          f, part("Car", "box", V3(0, -0.02, 0.02), V3(0.28, 0.12, 0.02), black));
                      add_child(f, part("Skid", "box", V3(0.05, -0.16, 0.02), V3(0.3, 0.03, 0.02),
                                        black, "", V3(0, 0, 25)));
                  }));
    }));
    put(sign("Prop_Sign_Climb", [&](Json& s) {
        add_child(s, triangle_face("slope", [&](Json& f) {
                      add_child(f, part("Slope", "box", V3(0, -0.08, 0.02), V3(0.45, 0.05, 0.02),
                                        black, "", V3(0, 0, 20)));
                  }));
    }));
    put(sign("Prop_Sign_Bridge", [&](Json& s) {
        add_child(
            s, triangle_face("bridge", [&](Json& f) {
                add_child(f, part("Deck", "box", V3(0, -0.1, 0.02), V3(0.4, 0.05, 0.02), black));
                add_child(f, part("Wave", "box", V3(0, -0.2, 0.02), V3(0.3, 0.03, 0.02), blue));
            }));
    }));
    // One lambda draws both signs; `side` decides only the name and the direction of the chevrons.
    for (int side = 0; side < 2; ++side) {
        std::string name = side == 0 ? "Prop_Sign_Left" : "Prop_Sign_Right";
        put(sign(name, [&](Json& s) {
            Json face = object("Face", V3(0, 2.35, 0.06));
            add_component(face, renderer("box", yellow));
            // The scale is set on the board itself, so the chevrons are added to the sign and not
            // to the board, where they would be squashed with it.
            face["scale"] = vec(1.0, 0.55, 0.04, 3);
            add_child(s, face);
            // Each chevron is two bars tilted 40 degrees opposite ways, meeting at the middle
            // height. With dir = 1 the point is towards +x, which is the left of a driver facing
            // the sign.
            double dir = side == 0 ? 1.0 : -1.0;
            for (int k = 0; k < 2; ++k) {
                double x = (k - 0.5) * 0.4;
                add_child(s, part("Chevron", "box", V3(x - 0.05 * dir, 2.43, 0.09),
                                  V3(0.06, 0.24, 0.02), black, "", V3(0, 0, 40 * dir)));
                add_child(s, part("Chevron", "box", V3(x - 0.05 * dir, 2.27, 0.09),
                                  V3(0.06, 0.24, 0.02), black, "", V3(0, 0, -40 * dir)));
            }
        }));
    }
    put(sign("Prop_Sign_Stop", [&](Json& s) {
        // A cylinder turned 90 degrees about x shows its flat end to +z; the scale 0.02 makes a
        // disc 0.04 thick.
        add_child(s, part("Face", "cylinder", V3(0, 2.4, 0.06), V3(0.75, 0.02, 0.75),
                          V3(0.78, 0.08, 0.06), "", V3(90, 0, 0)));
        add_child(s, part("Bar", "box", V3(0, 2.4, 0.1), V3(0.5, 0.12, 0.02), kWhite));
    }));
    put(sign("Prop_Sign_Km", [&](Json& s) {
        add_child(s, part("Plate", "box", V3(0, 2.3, 0.06), V3(0.5, 0.35, 0.04), kWhite));
        add_child(s, part("Digits", "box", V3(0, 2.3, 0.09), V3(0.3, 0.14, 0.02), black));
    }));
    {
        Json p = root("Prop_Power_Pole");
        add_component(p, box_collider(V3(0.35, 9, 0.35), V3(0, 4.5, 0)));
        add_child(p, part("Pole", "cylinder", V3(0, 4.5, 0), V3(0.28, 4.5, 0.28), V3(0.4, 0.3, 0.2),
                          "wood"));
        add_child(
            p, part("Bar", "box", V3(0, 8.4, 0), V3(2.2, 0.14, 0.14), V3(0.4, 0.3, 0.2), "wood"));
        // Three insulators 0.9 apart, within the bar's half length of 1.1.
        for (double x : {-0.9, 0.0, 0.9})
            add_child(p, part("Insulator", "cylinder", V3(x, 8.62, 0), V3(0.1, 0.1, 0.1),
                              V3(0.85, 0.85, 0.8)));
        put(p);
    }
    {
        Json l = root("Prop_Lamp");
        add_component(l, box_collider(V3(0.3, 6, 0.3), V3(0, 3, 0)));
        add_child(l, part("Pole", "cylinder", V3(0, 3, 0), V3(0.18, 3, 0.18), V3(0.3, 0.32, 0.35),
                          "metal"));
        add_child(l, part("Arm", "box", V3(0, 5.9, 0.6), V3(0.12, 0.12, 1.3), V3(0.3, 0.32, 0.35),
                          "metal"));
        Json lamp = part("Lamp", "box", V3(0, 5.8, 1.2), V3(0.4, 0.15, 0.6), V3(1.0, 0.95, 0.8));
        // Reaches into the part's first component, which has to be its renderer; a component
        // placed before it would receive the glow instead.
        lamp["components"][0]["emission"] = 0.6;
        add_child(l, lamp);
        put(l);
    }
    // Yard clutter for the depots.
    {
        Json c = root("Prop_Crate_Stack");
        // Matches the stack: two crates 1.1 wide at x = -0.6 and 0.6, and a third resting on them
        // with its top at 2.2. The 12 degree turn of the top crate is not in the collider.
        add_component(c, box_collider(V3(2.4, 2.2, 1.2), V3(0, 1.1, 0)));
        add_child(c, part("Crate1", "box", V3(-0.6, 0.55, 0), V3(1.1, 1.1, 1.1),
                          V3(0.75, 0.58, 0.38), "crate"));
        add_child(c, part("Crate2", "box", V3(0.6, 0.55, 0), V3(1.1, 1.1, 1.1), V3(0.7, 0.55, 0.36),
                          "crate"));
        add_child(c, part("Crate3", "box", V3(0, 1.65, 0), V3(1.1, 1.1, 1.1), V3(0.78, 0.6, 0.4),
                          "crate", V3(0, 12, 0)));
        put(c);
    }
    // The names and colours are parallel arrays: another container needs an entry in both and a
    // higher loop limit.
    for (int k = 0; k < 3; ++k) {
        const char* names[] = {"Prop_Container_Red", "Prop_Container_Blue", "Prop_Container_Green"};
        const V3 colors[] = {V3(0.62, 0.18, 0.12), V3(0.16, 0.3, 0.55), V3(0.2, 0.42, 0.25)};
        Json c = root(names[k]);
        add_component(c, box_collider(V3(2.44, 2.6, 6.06), V3(0, 1.3, 0)));
        add_child(c, part("Box", "box", V3(0, 1.3, 0), V3(2.44, 2.6, 6.06), colors[k], "metal"));
        // Reaches z = 3.065, a little past the box's end at 3.03, so the doors mark the +z end.
        add_child(c, part("Doors", "box", V3(0, 1.3, 3.04), V3(2.3, 2.45, 0.05), colors[k] * 0.8,
                          "metal"));
        put(c);
    }
    {
        Json p = root("Prop_Log_Pile");
        add_component(p, box_collider(V3(2.6, 1.5, 5), V3(0, 0.75, 0)));
        // Three logs below, two on them, one on top.
        const V2 logs[] = {{-0.8, 0.4}, {0.0, 0.4}, {0.8, 0.4},
                           {-0.4, 1.1}, {0.4, 1.1}, {0.0, 1.8}};
        // Here l.x and l.y are the log's x and height. Centres of neighbouring layers are
        // sqrt(0.4² + 0.7²) = 0.81 apart, just over the diameter 0.75, so the logs don't cut into
        // each other.
        for (const V2& l : logs)
            add_child(p, part("Log", "cylinder", V3(l.x, l.y, 0), V3(0.75, 2.5, 0.75), kBark,
                              "wood", V3(90, 0, 0)));
        put(p);
    }
    {
        Json b = root("Prop_Barrels");
        add_component(b, box_collider(V3(1.5, 1.0, 1.5), V3(0, 0.5, 0)));
        // Places a 2 x 2 square from the bits of i. i % 3 is zero for 0 and 3, which stand on one
        // diagonal, so the two colours alternate round the square.
        for (int i = 0; i < 4; ++i)
            add_child(
                b,
                part("Barrel", "cylinder", V3(i % 2 ? 0.36 : -0.36, 0.45, i / 2 ? 0.36 : -0.36),
                     V3(0.6, 0.45, 0.6), i % 3 ? V3(0.2, 0.35, 0.6) : V3(0.7, 0.25, 0.1), "metal"));
        put(b);
    }
    {
        // A belt loader: its frame and its belt are the two materials of one mesh, and the belt's
        // picture runs up it (MoveTextureMaterial scrolls the second material).
        Json c = root("Prop_Conveyor");
        add_component(c, box_collider(V3(1.0, 1.9, 5.2), V3(0, 0.95, 0)));
        const double rise = 1.5, len = 5.0, half = 0.45;
        // Maps a place on the slope to a point: the belt is at 0.35 for z = -2.5 and at 1.85 for z
        // = 2.5, and `up` shifts it vertically from there. The rails, legs and belt all use it, so
        // a change of slope keeps them together.
        auto at = [&](double x, double z, double up) {
            return V3(x, 0.35 + (z / len + 0.5) * rise + up, z);
        };
        MeshBuilder frame;
        const V3 grey(0.45, 0.47, 0.5);
        for (double side : {-1.0, 1.0}) {
            // A side rail along the belt, and two legs.
            int a = frame.vertex(at(side * (half + 0.06), -len / 2, -0.15), grey);
            int b = frame.vertex(at(side * (half + 0.06), len / 2, -0.15), grey);
            int e = frame.vertex(at(side * (half + 0.06), len / 2, 0.12), grey);
            int d = frame.vertex(at(side * (half + 0.06), -len / 2, 0.12), grey);
            // The two rails are mirror images, which reverses the corner order; swapping it back
            // for one side makes both face the same way relative to the belt.
            if (side > 0)
                frame.quad(a, b, e, d);
            else
                frame.quad(b, a, d, e);
            for (double z : {-len / 2 + 0.3, len / 2 - 0.3}) {
                V3 top = at(side * (half + 0.06), z, -0.15);
                // A leg is one flat sheet standing diagonally from the ground to the rail's lower
                // edge. The two quads after it use opposite corner orders, so it can be seen from
                // either side.
                int l0 = frame.vertex(V3(top.x - 0.05, 0.0, z - 0.05), grey * 0.8),
                    l1 = frame.vertex(V3(top.x + 0.05, 0.0, z + 0.05), grey * 0.8);
                int l2 = frame.vertex(V3(top.x + 0.05, top.y, z + 0.05), grey * 0.8),
                    l3 = frame.vertex(V3(top.x - 0.05, top.y, z - 0.05), grey * 0.8);
                frame.quad(l0, l1, l2, l3);
                frame.quad(l1, l0, l3, l2);
            }
        }
        MeshBuilder belt;
        const int rows = 10;
        // 11 rows of two vertices for 10 strips: row i owns vertices 2i and 2i + 1, which the
        // quads below rely on. The texture runs 0 to 1 across and follows z in metres along the
        // belt.
        for (int i = 0; i <= rows; ++i) {
            double z = -len / 2 + len * i / rows;
            belt.vertex(at(-half, z, 0.0), V3(1.0), V2(0.0, z));
            belt.vertex(at(half, z, 0.0), V3(1.0), V2(1.0, z));
        }
        for (int i = 0; i < rows; ++i) belt.quad(2 * i, 2 * i + 2, 2 * i + 3, 2 * i + 1);
        Json f = frame.renderer("metal", false, false);
        // The frame has to be added before the belt: swapping the two would set the frame's
        // picture moving instead.
        add_component(c, f);
        Json b = belt.renderer("tire", true, false);
        // The belt's vertices are plain white, so their colours are dropped and one grey is set
        // for the whole mesh.
        b.erase("vertex_colors");
        b["color"] = rgba(0.35, 0.35, 0.35);
        add_component(c, b);
        add_component(c, {{"type", "MoveTextureMaterial"}, {"scrollSpeed", 0.35}});
        put(c);
    }
    {
        // A small tractor for the show in free ride; its nose is its own -x (the way the show
        // drives it).
        Json tractor = root("Prop_Showcase_Tractor");
        add_component(tractor, box_collider(V3(3.6, 2.6, 1.9), V3(0, 1.3, 0)));
        const V3 red(0.78, 0.14, 0.1), dark(0.1, 0.1, 0.1);
        add_child(tractor,
                  part("Bonnet", "box", V3(-0.85, 1.05, 0), V3(1.6, 0.8, 1.0), red, "metal"));
        add_child(tractor, part("Cab", "box", V3(0.75, 1.55, 0), V3(1.3, 1.6, 1.4), red, "metal"));
        add_child(tractor,
                  part("Roof", "box", V3(0.75, 2.4, 0), V3(1.45, 0.1, 1.55), dark, "metal"));
        // Its back lies flush with the cab's front face at x = 0.1, so the glass stands just ahead
        // of it.
        add_child(tractor, part("Window", "box", V3(0.08, 1.85, 0), V3(0.04, 0.75, 1.2),
                                V3(0.55, 0.7, 0.82), "glass"));
        add_child(tractor, part("Exhaust", "cylinder", V3(-1.2, 1.85, 0.35), V3(0.08, 0.45, 0.08),
                                dark, "metal"));
        // The wheels' axles run along z, and each centre is one radius above the ground: 0.42 for
        // 0.84 across, 0.7 for 1.4. A new diameter needs a new height too.
        for (double side : {-1.0, 1.0}) {
            add_child(tractor, part("Front_wheel", "cylinder", V3(-1.15, 0.42, side * 0.72),
                                    V3(0.84, 0.14, 0.84), dark, "tire", V3(90, 0, 0)));
            add_child(tractor, part("Rear_wheel", "cylinder", V3(0.85, 0.7, side * 0.8),
                                    V3(1.4, 0.22, 1.4), dark, "tire", V3(90, 0, 0)));
        }
        put(tractor);
    }
    {
        Json s = root("Prop_Snowman");
        add_child(s, part("Base", "sphere", V3(0, 0.45, 0), V3(1.0, 0.9, 1.0), V3(0.95, 0.96, 0.98),
                          "snow"));
        add_child(s, part("Body", "sphere", V3(0, 1.15, 0), V3(0.7, 0.65, 0.7),
                          V3(0.95, 0.96, 0.98), "snow"));
        add_child(s, part("Head", "sphere", V3(0, 1.65, 0), V3(0.45, 0.45, 0.45),
                          V3(0.95, 0.96, 0.98), "snow"));
        add_child(s, part("Nose", "cylinder", V3(0, 1.65, 0.28), V3(0.06, 0.1, 0.06),
                          V3(0.95, 0.45, 0.1), "", V3(90, 0, 0)));
        add_child(
            s, part("Hat", "cylinder", V3(0, 1.95, 0), V3(0.35, 0.12, 0.35), V3(0.15, 0.15, 0.18)));
        put(s);
    }
    {
        // Marks the top of the mountain: a mast with a flag.
        Json f = root("Prop_Flag");
        add_component(f, box_collider(V3(0.3, 8, 0.3), V3(0, 4, 0)));
        add_child(f, part("Mast", "cylinder", V3(0, 4, 0), V3(0.14, 4, 0.14), kSteel, "metal"));
        // Begins at x = 0.05, inside the mast's radius of 0.07, so cloth and mast touch. Only the
        // mast is solid.
        add_child(f,
                  part("Cloth", "box", V3(0.85, 7.2, 0), V3(1.6, 1.0, 0.03), V3(0.85, 0.12, 0.1)));
        put(f);
    }
    // Writes into the same map, so its names must differ from those above.
    add_parking_props(t);
    return t;
}

}  // namespace

// Creates the folder with its parents if needed and overwrites files of the same name. A file left
// from a template that is no longer built stays there.
void write_prop_templates(const std::string& dir) {
    std::filesystem::create_directories(dir);
    for (const auto& [name, json] : build()) {
        std::ofstream out(dir + "/" + name + ".json");
        out << json.dump(1) << "\n";
        // One check after writing also catches a file that could not be opened, since output to it
        // leaves the stream failed. The first failure stops the run; files written before it
        // remain.
        if (!out) throw std::runtime_error("cannot write " + dir + "/" + name + ".json");
    }
}

}  // namespace zvl
