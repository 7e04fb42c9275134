/*
 * Flattens the scene's live canvases into a back-to-front list of screen rectangles, and applies
 * each frame's pointer events to the controls under them. A pointer going down runs through
 * elements(), element_at() and target_at(), and the control found is kept in presses_ under the
 * pointer's id. Later moves and releases go to that record, wherever the pointer has got to. A
 * record that ends is only marked Grab::None; begin_frame() erases it once its loops are done.
 * click() and slide() bypass the geometry and test the object directly.
 */
#include "engine/ui_model.h"

#include <algorithm>

#include "engine/input_model.h"
#include "engine/reflection.h"
#include "engine/ui_binding_codec.h"
#include "engine/ui_button.h"
#include "engine/ui_canvas.h"
#include "engine/ui_drag_area.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_panel.h"
#include "engine/ui_slider.h"

namespace zv {

namespace {

// Treats a missing component and one that is not live alike, so callers need a single null test.
template <class T>
T* live_component(const Object& o) {
    T* c = o.get_component<T>();
    return c && c->live() ? c : nullptr;
}

// Images and labels can be hit without being controls themselves. target_at() climbs from them, so
// a tap on a picture inside a button reaches the button. An image with no control above it still
// ends the hit test, so it shields what is drawn behind it.
bool takes_taps(const Object& o) {
    if (live_component<UiButton>(o) || live_component<UiSlider>(o) || live_component<UiDragArea>(o))
        return true;
    if (auto* image = live_component<UiImage>(o); image && image->raycast_target) return true;
    if (auto* label = live_component<UiLabel>(o); label && label->raycast_target) return true;
    return false;
}

// Outermost live canvases, in scene order; what is under a canvas is that canvas's business.
void find_canvases(Object& o, std::vector<UiCanvas*>& out) {
    if (!o.active()) return;
    if (auto* canvas = live_component<UiCanvas>(o)) {
        out.push_back(canvas);
        // Stopping here leaves a nested canvas to collect(), which treats it as an ordinary
        // element and gives it the outer canvas's sort_order.
        return;
    }
    for (Object* child : o.children()) find_canvases(*child, out);
}

}  // namespace

void UiModel::set_screen_size(int width, int height) {
    // A refused size leaves the previous one in screen_: after 1280 x 720, a report of 0 x 720
    // changes nothing in the layout.
    if (width <= 0 || height <= 0) {
        engine_.log().write("ignoring screen size " + std::to_string(width) + "x" +
                            std::to_string(height));
        return;
    }
    screen_ = Vec2(static_cast<float>(width), static_cast<float>(height));
}

// --- draw order and hit testing ----------------------------------------------------------------

std::vector<UiElement> UiModel::elements() const {
    // The cached canvas pointers are used below without a further check, so anything that adds,
    // removes or switches off a canvas has to change this version.
    const unsigned version = Object::structure_version();
    // The flag covers the first call, when the scene's version could happen to equal the initial
    // 0.
    if (!canvases_found_ || version != canvases_version_) {
        canvases_.clear();
        for (Object* root : engine_.scene().roots()) find_canvases(*root, canvases_);
        canvases_version_ = version;
        canvases_found_ = true;
    }
    // sort_order is a plain field that can change without a new structure version, so the sort is
    // done on every call. Sorting a copy keeps the cache in scene order, which the stable sort
    // needs for ties: orders 1, 0, 1 come out as second, first, third.
    std::vector<UiCanvas*> canvases = canvases_;
    std::stable_sort(canvases.begin(), canvases.end(), [](const UiCanvas* a, const UiCanvas* b) {
        return a->sort_order < b->sort_order;
    });
    std::vector<UiElement> out;
    for (UiCanvas* canvas : canvases)
        collect(canvas->object(), canvas->root_frame(screen_), 1.0f, true, canvas->sort_order, out);
    return out;
}

// Walks depth first. Frame, opacity and acceptance come down as arguments, so a panel affects its
// own subtree and not its siblings: a panel at 0.5 inside another at 0.5 gives its children 0.25.
void UiModel::collect(Object& object, const UiFrame& frame, float opacity, bool accepts,
                      int sort_order, std::vector<UiElement>& out) const {
    if (auto* panel = object.get_component<UiPanel>(); panel && panel->enabled()) {
        opacity *= std::clamp(panel->opacity, 0.0f, 1.0f);
        // Acceptance can only be lost on the way down; an inner panel that accepts input does not
        // undo an outer one that refuses it.
        accepts = accepts && panel->accepts_input;
    }
    // Added before its children, which puts the parent behind them in the list.
    out.push_back({&object, UiRect::to_screen(frame, screen_), opacity, accepts, sort_order});
    for (Object* child : object.children()) {
        if (!child->active()) continue;
        const UiRect* rect = child->get_component<UiRect>();
        collect(*child, rect ? rect->place_in(frame) : frame, opacity, accepts, sort_order, out);
    }
}

// Searches the list from its end, so the first match is the one drawn last. An element that
// refuses input is passed over instead of ending the search, which lets the tap reach what lies
// behind. The list is built anew on each call, so the answer reflects the scene as it is now.
Object* UiModel::element_at(const Vec2& point) const {
    std::vector<UiElement> all = elements();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (it->accepts_input && takes_taps(*it->object) && it->rect.contains(point))
            return it->object;
    return nullptr;
}

// Climbs twice from the hit element: first for a button or slider, then for a drag area. A usable
// button therefore wins even over a drag area that sits nearer to the hit.
UiModel::Target UiModel::target_at(const Vec2& point) const {
    Object* hit = element_at(point);
    if (!hit) return {};
    // The nearest button or slider decides; one that cannot be used now takes nothing, and a drag
    // area around it may still take the press as a drag.
    for (Object* o = hit; o; o = o->parent()) {
        if (auto* b = live_component<UiButton>(*o)) {
            if (b->interactable) return {Grab::Button, o};
            // Ends the climb, so a press on a disabled button is not handed to another button
            // further up.
            break;
        }
        if (auto* s = live_component<UiSlider>(*o)) {
            if (s->interactable) return {Grab::Slider, o};
            break;
        }
    }
    for (Object* o = hit; o; o = o->parent())
        if (live_component<UiDragArea>(*o)) return {Grab::Drag, o};
    return {};
}

// --- the console's click and slide ---------------------------------------------------------------

bool UiModel::visible(const Object& object) { return !object.destroyed() && object.active(); }

// Multiplies upwards from the object to the scene root, so panels above the canvas count too,
// whereas collect() starts its product at the canvas's object.
float UiModel::opacity(const Object& object) {
    float result = 1.0f;
    for (const Object* o = &object; o; o = o->parent())
        if (auto* panel = o->get_component<UiPanel>(); panel && panel->enabled())
            result *= std::clamp(panel->opacity, 0.0f, 1.0f);
    return result;
}

// Climbs from the object itself, so with several refusing panels the nearest one is returned and
// named in the console's message.
const UiPanel* UiModel::refusing_panel(const Object& object) {
    for (const Object* o = &object; o; o = o->parent())
        if (auto* panel = o->get_component<UiPanel>();
            panel && panel->enabled() && !panel->accepts_input)
            return panel;
    return nullptr;
}

namespace {

// The checks a player's tap passes, for a control of type T; "" when it can be used.
template <class T>
std::string unusable(const Object& object, const char* what) {
    // The first failing check supplies the reason. Existence has to be settled before
    // `interactable` is read through the pointer.
    if (!UiModel::visible(object)) return "'" + object.path() + "' is not visible";
    T* control = object.get_component<T>();
    if (!control || !control->enabled()) return "'" + object.path() + "' has no " + what;
    if (!control->interactable)
        return std::string(what) + " '" + object.path() + "' is not interactable";
    if (const UiPanel* panel = UiModel::refusing_panel(object))
        return "panel '" + panel->object().path() + "' does not accept input";
    return "";
}

// Returns false so that a caller can store the reason and fail in one statement; `why` may be null
// when the caller does not want it.
bool refuse(std::string reason, std::string* why) {
    if (why) *why = std::move(reason);
    return false;
}

}  // namespace

// Once unusable() returns "", the button is known to exist, so it is fetched again without a null
// test. No press is recorded, and neither hold() nor let_go() is called.
bool UiModel::click(Object& object, std::string* why) {
    if (auto reason = unusable<UiButton>(object, "button"); !reason.empty())
        return refuse(reason, why);
    object.get_component<UiButton>()->invoke_on_click();
    return true;
}

// `value` is in the slider's own units, unlike a pointer position, which slide_to() first turns
// into a fraction of the width.
bool UiModel::slide(Object& object, float value, std::string* why) {
    if (auto reason = unusable<UiSlider>(object, "slider"); !reason.empty())
        return refuse(reason, why);
    object.get_component<UiSlider>()->set_value(value);
    return true;
}

// --- pointers ----------------------------------------------------------------------------------

void UiModel::begin_frame(Engine& engine) {
    // A press whose element went away or out of sight since the last frame ends without a tap.
    for (Press& p : presses_)
        if (!still_held(p)) drop(p);
    // Erased after the loop because removing entries inside it would upset the iteration.
    std::erase_if(presses_, [](const Press& p) { return p.grab == Grab::None; });

    const InputModel* input = engine.find_system<InputModel>();
    if (!input) return;
    // A copy: a binding called below may queue more input, which belongs to the next frame.
    std::vector<PointerEvent> events = input->pointer_events();
    // Events are applied in order, so a down and an up that arrive in the same frame still make a
    // complete tap.
    for (const PointerEvent& e : events) handle(e);
    std::erase_if(presses_, [](const Press& p) { return p.grab == Grab::None; });
}

// Forgets the presses without calling let_go() on their elements, unlike drop(). A pointer that is
// still down then has no record, so its moves and release do nothing until it goes down again.
void UiModel::scene_unloading(Engine&) { presses_.clear(); }

// Neither the pointer's position nor `interactable` is tested: a finger may slide off a button and
// come back, and a button disabled during the press stays held until release() denies it the tap.
bool UiModel::still_held(const Press& press) const {
    Object* o = press.target.get();
    if (!o || !visible(*o)) return false;
    switch (press.grab) {
        case Grab::Button:
            return live_component<UiButton>(*o) != nullptr;
        case Grab::Slider:
            return live_component<UiSlider>(*o) != nullptr;
        case Grab::Drag:
            return live_component<UiDragArea>(*o) != nullptr;
        case Grab::None:
            break;
    }
    return false;
}

void UiModel::handle(const PointerEvent& e) {
    // Ended records stay in the list until begin_frame() erases them, so they must be skipped:
    // down, up, down by pointer 0 in one frame leaves one ended and one running record with the
    // same id.
    auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) {
        return p.pointer == e.id && p.grab != Grab::None;
    });
    switch (e.phase) {
        case PointerEvent::Phase::Down:
            // A pointer that goes down again without having gone up lost its release somewhere.
            if (it != presses_.end()) drop(*it);
            // press() may grow presses_ and so invalidate `it`; the old record has to be dropped
            // before this call, and `it` must not be used after it.
            press(e);
            break;
        case PointerEvent::Phase::Move:
            // A pointer without a record is ignored, so sliding onto a button from elsewhere does
            // not press it.
            if (it != presses_.end()) follow(*it, e.position);
            break;
        case PointerEvent::Phase::Up:
            if (it != presses_.end()) release(*it, e.position);
            break;
    }
}

