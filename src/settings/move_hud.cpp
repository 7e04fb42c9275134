#include "settings/move_hud.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/kept_lookup.h"
#include "engine/reflection.h"
#include "engine/scene.h"
#include "engine/ui_drag_area.h"
#include "engine/ui_image.h"
#include "engine/ui_model.h"
#include "engine/ui_rect.h"
#include "settings/manager_hud_position_data.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {

float finite_or(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

Vec2 screen_of(const Engine& engine) {
    const auto* ui = engine.find_system<UiModel>();
    return ui ? ui->screen_size() : UiModel::kDefaultScreen;
}

// Window pixels per unit of the rectangle's anchored position: its parent's scale.
Vec2 pixels_per_unit(const UiRect& rect, const Vec2& screen) {
    const UiScreenRect r = UiRect::screen_rect_of(rect.object(), screen);
    const Vec2 own(std::max(std::abs(rect.scale.x), 1e-4f),
                   std::max(std::abs(rect.scale.y), 1e-4f));
    return glm::max(r.scale / own, Vec2(1e-4f));
}

// How far (window pixels) a span from `lo` of length `size` must move to lie within 0..`limit`;
// one wider than the screen is centred.
float into_view(float lo, float size, float limit) {
    if (size >= limit) return (limit - size) * 0.5f - lo;
    if (lo < 0.0f) return -lo;
    if (lo + size > limit) return limit - (lo + size);
    return 0.0f;
}

// Moves the rectangle's anchored position so that it lies wholly on the screen.
void keep_on_screen(UiRect& rect, const Vec2& screen) {
    const UiScreenRect r = UiRect::screen_rect_of(rect.object(), screen);
    const Vec2 per_unit = pixels_per_unit(rect, screen);
    const float dx = into_view(r.x, r.w, screen.x);
    const float dy = into_view(r.y, r.h, screen.y);
    // Window pixels run y down, layout units y up.
    rect.anchored_position += Vec2(dx / per_unit.x, -dy / per_unit.y);
}

}  // namespace

UiRect* MoveHud::drag_rect() const {
    return Dragtransform ? Dragtransform.get() : object().get_component<UiRect>();
}

UiRect* MoveHud::scale_rect() const {
    return UIScaleTransform ? UIScaleTransform.get() : drag_rect();
}

ManagerHudPositionData* MoveHud::editor() {
    if (!ManagerHudData) {
        // The dozen buttons of a driving interface ask as they wake, and again each frame while
        // there is no editor: one walk of the scene for them all until the scene changes.
        thread_local KeptLookup<ManagerHudPositionData> kept;
        const Scene& scene = engine().scene();
        ManagerHudData = kept.get(scene, [&scene]() -> ManagerHudPositionData* {
            for (Object* root : scene.roots())
                if (auto* found = root->get_component_in_children<ManagerHudPositionData>())
                    return found;
            return nullptr;
        });
    }
    return ManagerHudData;
}

float MoveHud::clamp_size(float size) const {
    const Vec2 range = ManagerHudData ? ManagerHudData->size_range() : Vec2(0.5f, 2.0f);
    return std::clamp(finite_or(size, SizeUIDefault), range.x, range.y);
}

// --- loading
// -----------------------------------------------------------------------------------------

void MoveHud::awake() { load(); }

// Once, when the object is first active (or when the editor needs the button before that).
void MoveHud::load() {
    if (loaded_) return;
    loaded_ = true;
    MH = this;
    if (!UIScaleTransform) UIScaleTransform = object().get_component<UiRect>();
    if (auto* image = object().get_component<UiImage>()) {
        ImgSpr = image->current_picture();
        ImgTint = image->tint;
    }
    if (!object().get_component<UiDragArea>())
        engine().log().write("MoveHud " + std::to_string(ID) + " on '" + object().path() +
                             "' has no UiDragArea: it cannot be dragged");
    editor();
    PreferenceStore& prefs = engine().prefs();
    GetNewData = key::uipos(ID).read(prefs, GetNewData);
    SizeUI = key::SizeUI(ID).read(prefs, SizeUI);
    if (GetNewData == 0) {
        // A first level after a fresh install or a save reset: the defaults are stored at once.
        xx = xxDefault;
        yy = yyDefault;
        SizeUI = clamp_size(SizeUIDefault);
        write(xx, yy, SizeUI);
        key::uipos(ID).write(prefs, 1);
        prefs.save();
        wanted_ = Vec2(xx, yy);
        place();
    } else if (GetNewData == 1) {
        if (!NamePosUIX.empty())
            xx = finite_or(key::hud_position(NamePosUIX).read(prefs, xx), xxDefault);
        if (!NamePosUIY.empty())
            yy = finite_or(key::hud_position(NamePosUIY).read(prefs, yy), yyDefault);
        SizeUI = clamp_size(SizeUI);
        wanted_ = Vec2(xx, yy);
        place();
    }
}

void MoveHud::on_enable() {
    if (loaded_ && GetNewData == 1) GetPositionDefaultCurrent();
}

