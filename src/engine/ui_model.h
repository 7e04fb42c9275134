#pragma once

// The interface model: the screen size, the order every visible element is drawn in, and what
// the frame's pointer events do to buttons, sliders and drag areas. The renderer draws elements()
// back to front and reads each component's state; it never keeps interface state of its own.
//
// Draw order, and so tap order from the other end: canvases by sort_order (equal ones in scene
// order); inside a canvas, depth first in scene order, a parent before its children and a later
// sibling after an earlier one. Only objects active with all their parents under an enabled
// canvas are elements.
//
// A pointer going down hits the top-most element that takes taps (a button, slider or drag area,
// an image, a label marked raycast_target) and is not under a panel that refuses input. From the
// hit element up its parents, the nearest button or slider takes the press if it is
// interactable (one that is not does nothing with it); when no button or slider took it, the
// nearest drag area takes it as a drag. Each pointer id is followed on its own, so two thumbs hold two pedals. A tap is a press
// and a release over the same interactable button; it calls the button's bindings.
//
// Pointer events are read in begin_frame, after the input model has made them this frame's, so
// bindings run and button states change before any update of the frame.

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"
#include "engine/ui_rect.h"

namespace zv {

class TypeRegistry;
class UiButton;
class UiCanvas;
class UiPanel;
struct PointerEvent;

struct UiElement {
    Object* object = nullptr;
    UiScreenRect rect;
    float opacity = 1.0f;       // product of the panels on it and above it
    bool accepts_input = true;  // false under a panel that refuses input
    int sort_order = 0;         // of its canvas
};

class UiModel final : public EngineSystem {
  public:
    inline static const Vec2 kDefaultScreen{1920.0f, 1080.0f};

    explicit UiModel(Engine& engine) : engine_(engine) {}

    // The window's size in pixels, set by the window backend (headless: 1920 x 1080 unless told).
    void set_screen_size(int width, int height);
    Vec2 screen_size() const { return screen_; }

    // Every visible element, back to front.
    std::vector<UiElement> elements() const;
    // The top-most element that takes taps at a point in window pixels, nullptr when none.
    Object* element_at(const Vec2& point) const;

    // What the automation console's `click NAME` does: a player's tap, without a pointer. Nothing
    // happens, and false comes back with the reason in `why`, unless the object is visible, has an
    // interactable button, and no panel on it or above it refuses input.
    bool click(Object& object, std::string* why = nullptr);
    // The same checks for a slider, then its value is set (clamped, rounded for whole numbers;
    // bindings called only when the value changes).
    bool slide(Object& object, float value, std::string* why = nullptr);

    // Active with all its parents.
    static bool visible(const Object& object);
    // Product of the opacities of the enabled panels on the object and above it.
    static float opacity(const Object& object);
    // The first enabled panel on the object or above it that refuses input, nullptr when none.
    static const UiPanel* refusing_panel(const Object& object);

    void begin_frame(Engine& engine) override;
    void scene_unloading(Engine& engine) override;

  private:
    enum class Grab { None, Button, Slider, Drag };
    struct Press {
        int pointer = 0;
        Grab grab = Grab::None;
        ObjectHandle target;
        Vec2 last{0.0f};
    };
    struct Target {
        Grab grab = Grab::None;
        Object* object = nullptr;
    };

    void collect(Object& object, const UiFrame& frame, float opacity, bool accepts, int sort_order,
                 std::vector<UiElement>& out) const;
    Target target_at(const Vec2& point) const;
    bool still_held(const Press& press) const;
    void handle(const PointerEvent& e);
    void press(const PointerEvent& e);
    void follow(Press& press, const Vec2& to);
    void release(Press& press, const Vec2& at);
    void drop(Press& press);
    void slide_to(Object& slider, const Vec2& point) const;

    Engine& engine_;
    Vec2 screen_ = kDefaultScreen;
    std::vector<Press> presses_;
    // The live canvases in scene order, found by a walk of the whole scene and kept until its
    // structure changes (Object::structure_version): a level has thousands of objects and no
    // canvas among them.
    mutable std::vector<UiCanvas*> canvases_;
    mutable unsigned canvases_version_ = 0;
    mutable bool canvases_found_ = false;
};

// The interface's component types by their scene-data names.
void register_ui_types(TypeRegistry& registry);

}  // namespace zv