void UiModel::press(const PointerEvent& e) {
    Target t = target_at(e.position);
    if (t.grab == Grab::None) return;
    // Holds a handle instead of a raw pointer because the object may be destroyed during the
    // press; later steps test get() for null. `last` starts at the press position, so the first
    // drag step is measured from there.
    Press p{e.id, t.grab, ObjectHandle(t.object), e.position};
    switch (t.grab) {
        case Grab::Button:
            t.object->get_component<UiButton>()->hold(engine_.time().frame);
            break;
        case Grab::Slider:
            // The slider jumps to the pressed point at once, without waiting for a move.
            slide_to(*t.object, e.position);
            break;
        case Grab::Drag:
            t.object->get_component<UiDragArea>()->hold(e.position);
            break;
        case Grab::None:
            break;
    }
    presses_.push_back(p);
}

// A held button ignores movement; only its last position is updated.
void UiModel::follow(Press& press, const Vec2& to) {
    Object* o = press.target.get();
    if (!o) return;
    if (press.grab == Grab::Slider) {
        slide_to(*o, to);
    } else if (press.grab == Grab::Drag) {
        // The second argument is the step since the previous event in window pixels, y down: from
        // (100, 50) to (130, 40) it is (30, -10).
        if (auto* area = o->get_component<UiDragArea>())
            area->move(to, to - press.last, engine_.time().frame);
    }
    press.last = to;
}

