#include "app/ui_properties.h"

#include "app/console.h"
#include "app/object_properties.h"
#include "engine/audio_model.h"
#include "engine/engine.h"
#include "engine/input_model.h"
#include "engine/mesh_renderer.h"
#include "engine/ui_button.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_model.h"
#include "engine/ui_rect.h"
#include "engine/ui_slider.h"

namespace zv {

namespace {

// The label an object shows: its own, else the first one below it (a button's caption).
UiLabel* label_of(Object& o) {
    if (auto* l = o.get_component<UiLabel>()) return l;
    return o.get_component_in_children<UiLabel>();
}

}  // namespace

void add_ui_properties() {
    ObjectProperties::add("text", [](Engine&, Object& o) -> std::optional<Place> {
        UiLabel* label = label_of(o);
        if (!label) return std::nullopt;
        return Place{Value::of(label->text), [label](std::string_view t) {
                         label->text = std::string(t);
                         return std::string();
                     }};
    });
    // An interface element's opacity; a 3D object's is its material's (the truck's dirt).
    ObjectProperties::add("opacity", [](Engine&, Object& o) -> std::optional<Place> {
        if (!o.get_component<UiRect>())
            if (auto* mesh = o.get_component<MeshRenderer>())
                return Place{Value::of(mesh->color.a), nullptr};
        return Place{Value::of(UiModel::opacity(o)), nullptr};
    });
    ObjectProperties::add("picture", [](Engine&, Object& o) -> std::optional<Place> {
        auto* image = o.get_component<UiImage>();
        if (!image) return std::nullopt;
        return Place{Value::of(image->picture), nullptr};
    });
    ObjectProperties::add("interactable", [](Engine&, Object& o) -> std::optional<Place> {
        if (auto* b = o.get_component<UiButton>())
            return Place{Value::of(b->interactable), nullptr};
        if (auto* s = o.get_component<UiSlider>())
            return Place{Value::of(s->interactable), nullptr};
        return std::nullopt;
    });
    ObjectProperties::add_engine_value("engine.master_volume", [](Engine& e) {
        return Place{Value::of(e.system<AudioModel>().master_volume()), nullptr};
    });
    // Whether the screen takes touches; a script sets it to play a first start on a phone.
    ObjectProperties::add_engine_value("engine.touch_screen", [](Engine& e) -> Place {
        InputModel& input = e.system<InputModel>();
        return Place{Value::of(input.has_touch_screen), [&input, &e](std::string_view text) {
                         bool touch = false;
                         std::string err = FieldCodec<bool>::from_text(text, touch, e.scene());
                         if (err.empty()) input.has_touch_screen = touch;
                         return err;
                     }};
    });
    ObjectProperties::add_engine_value("engine.audio_paused", [](Engine& e) {
        return Place{Value::of(e.system<AudioModel>().paused()), nullptr};
    });
}

void add_ui_commands(Console& console) {
    console.add_command("click", [](Console& c, const std::vector<std::string>& a) {
        if (a.size() != 1) throw ExprError("usage: click NAME");
        Object* o = c.engine().scene().find(a[0], true);
        if (!o) throw ExprError("no object named " + a[0]);
        // Nothing happens when the player could not tap it; that is not a fault of the script.
        c.engine().system<UiModel>().click(*o);
    });
    // A finger put down on the middle of NAME, moved by DX, DY window pixels (y down) over a few
    // frames and lifted, as a player drags: nothing checks that anything takes the drag.
    console.add_command("drag", [](Console& c, const std::vector<std::string>& a) {
        if (a.size() != 3) throw ExprError("usage: drag NAME DX DY");
        Object* o = c.engine().scene().find(a[0], true);
        if (!o) throw ExprError("no object named " + a[0]);
        float dx = 0.0f, dy = 0.0f;
        std::string err = FieldCodec<float>::from_text(a[1], dx, c.engine().scene());
        if (err.empty()) err = FieldCodec<float>::from_text(a[2], dy, c.engine().scene());
        if (!err.empty()) throw ExprError("drag: " + err);
        auto& ui = c.engine().system<UiModel>();
        auto& input = c.engine().system<InputModel>();
        const UiScreenRect r = UiRect::screen_rect_of(*o, ui.screen_size());
        const Vec2 from(r.x + 0.5f * r.w, r.y + 0.5f * r.h);
        constexpr int kFinger = 9;  // clear of the window's own pointers
        constexpr int kSteps = 4;
        input.queue_pointer({kFinger, PointerEvent::Phase::Down, from});
        c.run_frames(1);
        for (int i = 1; i <= kSteps; ++i) {
            const float t = static_cast<float>(i) / kSteps;
            input.queue_pointer({kFinger, PointerEvent::Phase::Move, from + Vec2(dx, dy) * t});
            c.run_frames(1);
        }
        input.queue_pointer({kFinger, PointerEvent::Phase::Up, from + Vec2(dx, dy)});
        c.run_frames(1);
    });
    console.add_command("slide", [](Console& c, const std::vector<std::string>& a) {
        if (a.size() != 2) throw ExprError("usage: slide NAME VALUE");
        Object* o = c.engine().scene().find(a[0], true);
        if (!o) throw ExprError("no object named " + a[0]);
        float v = 0.0f;
        std::string err = FieldCodec<float>::from_text(a[1], v, c.engine().scene());
        if (!err.empty()) throw ExprError("slide: " + err);
        c.engine().system<UiModel>().slide(*o, v);
    });
}

}  // namespace zv
