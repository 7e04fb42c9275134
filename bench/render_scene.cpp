/*
 * Populates an engine's scene with objects created in code, so the renderer can be timed on the
 * same content in each run. One Builder passes through the road, truck, props and HUD steps; it
 * holds the engine and counts the mesh renderers they add. Order matters in one place: the HUD
 * step looks the truck up by name to hang the mirror camera on it, so the truck has to be built
 * first. The caller gets back the post effects component, to switch effects between runs, and the
 * mesh count.
 */
#include "render_scene.h"

#include <cmath>
#include <random>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/light.h"
#include "engine/mesh_renderer.h"
#include "engine/ui_button.h"
#include "engine/ui_canvas.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "engine/ui_panel.h"
#include "engine/ui_rect.h"
#include "engine/ui_slider.h"
#include "platform/post_effects.h"
#include "platform/sky.h"

namespace zv {

namespace {

// Shared state of one build. It only refers to the engine, and the scene owns what the helpers
// create, so the returned pointers are for setting fields and not for deleting.
struct Builder {
    Engine& engine;
    int meshes = 0;

    // Position, scale and rotation are local: with a parent, they are relative to it.
    Object* object(const std::string& name, Vec3 at, Vec3 scale = Vec3(1.0f),
                   Vec3 degrees = Vec3(0.0f), Object* parent = nullptr) {
        Object* o = engine.scene().create_object(name, parent);
        o->set_local_position(at);
        o->set_local_scale(scale);
        o->set_local_rotation(euler_degrees(degrees));
        return o;
    }
    // Mesh renderers should be added through here, because the reported count comes from this
    // increment; one added straight to an object would be missed.
    MeshRenderer* mesh(Object* o, const std::string& kind, Color color,
                       const std::string& texture = "") {
        auto* r = o->add_component<MeshRenderer>();
        r->mesh = kind;
        r->color = color;
        r->texture = texture;
        ++meshes;
        return r;
    }
    // One point serves as both anchors and as the pivot, so `at` is the offset between the same
    // point on the parent and on the element. SpeedPanel with {1, 0} and {-40, 40} keeps that
    // corner 40 units inside the canvas on both axes, whatever the canvas size.
    Object* ui(Object* parent, const std::string& name, Vec2 anchor, Vec2 at, Vec2 size) {
        Object* o = engine.scene().create_object(name, parent);
        auto* r = o->add_component<UiRect>();
        r->anchor_min = r->anchor_max = anchor;
        r->pivot = anchor;
        r->anchored_position = at;
        r->size = size;
        return o;
    }
    UiImage* image(Object* o, const std::string& picture, Color tint = Color(1.0f)) {
        auto* i = o->add_component<UiImage>();
        i->pictures = {picture};
        i->tint = tint;
        return i;
    }
    UiLabel* label(Object* o, const std::string& text, int size, Color color = Color(1.0f),
                   const std::string& align = "MiddleCenter") {
        auto* l = o->add_component<UiLabel>();
        l->text = text;
        l->font_size = size;
        l->color = color;
        l->alignment = align;
        return l;
    }
};

// The road's centre line: a long gentle S through the level.
Vec3 road_at(float t) { return {std::sin(t * 0.018f) * 25.0f, 0.02f, t}; }

// Builds a strip of 121 vertex pairs, one every 5 m from z = -100 to 500. The centre line's height
// of 0.02 lifts it off the ground plane at 0, so the two surfaces do not fight for the same depth.
void build_road(Builder& b) {
    auto* r = b.mesh(b.object("Road", Vec3(0.0f)), "", Color(1.0f), "road_asphalt");
    const int steps = 120;
    const float width = 8.0f, length = 600.0f;
    for (int i = 0; i <= steps; ++i) {
        float t = -100.0f + length * static_cast<float>(i) / steps;
        Vec3 c = road_at(t), ahead = road_at(t + 1.0f) - c;
        // Up crossed with the direction of travel points to +x on a straight stretch, so `side` is
        // half the width, 4 m, square to the road even in the bends.
        Vec3 side = glm::normalize(glm::cross(Vec3(0, 1, 0), ahead)) * (width * 0.5f);
        r->vertices.push_back(c - side);
        r->vertices.push_back(c + side);
        float v = t / 12.0f;  // one dash every 12 m
        r->uvs.push_back({0.0f, v});
        r->uvs.push_back({1.0f, v});
        // The last pair only closes the quad before it; indices from there would run past the
        // vertices. The first quad is 0, 2, 1 and 1, 2, 3, a winding whose cross product points
        // up.
        if (i < steps) {
            int k = i * 2;
            r->indices.insert(r->indices.end(), {k, k + 2, k + 1, k + 1, k + 2, k + 3});
        }
    }
    r->cast_shadows = false;
}

// The parts are children placed in the truck's own space, with +z towards the cab. The truck keeps
// scale 1, so their offsets and sizes are not stretched.
void build_truck(Builder& b) {
    Vec3 at = road_at(0.0f) + Vec3(1.8f, 0.0f, 0.0f);
    Object* truck = b.object("Kamaz", at, Vec3(1.0f), Vec3(0, 8, 0));
    Color paint(0.85f, 0.22f, 0.12f, 1.0f);
    b.mesh(b.object("Cab", {0, 1.7f, 2.4f}, {2.4f, 2.2f, 2.0f}, Vec3(0.0f), truck), "box", paint,
           "metal");
    b.mesh(b.object("Glass", {0, 2.1f, 3.41f}, {2.1f, 0.9f, 0.05f}, Vec3(0.0f), truck), "box",
           Color(0.5f, 0.7f, 0.9f, 0.45f), "glass")
        ->transparent = true;
    b.mesh(b.object("Bed", {0, 1.4f, -1.2f}, {2.5f, 1.2f, 5.0f}, Vec3(0.0f), truck), "box",
           Color(0.35f, 0.38f, 0.3f, 1.0f), "metal");
    b.mesh(b.object("Load", {0, 2.5f, -1.4f}, {2.0f, 1.0f, 3.0f}, Vec3(0.0f), truck), "box",
           Color(1.0f), "crate_wood");
    // Same centre and size as the cab, so the overlay lies on its faces; move or resize both
    // together. It casts no shadow because the cab already casts the same one.
    auto* dirt = b.mesh(b.object("Dirt", {0, 1.7f, 2.4f}, {2.4f, 2.2f, 2.0f}, Vec3(0.0f), truck),
                        "box", Color(1, 1, 1, 0.7f), "dirt");
    dirt->transparent = true;
    dirt->cast_shadows = false;
    // Three axles with a wheel on each side. The 90 degree roll lays the cylinder's axis across
    // the truck, which makes the y scale of 0.25 the tyre's width.
    for (float x : {-1.25f, 1.25f})
        for (float z : {2.4f, -0.6f, -2.6f})
            b.mesh(b.object("Wheel", {x, 0.55f, z}, {1.1f, 0.25f, 1.1f}, Vec3(0, 0, 90), truck),
                   "cylinder", Color(1.0f), "tire");
    for (float x : {-0.9f, 0.9f}) {
        // The light sits at z = 3.45, just ahead of the lens, whose front is at 3.42 + 0.025 =
        // 3.445, so neither lens nor cab stands in its beam.
        Object* lamp = b.object("Headlight", {x, 1.1f, 3.45f}, Vec3(1.0f), Vec3(5, 0, 0), truck);
        auto* l = lamp->add_component<Light>();
        l->kind = "spot";
        l->color = {1.0f, 0.95f, 0.8f, 1.0f};
        l->intensity = 2.0f;
        l->range = 30.0f;
        l->spot_angle = 50.0f;
        b.mesh(b.object("Lens", {x, 1.1f, 3.42f}, {0.35f, 0.25f, 0.05f}, Vec3(0.0f), truck), "box",
               Color(1.0f, 0.95f, 0.8f, 1.0f))
            ->emission = 2.0f;
    }
    // At 30 particles a second living 2 seconds each, about 60 are alive once the emitter has run
    // that long.
    Object* dust = b.object("Dust", {0, 0.4f, -3.6f}, Vec3(1.0f), Vec3(0.0f), truck);
    auto* e = dust->add_component<ParticleEmitter>();
    e->rate = 30.0f;
    e->color = {0.62f, 0.55f, 0.45f, 0.5f};
    e->size = 0.8f;
    e->speed = 1.5f;
    e->lifetime = 2.0f;
    e->direction = {0, 0.4f, -1};
    e->spread = 35.0f;
}

// Scatters props along both sides of the road, using the index to choose the kind and random draws
// for the place.
void build_props(Builder& b, int props) {
    // The fixed seed repeats the layout from run to run, which keeps timings comparable. Adding or
    // removing a draw shifts the props that come after it.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> u(0.0f, 1.0f);
    for (int i = 0; i < props; ++i) {
        float t = -80.0f + 560.0f * u(random);
        // Between 6.5 and 36.5 m from the centre line, on either side: a draw of 0.5 on the
        // negative side gives -21.5. The road's half width is 4 m, so prop centres stay clear of
        // it.
        float side = (u(random) < 0.5f ? -1.0f : 1.0f) * (6.5f + 30.0f * u(random));
        Vec3 at = road_at(t) + Vec3(side, 0.0f, 0.0f);
        int kind = i % 5;
        if (kind == 0) {
            // Edge length from 0.8 to 1.6; raising the centre by half of it rests the crate on its
            // base.
            float s = 0.8f + 0.8f * u(random);
            b.mesh(
                b.object("Crate", at + Vec3(0, s * 0.5f, 0), Vec3(s), Vec3(0, 360 * u(random), 0)),
                "box", Color(1.0f), "crate_wood");
        } else if (kind == 1) {
            b.mesh(b.object("Barrel", at + Vec3(0, 0.6f, 0), {0.7f, 0.6f, 0.7f}), "cylinder",
                   Color(0.25f, 0.45f, 0.7f, 1.0f), "metal");
        } else if (kind == 2) {
            b.mesh(b.object("Post", at + Vec3(0, 1.0f, 0), {0.2f, 1.0f, 0.2f}), "cylinder",
                   Color(0.9f, 0.9f, 0.85f, 1.0f));
        } else if (kind == 3) {
            // A tree: trunk and crown count as one prop each.
            b.mesh(b.object("Trunk", at + Vec3(0, 1.5f, 0), {0.35f, 1.5f, 0.35f}), "cylinder",
                   Color(0.45f, 0.32f, 0.2f, 1.0f), "wood");
            b.mesh(b.object("Crown", at + Vec3(0, 4.2f, 0), Vec3(3.2f)), "sphere",
                   Color(0.25f, 0.5f, 0.2f, 1.0f), "grass");
            // Charges the crown to the budget as well, so 300 props give 300 meshes.
            ++i;
        } else {
            b.mesh(b.object("Rock", at + Vec3(0, 0.3f, 0),
                            Vec3(1.4f, 0.8f, 1.1f) * (0.6f + u(random))),
                   "sphere", Color(0.55f, 0.53f, 0.5f, 1.0f), "rock");
        }
    }
}

// Fills in only the post effects pointer of the result; the mesh count is set by the caller.
RenderScene build_hud(Builder& b, Object* camera) {
    RenderScene out;
    Object* canvas = b.engine.scene().create_object("HUD");
    canvas->add_component<UiCanvas>();
    Object* speed_panel = b.ui(canvas, "SpeedPanel", {1, 0}, {-40, 40}, {320, 170});
    b.image(speed_panel, "panel_speed", Color(0.05f, 0.07f, 0.1f, 0.6f));
    b.label(b.ui(speed_panel, "Speed", {0.5f, 0.5f}, {0, 20}, {300, 100}), "72", 86);
    b.label(b.ui(speed_panel, "Units", {0.5f, 0}, {0, 18}, {300, 40}), "km/h   D3", 30,
            Color(0.8f, 0.85f, 0.9f, 1.0f));
    b.image(b.ui(canvas, "Pause", {0, 1}, {40, -40}, {110, 110}), "btn_pause");
    auto* gas = b.ui(canvas, "Gas", {1, 0}, {-400, 40}, {150, 240});
    b.image(gas, "pedal_gas", Color(0.8f, 1.0f, 0.8f, 0.9f));
    gas->add_component<UiButton>();
    b.image(b.ui(canvas, "Brake", {0, 0}, {40, 40}, {240, 170}), "pedal_brake",
            Color(1.0f, 0.8f, 0.8f, 0.9f))
        ->object()
        .add_component<UiButton>();
    Object* mirror = b.ui(canvas, "Mirror", {0.5f, 1}, {0, -24}, {520, 170});
    b.image(mirror, "panel_mirror", Color(0.1f, 0.1f, 0.1f, 0.8f));
    // The name after "rt:" must match the mirror camera's target below, which supplies this
    // picture. At 500 by 150 in a 520 by 170 panel it leaves a 10 unit frame.
    b.image(b.ui(mirror, "MirrorView", {0.5f, 0.5f}, {0, 0}, {500, 150}), "rt:mirror");
    Object* caption = b.ui(canvas, "Caption", {0.5f, 0.5f}, {0, 220}, {900, 90});
    b.image(caption, "panel", Color(0.0f, 0.0f, 0.0f, 0.45f));
    // Reads "Deliver the load to the warehouse, 2:45 left", which makes the text drawing cover
    // Cyrillic glyphs too.
    b.label(b.ui(caption, "Text", {0.5f, 0.5f}, {0, 0}, {860, 80}),
            "Доставьте груз на склад — осталось 2:45", 40);
    Object* volume = b.ui(canvas, "Volume", {0, 1}, {180, -70}, {360, 50});
    volume->add_component<UiSlider>()->value = 0.65f;

    // Turned 180 degrees to look back from z = -4.0, behind the bed's rear end at -1.2 - 2.5 =
    // -3.7, so the truck does not block the view.
    Object* back = b.object("MirrorCamera", Vec3(0, 2.6f, -4.0f), Vec3(1.0f), Vec3(5, 180, 0),
                            b.engine.scene().find("Kamaz"));
    auto* mirror_cam = back->add_component<Camera>();
    mirror_cam->target = "mirror";
    mirror_cam->field_of_view = 35.0f;
    mirror_cam->far_clip = 300.0f;
    // Goes on the main camera's object, not the mirror's. The benchmark flips these two switches
    // through the returned pointer, which is valid only while the scene keeps the component.
    out.post = camera->add_component<PostEffects>();
    out.post->bloom = true;
    out.post->color_grading = true;
    return out;
}

}  // namespace

RenderScene build_render_scene(Engine& engine, int props) {
    Builder b{engine};
    Object* sun = b.object(Sky::kSunName, Vec3(0.0f));
    auto* light = sun->add_component<Light>();
    light->shadows = 1;
    sun->add_component<LensFlare>()->brightness = 1.0f;
    auto* sky = b.object("Sky", Vec3(0.0f))->add_component<Sky>();
    sky->set_hour(16.5f);
    sky->noon_azimuth = 200.0f;
    sky->set_hour(16.5f);

    // Centred on z = 200, the middle of the road's run from -100 to 500.
    b.mesh(b.object("Ground", Vec3(0, 0, 200), Vec3(80, 1, 80)), "plane", Color(1.0f), "grass")
        ->texture_scale = Vec2(60.0f);
    build_road(b);
    build_truck(b);
    build_props(b, props);

    // Yaw is on this outer object and pitch on the child that holds the camera. The benchmark's
    // front view finds it by this name and moves it, and the camera follows with its pitch kept.
    Object* rig = b.object("MainCameraGame", road_at(-9.0f) + Vec3(2.5f, 3.2f, 0.0f), Vec3(1.0f),
                           Vec3(0, 10, 0));
    Object* eye = b.object("Camera", Vec3(0.0f), Vec3(1.0f), Vec3(9, 0, 0), rig);
    auto* camera = eye->add_component<Camera>();
    camera->far_clip = 1000.0f;
    camera->field_of_view = 55.0f;
    RenderScene out = build_hud(b, eye);
    // Taken after the last mesh is added. The default gives 315: 300 props, 13 truck parts, the
    // road and the ground.
    out.meshes = b.meshes;
    return out;
}

}  // namespace zv