void UiModel::release(Press& press, const Vec2& at) {
    // Applies the final position first, since the release may come at a point that no move event
    // reported.
    follow(press, at);
    Object* o = press.target.get();
    if (press.grab == Grab::Button && o) {
        UiButton* button = o->get_component<UiButton>();
        // Let go before the bindings run, so they find the button already released.
        if (button) button->let_go(engine_.time().frame);
        // Only a release over the same button, still pressable, is a tap.
        Target under = target_at(at);
        // The fresh hit test also denies the tap when something now covers the button or a panel
        // has begun to refuse input. Objects are compared after the climb, so pressing a button's
        // picture and releasing on its label still counts.
        if (button && under.grab == Grab::Button && under.object == o) button->invoke_on_click();
    } else if (press.grab == Grab::Drag && o) {
        if (auto* area = o->get_component<UiDragArea>()) area->let_go();
    }
    press.grab = Grab::None;
}

// Ends a press without a tap. A slider needs no call here and keeps the value it was last given; a
// destroyed target leaves only the record to mark.
void UiModel::drop(Press& press) {
    if (Object* o = press.target.get()) {
        if (press.grab == Grab::Button)
            if (auto* button = o->get_component<UiButton>()) button->let_go(engine_.time().frame);
        if (press.grab == Grab::Drag)
            if (auto* area = o->get_component<UiDragArea>()) area->let_go();
    }
    press.grab = Grab::None;
}

