/*
 * Builds the props that stand around a parking bay, as JSON scene objects put together from simple
 * coloured shapes, and adds them to a table under their own names. Each builder makes a root with
 * one box collider around the whole prop and hangs the shapes on it as children. Sizes are in
 * metres, with the origin on the ground under the middle of the collider. Vehicles face +z and get
 * their wheels last, from a shared helper.
 */
#include "parking_props.h"

#include "scene_json.h"

namespace zvl {

namespace {

const V3 kRed(0.82, 0.12, 0.08), kWhite(0.95, 0.95, 0.93), kBlack(0.08, 0.08, 0.09),
    kYellow(0.96, 0.76, 0.08);
const V3 kOrange(0.98, 0.42, 0.06), kSteel(0.62, 0.64, 0.66), kGlass(0.35, 0.45, 0.55),
    kTyre(0.1, 0.1, 0.1);

// The fence flag decides the tag. Cones, barriers, bollards, fence and rail panels and the sign
// carry it; the concrete block and the vehicles do not.
Json root(const std::string& name, bool fence) {
    Json o = object(name);
    if (fence) o["tag"] = "Ograda";
    return o;
}

// A traffic cone: small, light, knocked over by the first touch.
Json cone() {
    Json t = root("Prop_Cone", true);
    add_component(t, box_collider(V3(0.42, 0.75, 0.42), V3(0, 0.375, 0)));
    add_child(t, part("Base", "box", V3(0, 0.02, 0), V3(0.42, 0.04, 0.42), kBlack));
    Json body = object("Body");
    MeshBuilder m;
    // The cone starts at 0.04, the top of the base plate, and rises 0.7 to 0.74, just under the
    // collider's 0.75.
    m.cone(V3(0, 0.04, 0), 0.17, 0.7, 12, kOrange, kOrange * 1.05);
    add_component(body, m.renderer("", false, false));
    add_child(t, body);
    // At this height the cone is about 0.165 m across, so a band of 0.2 stands clear of its
    // surface and stays visible.
    add_child(t, part("Band", "cylinder", V3(0, 0.4, 0), V3(0.2, 0.04, 0.2), kWhite));
    return t;
}

// A striped plastic road barrier, 2 m along its x.
Json barrier() {
    Json t = root("Prop_Barrier", true);
    add_component(t, box_collider(V3(2.0, 1.0, 0.45), V3(0, 0.5, 0)));
    for (double x : {-0.85, 0.85}) {
        add_child(t, part("Foot", "box", V3(x, 0.06, 0), V3(0.16, 0.12, 0.45), kBlack));
        add_child(t, part("Leg", "box", V3(x, 0.5, 0), V3(0.08, 0.9, 0.08), kWhite));
    }
    // Five boards of 0.4 m centred from -0.8 to 0.8 fill the 2 m exactly. Even ones are red, so
    // both ends are red.
    for (int k = 0; k < 5; ++k)
        add_child(t, part("Board", "box", V3(-0.8 + 0.4 * k, 0.8, 0), V3(0.4, 0.3, 0.06),
                          k % 2 ? kWhite : kRed));
    add_child(t, part("Board_low", "box", V3(0, 0.4, 0), V3(1.7, 0.12, 0.05), kRed));
    return t;
}

Json bollard() {
    Json t = root("Prop_Bollard", true);
    add_component(t, box_collider(V3(0.26, 1.1, 0.26), V3(0, 0.55, 0)));
    // The cylinder's y scale is 0.55, half of the collider's 1.1 m, while the box parts in these
    // props give their full height. Keep this in mind when changing one shape for the other.
    add_child(t, part("Post", "cylinder", V3(0, 0.55, 0), V3(0.24, 0.55, 0.24), kYellow, "metal"));
    for (double y : {0.35, 0.75})
        add_child(t, part("Band", "cylinder", V3(0, y, 0), V3(0.25, 0.06, 0.25), kBlack));
    return t;
}

// A concrete block: solid, it stays where it is.
Json block() {
    Json t = root("Prop_Block", false);
    add_component(t, box_collider(V3(2.0, 0.8, 0.62), V3(0, 0.4, 0)));
    const V3 grey(0.72, 0.71, 0.68);
    add_child(t, part("Foot", "box", V3(0, 0.15, 0), V3(2.0, 0.3, 0.62), grey, "concrete"));
    add_child(t, part("Top", "box", V3(0, 0.55, 0), V3(2.0, 0.5, 0.26), grey, "concrete"));
    // The upper part's face is at z = 0.13, and the stripe, 0.01 thick around 0.135, lies directly
    // on it.
    add_child(t, part("Stripe", "box", V3(0, 0.62, 0.135), V3(1.6, 0.12, 0.01), kRed));
    return t;
}

// A site fence panel on two feet, 3 m along its x.
Json fence_panel() {
    Json t = root("Prop_Fence_Panel", true);
    add_component(t, box_collider(V3(3.0, 2.0, 0.14), V3(0, 1.0, 0)));
    for (double x : {-1.45, 1.45}) {
        add_child(t, part("Post", "box", V3(x, 1.0, 0), V3(0.06, 2.0, 0.06), kSteel, "metal"));
        add_child(t, part("Foot", "box", V3(x, 0.07, 0), V3(0.25, 0.14, 0.6), V3(0.3, 0.3, 0.32)));
    }
    add_child(t, part("Top", "box", V3(0, 1.96, 0), V3(2.9, 0.05, 0.05), kSteel, "metal"));
    add_child(t, part("Bottom", "box", V3(0, 0.2, 0), V3(2.9, 0.05, 0.05), kSteel, "metal"));
    // Ten wires at 0.3 m steps run from -1.35 to 1.35, inside the posts at 1.45. Their 1.75 m
    // length around 1.08 spans the space between the bottom and top bars.
    for (int k = 0; k < 10; ++k)
        add_child(t, part("Wire", "box", V3(-1.35 + 0.3 * k, 1.08, 0), V3(0.02, 1.75, 0.02),
                          kSteel * 0.9, "metal"));
    add_child(t, part("Wire_h", "box", V3(0, 1.08, 0), V3(2.9, 0.02, 0.02), kSteel * 0.9, "metal"));
    add_child(t, part("Banner", "box", V3(0, 1.3, 0.03), V3(2.4, 0.35, 0.01), V3(0.1, 0.35, 0.7)));
    return t;
}

// A steel guard railing, 3 m along its x, for the edges of decks and ramps.
Json rail_panel() {
    Json t = root("Prop_Rail_Panel", true);
    add_component(t, box_collider(V3(3.0, 1.1, 0.2), V3(0, 0.55, 0)));
    // There is one post, near the -x end. In a row laid at 3 m steps the next panel's post stands
    // 0.1 m past the joint, while the rails, a full 3 m long, meet end to end.
    add_child(t, part("Post", "box", V3(-1.4, 0.55, 0), V3(0.12, 1.1, 0.12), kYellow, "metal"));
    add_child(t, part("Rail", "box", V3(0, 1.0, 0), V3(3.0, 0.12, 0.1), kYellow, "metal"));
    add_child(t, part("Rail2", "box", V3(0, 0.55, 0), V3(3.0, 0.3, 0.05), kSteel, "metal"));
    return t;
}

// The blue parking sign at a bay's head: breaks loose when hit.
Json parking_sign() {
    Json t = root("Prop_Sign_Parking", true);
    add_component(t, box_collider(V3(0.7, 2.8, 0.2), V3(0, 1.4, 0)));
    add_child(t, part("Pole", "cylinder", V3(0, 1.1, 0), V3(0.08, 1.1, 0.08), V3(0.6, 0.6, 0.62),
                      "metal"));
    const V3 blue(0.1, 0.3, 0.75);
    add_child(t, part("Face", "box", V3(0, 2.4, 0.05), V3(0.7, 0.7, 0.04), blue));
    // The face ends at z = 0.07 and these four bars are centred at 0.08 with a thickness of 0.02,
    // so they rest on it without sharing its front surface.
    add_child(t, part("P_stem", "box", V3(-0.12, 2.4, 0.08), V3(0.1, 0.5, 0.02), kWhite));
    add_child(t, part("P_top", "box", V3(0.02, 2.6, 0.08), V3(0.3, 0.09, 0.02), kWhite));
    add_child(t, part("P_mid", "box", V3(0.02, 2.4, 0.08), V3(0.3, 0.09, 0.02), kWhite));
    add_child(t, part("P_bow", "box", V3(0.14, 2.5, 0.08), V3(0.09, 0.25, 0.02), kWhite));
    return t;
}

// Puts a left and a right wheel at each z in axles. The centre height equals the radius, so the
// wheels touch the ground, and the 90 degree turn lays the cylinder's axis along x. track is
// measured from the middle: 1.05 puts a pair 2.1 m apart. The parts go into a copy of the object,
// so the returned value has to be used.
Json wheels(Json t, double track, std::initializer_list<double> axles, double radius) {
    for (double z : axles)
        for (double side : {-1.0, 1.0})
            add_child(t, part("Wheel", "cylinder", V3(side * track, radius, z),
                              V3(2 * radius, 0.18, 2 * radius), kTyre, "", V3(0, 0, 90)));
    return t;
}

// A parked box truck facing +Z, 8 m long.
Json parked_truck(const std::string& name, const V3& cab) {
    Json t = root(name, false);
    add_component(t, box_collider(V3(2.5, 3.4, 8.0), V3(0, 1.7, 0)));
    add_child(t, part("Cab", "box", V3(0, 1.65, 3.05), V3(2.45, 2.2, 1.9), cab, "metal"));
    add_child(t, part("Windscreen", "box", V3(0, 2.2, 4.0), V3(2.2, 0.9, 0.04), kGlass, "glass"));
    add_child(t, part("Bumper", "box", V3(0, 0.55, 4.0), V3(2.45, 0.3, 0.08), kBlack));
    add_child(t, part("Box", "box", V3(0, 2.0, -1.0), V3(2.5, 2.8, 6.0), kWhite, "metal"));
    add_child(t, part("Chassis", "box", V3(0, 0.6, -0.5), V3(1.0, 0.3, 7.0), kBlack));
    // The rear axles are 1 m apart, the same as the wheels' diameter, so those wheels just touch.
    // A larger radius would make them overlap.
    return wheels(t, 1.05, {2.8, -2.3, -3.3}, 0.5);
}

// Stands without a truck: the two legs near the front reach from the ground to 1.0 m, slightly
// into the frame, whose underside is at 0.95.
Json trailer() {
    Json t = root("Prop_Trailer", false);
    add_component(t, box_collider(V3(2.5, 3.9, 13.6), V3(0, 1.95, 0)));
    add_child(
        t, part("Box", "box", V3(0, 2.55, 0), V3(2.5, 2.7, 13.6), V3(0.85, 0.86, 0.88), "metal"));
    // Two centimetres wider than the box, so it shows on both sides; faces in the same plane would
    // flicker against each other.
    add_child(t, part("Stripe", "box", V3(0, 1.35, 0), V3(2.52, 0.15, 13.4), kRed));
    add_child(t, part("Frame", "box", V3(0, 1.1, 0), V3(1.2, 0.3, 13.4), kBlack));
    for (double side : {-0.9, 0.9})
        add_child(t, part("Leg", "box", V3(side, 0.5, 4.8), V3(0.15, 1.0, 0.15), kSteel, "metal"));
    return wheels(t, 1.05, {-4.3, -5.5}, 0.5);
}

Json van() {
    Json t = root("Prop_Van", false);
    add_component(t, box_collider(V3(2.0, 2.4, 5.2), V3(0, 1.2, 0)));
    const V3 body(0.92, 0.92, 0.9);
    add_child(t, part("Body", "box", V3(0, 1.35, -0.3), V3(2.0, 1.9, 4.6), body, "metal"));
    add_child(t, part("Nose", "box", V3(0, 0.95, 2.3), V3(2.0, 1.1, 0.6), body, "metal"));
    // Body and nose meet at z = 2.0, and the pane leans back over that joint, above the nose's top
    // at 1.5.
    add_child(t, part("Windscreen", "box", V3(0, 1.75, 2.0), V3(1.8, 0.7, 0.04), kGlass, "glass",
                      V3(-30, 0, 0)));
    return wheels(t, 0.85, {1.7, -1.7}, 0.36);
}

Json car(const std::string& name, const V3& paint) {
    Json t = root(name, false);
    add_component(t, box_collider(V3(1.8, 1.45, 4.4), V3(0, 0.72, 0)));
    add_child(t, part("Body", "box", V3(0, 0.6, 0), V3(1.8, 0.65, 4.4), paint, "metal"));
    add_child(t,
              part("Cabin", "box", V3(0, 1.15, -0.25), V3(1.6, 0.55, 2.2), paint * 0.95, "metal"));
    // Wider than the cabin but shorter and lower, so the glass shows as side windows and stays
    // hidden at the front, rear and roof.
    add_child(t, part("Glass", "box", V3(0, 1.15, -0.25), V3(1.62, 0.4, 2.0), kGlass, "glass"));
    return wheels(t, 0.8, {1.35, -1.35}, 0.32);
}

Json bus() {
    Json t = root("Prop_Bus", false);
    add_component(t, box_collider(V3(2.55, 3.2, 12.0), V3(0, 1.6, 0)));
    const V3 paint(0.9, 0.72, 0.15);
    add_child(t, part("Body", "box", V3(0, 1.75, 0), V3(2.55, 2.7, 12.0), paint, "metal"));
    // The glass block is 0.02 wider than the body and shorter than it, which leaves a window strip
    // along each side.
    add_child(t, part("Windows", "box", V3(0, 2.3, 0), V3(2.57, 0.9, 10.5), kGlass, "glass"));
    add_child(t, part("Windscreen", "box", V3(0, 2.0, 6.0), V3(2.3, 1.4, 0.04), kGlass, "glass"));
    return wheels(t, 1.05, {4.2, -3.5}, 0.5);
}

}  // namespace

// Adds one entry for each builder call, replacing an entry that already has the same name. The
// trucks and the cars share a builder, so each call needs a name of its own or the later one would
// overwrite the earlier.
void add_parking_props(std::map<std::string, Json>& t) {
    auto put = [&](Json j) {
        // The name is copied out first, because the move on the next line empties j.
        std::string name = j["name"].get<std::string>();
        t[name] = std::move(j);
    };
    put(cone());
    put(barrier());
    put(bollard());
    put(block());
    put(fence_panel());
    put(rail_panel());
    put(parking_sign());
    put(parked_truck("Prop_Parked_Truck", V3(0.75, 0.15, 0.12)));
    put(parked_truck("Prop_Parked_Truck_Blue", V3(0.15, 0.3, 0.6)));
    put(trailer());
    put(van());
    put(car("Prop_Car_Red", V3(0.7, 0.1, 0.1)));
    put(car("Prop_Car_Blue", V3(0.15, 0.25, 0.55)));
    put(car("Prop_Car_Silver", V3(0.7, 0.72, 0.74)));
    put(bus());
}

}  // namespace zvl
