#pragma once

// Where an interface element sits: a rectangle placed inside its parent's rectangle the way common
// UI toolkits do it. Two conventions meet here, each kept on its side:
//   - layout values (anchors, pivot, anchored_position, size) are in pixels of the canvas's
//     reference layout with y pointing UP: anchor (0, 0) is the parent's bottom-left corner,
//     a positive anchored_position.y moves the element up. Scene data written for such toolkits
//     keeps its meaning.
//   - screen rectangles (UiScreenRect) are window pixels with the origin top left and y pointing
//     DOWN, the same as pointer events, so a hit test compares like with like.
//
//   anchor_min, anchor_max  corners of the anchor box, fractions of the parent rectangle
//   anchored_position       from the anchor point (the anchor box taken at the pivot's fractions)
//                           to the pivot
//   size                    the size; where the anchors are apart, what is added to the anchor
//                           box's size (-40 with stretched anchors: a 20 px margin each side)
//   pivot                   the point, fractions of the rectangle, it is placed and scaled around
//   scale                   multiplies the rectangle and everything under it around the pivot
//                           (z is kept for scene data and ignored)
//
// The object's 3D transform plays no part in interface layout. An object under a canvas without a
// UiRect passes its parent's rectangle on unchanged.

#include "engine/component.h"
#include "engine/math.h"

namespace zv {

// A rectangle in window pixels, origin top left, y down. `scale` is window pixels per reference
// pixel along each axis (canvas scaling times every scale above): the renderer sizes text with it.
struct UiScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float w = 0.0f;
    float h = 0.0f;
    Vec2 scale{1.0f};

    bool contains(const Vec2& point) const {
        return point.x >= x && point.x < x + w && point.y >= y && point.y < y + h;
    }
};

// The layout space of one element: screen position (y up, from the screen's bottom left) of
// local = origin + scale * local, and the element's rectangle in local units (the pivot at 0).
// Children are placed inside `min`..`min + size`.
struct UiFrame {
    Vec2 origin{0.0f};
    Vec2 scale{1.0f};
    Vec2 min{0.0f};
    Vec2 size{0.0f};
};

class UiRect : public Component {
  public:
    Vec2 anchor_min{0.5f};
    Vec2 anchor_max{0.5f};
    Vec2 anchored_position{0.0f};
    Vec2 size{100.0f};
    Vec2 pivot{0.5f};
    Vec3 scale{1.0f};

    // This rectangle inside its parent's frame.
    UiFrame place_in(const UiFrame& parent) const;
    // In window pixels for the screen size the interface model holds.
    UiScreenRect screen_rect() const;

    // Any object's frame through its parents up to the outermost canvas (an object under no canvas
    // is laid out as if under a default one).
    static UiFrame frame_of(const Object& object, const Vec2& screen);
    static UiScreenRect screen_rect_of(const Object& object, const Vec2& screen);
    static UiScreenRect to_screen(const UiFrame& frame, const Vec2& screen);
};

}  // namespace zv
