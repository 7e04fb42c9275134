/*
 * Builds the Json values of a scene and turns gathered triangles into an inline mesh. The free
 * functions either return a new value or extend the one passed in and hand it back, so nested
 * objects grow out of small calls. MeshBuilder works in two stages: vertices go in first and give
 * back indices that the triangles refer to, then renderer() writes out all that was gathered.
 */
#include "scene_json.h"

namespace zvl {

// The comparisons are exact, so a vector is left out only when it equals its default. Rotations
// are written to 1 decimal and scales to 3; finer differences are lost.
Json object(const std::string& name, const V3& position, const V3& rotation, const V3& scale) {
    Json o = Json::object();
    o["name"] = name;
    if (position != V3(0.0)) o["position"] = vec(position);
    if (rotation != V3(0.0)) o["rotation"] = vec(rotation, 1);
    if (scale != V3(1.0)) o["scale"] = vec(scale, 3);
    return o;
}

// Makes the array on first use and returns the same object, so that calls can be chained.
Json& add_component(Json& o, Json component) {
    if (!o.contains("components")) o["components"] = Json::array();
    o["components"].push_back(std::move(component));
    return o;
}

Json& add_child(Json& o, Json child) {
    if (!o.contains("children")) o["children"] = Json::array();
    o["children"].push_back(std::move(child));
    return o;
}

Json renderer(const std::string& mesh, const V3& color, const std::string& texture, double alpha) {
    Json r = {{"type", "MeshRenderer"},
              {"mesh", mesh},
              {"color", rgba(color.x, color.y, color.z, alpha)}};
    if (!texture.empty()) r["texture"] = texture;
    if (alpha < 1.0) r["transparent"] = true;
    return r;
}

Json box_collider(const V3& size, const V3& center, double friction) {
    Json c = {{"type", "Collider"}, {"shape", "box"}, {"size", vec(size)}};
    if (center != V3(0.0)) c["center"] = vec(center);
    // The header's default argument is the same 0.8, so a call that names no friction writes no
    // key; change the two together.
    if (friction != 0.8) c["friction"] = num(friction);
    return c;
}

Json trigger_box(const V3& size, const V3& center) {
    Json c = box_collider(size, center);
    c["is_trigger"] = true;
    return c;
}

Json part(const std::string& name, const std::string& mesh, const V3& position, const V3& scale,
          const V3& color, const std::string& texture, const V3& rotation) {
    Json o = object(name, position, rotation, scale);
    add_component(o, renderer(mesh, color, texture));
    return o;
}

// The three lists grow in step, so one index serves position, colour and uv.
int MeshBuilder::vertex(const V3& p, const V3& color, const V2& uv) {
    positions_.push_back(p);
    colors_.push_back(color);
    uvs_.push_back(uv);
    return static_cast<int>(positions_.size()) - 1;
}

void MeshBuilder::cone(const V3& base, double radius, double height, int segments,
                       const V3& rim_color, const V3& tip_color) {
    int tip = vertex(base + V3(0, height, 0), tip_color);
    int first = static_cast<int>(positions_.size());
    for (int s = 0; s < segments; ++s) {
        double a = 2.0 * kPi * s / segments;
        vertex(base + V3(std::cos(a) * radius, 0, std::sin(a) * radius), rim_color);
    }
    int centre = vertex(base, rim_color * 0.7);
    // In an empty builder with 6 segments the tip is vertex 0, the ring 1 to 6 and the centre 7.
    // The modulo closes the ring: the last step joins 6 to 1.
    for (int s = 0; s < segments; ++s) {
        int a = first + s, b = first + (s + 1) % segments;
        // The windings are opposite so that the side faces outward and the base down.
        triangle(tip, b, a);
        triangle(centre, a, b);
    }
}

void MeshBuilder::gable_roof(double hx, double hz, double base_y, double rise, const V3& color,
                             const V3& gable) {
    double top = base_y + rise;
    // Two slopes, each its own four corners so the roof is flat-shaded.
    for (double side : {-1.0, 1.0}) {
        int a = vertex(V3(-hx, base_y, side * hz), color),
            b = vertex(V3(hx, base_y, side * hz), color);
        int c = vertex(V3(hx, top, 0), color * 1.08), d = vertex(V3(-hx, top, 0), color * 1.08);
        // Wound so that each face's normal points out of the roof.
        if (side > 0)
            quad(a, b, c, d);
        else
            quad(b, a, d, c);
    }
    for (double end : {-1.0, 1.0}) {
        // The gable walls are set in, so the slopes overhang them: with hx = 5 they stand at 4.65
        // and -4.65.
        double x = end * (hx - 0.35);
        int a = vertex(V3(x, base_y, -hz + 0.3), gable), b = vertex(V3(x, base_y, hz - 0.3), gable);
        int c = vertex(V3(x, top - 0.15, 0), gable);
        if (end < 0)
            triangle(a, b, c);
        else
            triangle(a, c, b);
    }
}

Json MeshBuilder::renderer(const std::string& texture, bool with_uvs, bool with_normals,
                           int decimals) const {
    Json r = {{"type", "MeshRenderer"}};
    if (!texture.empty()) r["texture"] = texture;
    Json v = Json::array(), c = Json::array(), u = Json::array(), n = Json::array();
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        v.push_back(vec(positions_[i], decimals));
        const V3& col = colors_[i];
        // Tints such as the roof ridge's 1.08 can push a channel past 1, hence the clamp.
        c.push_back(rgba(clamp01(col.x), clamp01(col.y), clamp01(col.z)));
        if (with_uvs) u.push_back(Json::array({num(uvs_[i].x, 3), num(uvs_[i].y, 3)}));
        // The caller must have filled one normal per vertex, in vertex order.
        if (with_normals && i < normals.size()) n.push_back(vec(normals[i], 2));
    }
    r["vertices"] = std::move(v);
    if (with_normals) r["normals"] = std::move(n);
    if (with_uvs) r["uvs"] = std::move(u);
    r["indices"] = indices_;
    r["vertex_colors"] = std::move(c);
    return r;
}

}  // namespace zvl
