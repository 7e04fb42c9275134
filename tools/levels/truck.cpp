/*
 * Measures the truck and the load templates by walking their JSON object trees. Each walk carries
 * a pose from parent to child, so colliders end up in the frame of the template's root, whose own
 * stored transform is left out. The truck yields the load bed, the box round its solid box
 * colliders and the finish box; each load yields the depth of its lowest collider point. Whatever
 * the truck's template lacks keeps its default from TruckFit.
 */
#include "truck.h"

#include <cctype>
#include <fstream>
#include <glm/gtc/quaternion.hpp>

namespace zvl {

namespace {

using Quat = glm::dquat;

// A missing key, a non-array or an array of another length gives the fallback, so callers need no
// checks for optional fields.
V3 read3(const Json& o, const char* key, V3 fallback) {
    if (!o.contains(key) || !o[key].is_array() || o[key].size() != 3) return fallback;
    return V3(o[key][0].get<double>(), o[key][1].get<double>(), o[key][2].get<double>());
}

// The engine's Euler order: Z, then X, then Y.
Quat euler(const V3& degrees) {
    // Quaternion products act right to left: with degrees (90, 90, 0) the x turn takes +Y to +Z,
    // then the y turn takes +Z to +X.
    V3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, V3(0, 1, 0)) * glm::angleAxis(r.x, V3(1, 0, 0)) *
           glm::angleAxis(r.z, V3(0, 0, 1));
}

// The default is the identity, the quaternion being given w first. apply() scales, then rotates,
// then moves; child positions are built through it, so that order must stay.
struct Pose {
    V3 position{0.0};
    Quat rotation{1, 0, 0, 0};
    V3 scale{1.0};
    V3 apply(const V3& p) const { return position + rotation * (p * scale); }
};

// The lowest point of every collider below `o`, in the frame of the template's root.
void lowest_collider(const Json& o, const Pose& parent, bool is_root, double& lowest) {
    Pose here = parent;
    if (!is_root) {
        here.position = parent.apply(read3(o, "position", V3(0.0)));
        here.rotation = parent.rotation * euler(read3(o, "rotation", V3(0.0)));
        here.scale = parent.scale * read3(o, "scale", V3(1.0));
    }
    if (o.contains("components"))
        for (const Json& c : o["components"]) {
            if (c.value("type", "") != "Collider" || c.value("is_trigger", false)) continue;
            std::string shape = c.value("shape", "box");
            V3 centre = read3(c, "center", V3(0.0));
            if (shape == "box") {
                V3 half = read3(c, "size", V3(1.0)) * 0.5;
                // The bits of k choose the signs: k = 5 gives +x, -y, +z. A rotation can make any
                // corner the lowest, so all eight are tried.
                for (int k = 0; k < 8; ++k) {
                    V3 corner = centre + V3(k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y,
                                            k & 4 ? half.z : -half.z);
                    lowest = std::min(lowest, here.apply(corner).y);
                }
            } else if (shape == "sphere" || shape == "capsule") {
                double r =
                    c.value("radius", 0.5) * std::max({here.scale.x, here.scale.y, here.scale.z});
                // Distance from the centre to each cap's centre. With the defaults it is 2.0 * 0.5
                // - 0.5 = 0.5, so an unscaled upright capsule reaches 1.0 down; one shorter than
                // its caps becomes a sphere.
                double half =
                    shape == "capsule"
                        ? std::max(0.0, c.value("height", 2.0) * 0.5 - c.value("radius", 0.5))
                        : 0.0;
                for (double end : {-half, half})
                    lowest = std::min(lowest, here.apply(centre + V3(0, end, 0)).y - r);
            }
        }
    if (o.contains("children"))
        for (const Json& child : o["children"]) lowest_collider(child, here, false, lowest);
}

// Searches depth first and stops at the first LoadBed; if there is none, `bed` stays as it came
// in.
bool find_load_bed(const Json& o, const Pose& parent, bool is_root, V3& bed) {
    Pose here = parent;
    if (!is_root) {
        here.position = parent.apply(read3(o, "position", V3(0.0)));
        here.rotation = parent.rotation * euler(read3(o, "rotation", V3(0.0)));
        here.scale = parent.scale * read3(o, "scale", V3(1.0));
    }
    if (o.contains("components"))
        for (const Json& c : o["components"])
            if (c.value("type", "") == "LoadBed") {
                bed = here.position;
                return true;
            }
    if (o.contains("children"))
        for (const Json& child : o["children"])
            if (find_load_bed(child, here, false, bed)) return true;
    return false;
}

Pose child_pose(const Json& o, const Pose& parent) {
    Pose here;
    here.position = parent.apply(read3(o, "position", V3(0.0)));
    here.rotation = parent.rotation * euler(read3(o, "rotation", V3(0.0)));
    here.scale = parent.scale * read3(o, "scale", V3(1.0));
    return here;
}

// The box round every solid box collider below `o`, and the finish box, in the root's frame.
void body_box(const Json& o, const Pose& here, TruckFit& fit, bool& any) {
    if (o.contains("components"))
        for (const Json& c : o["components"]) {
            if (c.value("type", "") != "Collider" || c.value("shape", "box") != "box") continue;
            V3 centre = read3(c, "center", V3(0.0)), half = read3(c, "size", V3(1.0)) * 0.5;
            if (c.value("is_trigger", false)) {
                if (o.value("name", "") == "Finishbox") {
                    fit.finish_box = here.apply(centre);
                    fit.finish_box_half = half * here.scale;
                }
                continue;
            }
            for (int k = 0; k < 8; ++k) {
                V3 p = here.apply(centre + V3(k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y,
                                              k & 4 ? half.z : -half.z));
                // The first corner replaces the default box instead of growing it, so the defaults
                // survive only when no solid box is found.
                fit.body_min = any ? glm::min(fit.body_min, p) : p;
                fit.body_max = any ? glm::max(fit.body_max, p) : p;
                any = true;
            }
        }
    if (o.contains("children"))
        for (const Json& child : o["children"]) body_box(child, child_pose(child, here), fit, any);
}

bool read_json(const std::string& path, Json& out) {
    std::ifstream in(path);
    if (!in) return false;
    // Without exceptions, malformed text gives a discarded value, which then counts the same as an
    // unreadable file.
    out = Json::parse(in, nullptr, false);
    return !out.is_discarded() && out.is_object();
}

}  // namespace

std::string load_template(const std::string& type) {
    std::string name = "Load_" + type;
    // Index 5 is the first letter after the prefix. The cast is needed because toupper is
    // undefined for negative char values.
    name[5] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[5])));
    return name;
}

TruckFit read_truck_fit(const std::string& templates_dir) {
    TruckFit fit;
    Json truck;
    if (read_json(templates_dir + "/Kamaz.json", truck)) {
        find_load_bed(truck, Pose{}, true, fit.bed);
        bool any = false;
        body_box(truck, Pose{}, fit, any);
    }
    for (const char* type : {"crates", "pipes", "logs", "barrels", "container"}) {
        Json load;
        if (!read_json(templates_dir + "/" + load_template(type) + ".json", load)) continue;
        // Starting from 0 gives a load whose colliders all lie above its origin a bottom of 0; a
        // lowest point at -0.5 is stored as 0.5.
        double lowest = 0.0;
        lowest_collider(load, Pose{}, true, lowest);
        fit.load_bottom[type] = -lowest;
    }
    return fit;
}

}  // namespace zvl
