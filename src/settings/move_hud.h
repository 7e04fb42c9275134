#pragma once

// One movable driving button of the HUD layout editor. Every button keeps its own position and
// size in the store: "uipos" + ID (int: 1 once its layout is stored), "SizeUI" + ID (float: its
// uniform scale) and the two float keys its scene data names (NamePosUIX, NamePosUIY: the
// anchored position of Dragtransform in canvas units, from the anchor the scene gives it).
//
// When loaded it places itself from the store; a button that has never stored its layout (its
// "uipos" key 0, as the first run and the save resets leave it) stores its defaults instead and
// saves. The editor (ManagerHudPositionData) keeps the component disabled while the player drives,
// so taps and drags on the button do nothing but drive; while the editor is open, a touch selects
// the button (the size slider and the preview follow it) and a drag moves it. The drag comes
// through a UiDragArea on the button's object, which the interface model hands the press to once
// the editor has made the button non-pressable.
//
// A button always lies wholly on the screen: the position from the store or a drag is pulled in
// at the screen's edges for the window at hand, so a layout made on a wide phone stays reachable
// on a narrower one, and a damaged value can never put a button out of reach. A size outside the
// editor's slider range is clamped into it.
//
// Scene fields:
//   ID                  int 0..17, the number in its store keys
//   Dragtransform       UiRect moved and scaled (unset: the button's own)
//   UIScaleTransform    UiRect the size slider scales (unset: the button's own)
//   xxDefault, yyDefault, SizeUIDefault   the default layout
//   NamePosUIX, NamePosUIY                store keys of the position (distinct for every button)
//   GetNewData, SizeUI, xx, yy            defaults of the store reads
//   ManagerHudData      the editor (unset: the one in the scene)

#include <string>

#include "engine/component.h"
#include "engine/math.h"

namespace zv {

class ManagerHudPositionData;
class UiDragArea;
class UiRect;

class MoveHud : public Component {
  public:
    static void bind(TypeRegistry& registry);

    int ID = 0;
    Ref<UiRect> Dragtransform;
    Ref<UiRect> UIScaleTransform;
    std::string ImgSpr;  // the button's own picture, shown as the editor's preview
    Color ImgTint{1.0f};
    float xx = 0.0f;
    float yy = 0.0f;
    float xxDefault = 0.0f;
    float yyDefault = 0.0f;
    float SizeUI = 1.0f;
    float SizeUIDefault = 1.0f;
    std::string NamePosUIX;
    std::string NamePosUIY;
    int GetNewData = 0;
    bool ISAdd = false;
    Ref<MoveHud> MH;
    Ref<ManagerHudPositionData> ManagerHudData;

    // Writes the layout on screen (or the default one after a reset) under the button's keys.
    void SavePositionNew();
    // Back to the default layout, written at once.
    void GetPositionDefault();
    // Back to the stored layout.
    void GetPositionDefaultCurrent();

    // Places the button again for the present screen (the window changed size).
    void fit_to_screen();
    // Sets the size from the editor's slider.
    void resize(float size);
    // Reads (or, the first time, stores) the layout: when the object is first active, or earlier
    // when the editor needs every button's layout. Once only.
    void load();
    bool loaded() const { return loaded_; }

    void awake() override;
    void on_enable() override;
    void update() override;

  private:
    void place();
    void select();
    void drag(const Vec2& window_pixels);
    void write(float x, float y, float size);
    float clamp_size(float size) const;
    UiRect* drag_rect() const;
    UiRect* scale_rect() const;
    ManagerHudPositionData* editor();

    Vec2 wanted_{0.0f};  // where the store or the last drag puts it, before the screen's edges
    bool loaded_ = false;
    bool was_dragging_ = false;
};

}  // namespace zv
