#include "app/ui_properties.h"

#include "app/console.h"
#include "app/object_properties.h"
#include "engine/audio_model.h"
#include "engine/engine.h"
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
            if (auto* mesh = o.get_component<MeshRenderer>()) return Place{Value::of(mesh->color.a), nullptr};
        return Place{Value::of(UiModel::opacity(o)), nullptr};
    });
    ObjectProperties::add("picture", [](Engine&, Object& o) -> std::optional<Place> {
        auto* image = o.get_component<UiImage>();
        if (!image) return std::nullopt;
        return Place{Value::of(image->picture), nullptr};
    });
    ObjectProperties::add("interactable", [](Engine&, Object& o) -> std::optional<Place> {
        if (auto* b = o.get_component<UiButton>()) return Place{Value::of(b->interactable), nullptr};
        if (auto* s = o.get_component<UiSlider>()) return Place{Value::of(s->interactable), nullptr};
        return std::nullopt;
    });
    ObjectProperties::add_engine_value("engine.master_volume", [](Engine& e) {
        return Place{Value::of(e.system<AudioModel>().master_volume()), nullptr};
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
