#pragma once

// Building blocks of scene data: objects, renderers, colliders and inline meshes, written the way
// the engine's scene loader reads them.

#include <string>
#include <vector>

#include "common.h"

namespace zvl {

Json object(const std::string& name, const V3& position = V3(0.0), const V3& rotation = V3(0.0),
            const V3& scale = V3(1.0));
Json& add_component(Json& object, Json component);
Json& add_child(Json& object, Json child);

// A renderer of a primitive mesh ("box", "sphere", "cylinder", ...).
Json renderer(const std::string& mesh, const V3& color, const std::string& texture = "",
              double alpha = 1.0);
Json box_collider(const V3& size, const V3& center = V3(0.0), double friction = 0.8);
Json trigger_box(const V3& size, const V3& center = V3(0.0));

// A child object that shows a primitive, scaled and placed inside its parent.
Json part(const std::string& name, const std::string& mesh, const V3& position, const V3& scale,
          const V3& color, const std::string& texture = "", const V3& rotation = V3(0.0));

// Triangles with per-vertex colours, gathered and then written as an inline MeshRenderer.
class MeshBuilder {
  public:
    int vertex(const V3& p, const V3& color, const V2& uv = V2(0.0));
    void triangle(int a, int b, int c) { indices_.insert(indices_.end(), {a, b, c}); }
    void quad(int a, int b, int c, int d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // A cone (base ring of `segments` around `base`, apex above), colours at the rim and the tip.
    void cone(const V3& base, double radius, double height, int segments, const V3& rim_color,
              const V3& tip_color);
    // A flat-shaded prism roof: ridge along x, from x = -hx to hx, eaves at half width hz, rising rise.
    void gable_roof(double hx, double hz, double base_y, double rise, const V3& color,
                    const V3& gable_color);
    bool empty() const { return positions_.empty(); }
    const std::vector<V3>& positions() const { return positions_; }
    const std::vector<int>& indices() const { return indices_; }
    std::size_t size() const { return positions_.size(); }

    // The MeshRenderer; `uvs` and `normals` written only when asked, `decimals` for positions.
    Json renderer(const std::string& texture, bool with_uvs, bool with_normals,
                  int decimals = 2) const;

    std::vector<V3> normals;  // filled by the caller when with_normals

  private:
    std::vector<V3> positions_;
    std::vector<V3> colors_;
    std::vector<V2> uvs_;
    std::vector<int> indices_;
};

}  // namespace zvl