void UiModel::slide_to(Object& object, const Vec2& point) const {
    auto* slider = object.get_component<UiSlider>();
    if (!slider) return;
    UiScreenRect r = UiRect::screen_rect_of(object, screen_);
    // With the slider at x 200 and 400 wide, a pointer at 300 gives 0.25. A pointer beyond the
    // ends gives a fraction below 0 or above 1, which is passed on as it is; a zero width gives 0
    // instead of a division by zero.
    float fraction = r.w > 0.0f ? (point.x - r.x) / r.w : 0.0f;
    slider->set_value(slider->value_at(fraction));
}

// --- registration ------------------------------------------------------------------------------

void register_ui_types(TypeRegistry& registry) {
    // The strings are the keys scene data uses and are separate from the C++ names, so a member
    // can be renamed freely as long as its string stays.
    registry.add<UiCanvas>("UiCanvas")
        .field("reference_resolution", &UiCanvas::reference_resolution)
        .field("match", &UiCanvas::match)
        .field("sort_order", &UiCanvas::sort_order);
    registry.add<UiRect>("UiRect")
        .field("anchor_min", &UiRect::anchor_min)
        .field("anchor_max", &UiRect::anchor_max)
        .field("anchored_position", &UiRect::anchored_position)
        .field("size", &UiRect::size)
        .field("pivot", &UiRect::pivot)
        .field("scale", &UiRect::scale);
    // Only the settings are registered; which animation runs and how far it has got are not
    // fields.
    registry.add<UiPanel>("UiPanel")
        .field("opacity", &UiPanel::opacity)
        .field("accepts_input", &UiPanel::accepts_input)
        .field("animations", &UiPanel::animations);
    registry.add<UiLabel>("UiLabel")
        .field("text", &UiLabel::text)
        .field("color", &UiLabel::color)
        .field("font_size", &UiLabel::font_size)
        .field("alignment", &UiLabel::alignment)
        .field("wrap", &UiLabel::wrap)
        .field("raycast_target", &UiLabel::raycast_target)
        .field("style", &UiLabel::style);
    registry.add<UiImage>("UiImage")
        .field("pictures", &UiImage::pictures)
        .field("picture", &UiImage::picture)
        .field("tint", &UiImage::tint)
        .field("fill_amount", &UiImage::fill_amount)
        .field("raycast_target", &UiImage::raycast_target);
    registry.add<UiButton>("UiButton")
        .field("interactable", &UiButton::interactable)
        .field("on_click", &UiButton::on_click)
        .field("normal_color", &UiButton::normal_color)
        .field("pressed_color", &UiButton::pressed_color)
        .field("disabled_color", &UiButton::disabled_color);
    registry.add<UiSlider>("UiSlider")
        .field("value", &UiSlider::value)
        .field("min_value", &UiSlider::min_value)
        .field("max_value", &UiSlider::max_value)
        .field("whole_numbers", &UiSlider::whole_numbers)
        .field("interactable", &UiSlider::interactable)
        .field("on_value_changed", &UiSlider::on_value_changed);
    // Has no fields to set, but must be registered for scene data to name the type.
    registry.add<UiDragArea>("UiDragArea");
}

}  // namespace zv