// The wanted position and the size, pulled in at the screen's edges; xx and yy are what shows.
void MoveHud::place() {
    UiRect* rect = drag_rect();
    if (!rect) return;
    rect->anchored_position = wanted_;
    rect->scale = Vec3(SizeUI, SizeUI, 1.0f);
    if (UiRect* own = scale_rect(); own && own != rect) own->scale = Vec3(SizeUI, SizeUI, 1.0f);
    keep_on_screen(*rect, screen_of(engine()));
    xx = rect->anchored_position.x;
    yy = rect->anchored_position.y;
}

void MoveHud::fit_to_screen() {
    if (loaded_) place();
}

// --- editing
// -----------------------------------------------------------------------------------------

// Only while the editor is open: without one (or while driving) the button is a driving control.
void MoveHud::update() {
    auto* area = object().get_component<UiDragArea>();
    ManagerHudPositionData* e = editor();
    if (!area || !e || !e->editing()) return;
    const bool dragging = area->dragging();
    if (dragging && !was_dragging_) select();
    const Vec2 moved = area->drag_delta();
    if (moved != Vec2(0.0f)) drag(moved);
    was_dragging_ = dragging;
}

void MoveHud::select() {
    if (ManagerHudPositionData* e = editor()) e->select(*this);
}

// The pointer's movement in window pixels becomes canvas units, so the button stays under the
// finger whatever the window's size.
void MoveHud::drag(const Vec2& window_pixels) {
    UiRect* rect = drag_rect();
    if (!rect) return;
    const Vec2 screen = screen_of(engine());
    const Vec2 per_unit = pixels_per_unit(*rect, screen);
    rect->anchored_position += Vec2(window_pixels.x / per_unit.x, -window_pixels.y / per_unit.y);
    keep_on_screen(*rect, screen);
    xx = rect->anchored_position.x;
    yy = rect->anchored_position.y;
    wanted_ = Vec2(xx, yy);
    if (ManagerHudPositionData* e = editor()) e->touched(*this);
}

void MoveHud::resize(float size) {
    SizeUI = clamp_size(size);
    if (UiRect* own = scale_rect()) own->scale = Vec3(SizeUI, SizeUI, 1.0f);
    if (UiRect* rect = drag_rect()) {
        rect->anchored_position = wanted_;
        keep_on_screen(*rect, screen_of(engine()));
        xx = rect->anchored_position.x;
        yy = rect->anchored_position.y;
    }
}

// --- store
// -------------------------------------------------------------------------------------------

void MoveHud::write(float x, float y, float size) {
    PreferenceStore& prefs = engine().prefs();
    if (!NamePosUIX.empty()) key::hud_position(NamePosUIX).write(prefs, x);
    if (!NamePosUIY.empty()) key::hud_position(NamePosUIY).write(prefs, y);
    key::SizeUI(ID).write(prefs, size);
}

void MoveHud::SavePositionNew() {
    load();
    ManagerHudPositionData* e = editor();
    if (e && e->Reset)
        write(xxDefault, yyDefault, clamp_size(SizeUIDefault));
    else
        write(xx, yy, SizeUI);
}

void MoveHud::GetPositionDefault() {
    load();
    SizeUI = clamp_size(SizeUIDefault);
    wanted_ = Vec2(xxDefault, yyDefault);
    place();
    write(xxDefault, yyDefault, SizeUI);
    if (ManagerHudPositionData* e = editor()) {
        e->clear_selection();
        e->set_slider(SizeUI);
    }
}

void MoveHud::GetPositionDefaultCurrent() {
    load();
    const PreferenceStore& prefs = engine().prefs();
    if (!NamePosUIX.empty())
        xx = finite_or(key::hud_position(NamePosUIX).read(prefs, xx), xxDefault);
    if (!NamePosUIY.empty())
        yy = finite_or(key::hud_position(NamePosUIY).read(prefs, yy), yyDefault);
    SizeUI = clamp_size(key::SizeUI(ID).read(prefs, SizeUI));
    wanted_ = Vec2(xx, yy);
    place();
    if (ManagerHudPositionData* e = editor()) e->set_slider(SizeUI);
}

void MoveHud::bind(TypeRegistry& registry) {
    registry.add<MoveHud>("MoveHud")
        .field("ID", &MoveHud::ID)
        .field("Dragtransform", &MoveHud::Dragtransform)
        .field("UIScaleTransform", &MoveHud::UIScaleTransform)
        .field("ImgSpr", &MoveHud::ImgSpr)
        .field("xx", &MoveHud::xx)
        .field("yy", &MoveHud::yy)
        .field("xxDefault", &MoveHud::xxDefault)
        .field("yyDefault", &MoveHud::yyDefault)
        .field("SizeUI", &MoveHud::SizeUI)
        .field("SizeUIDefault", &MoveHud::SizeUIDefault)
        .field("NamePosUIX", &MoveHud::NamePosUIX)
        .field("NamePosUIY", &MoveHud::NamePosUIY)
        .field("GetNewData", &MoveHud::GetNewData)
        .field("ISAdd", &MoveHud::ISAdd)
        .field("MH", &MoveHud::MH)
        .field("ManagerHudData", &MoveHud::ManagerHudData)
        .op("SavePositionNew", &MoveHud::SavePositionNew)
        .op("GetPositionDefault", &MoveHud::GetPositionDefault)
        .op("GetPositionDefaultCurrent", &MoveHud::GetPositionDefaultCurrent);
}

}  // namespace zv
