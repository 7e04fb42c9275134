// Menu_zv: the graphics and game-and-controls pages. Every arrow press clicks, steps its value by
// its rule, applies it to the engine where the setting acts at once, then writes its key and saves.
// The menu's start reads every key back and applies it again (read_graphics_settings, in the order
// the settings depend on each other: the quality level before the values a quality level might
// replace).

#include <array>
#include <string>

#include "engine/engine.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "menu/menu_ui.h"
#include "menu/menu_zv.h"
#include "menu/setting_steps.h"
#include "platform/vehicle_package.h"
#include "state/key_catalogue.h"

namespace zv {

namespace {

constexpr int kMaxQuality = 5;
constexpr int kMaxViewDistance = 5;
constexpr int kMaxTextureSize = 3;  // mip levels skipped: 3 is one eighth of full size
constexpr int kMaxAnisotropic = 2;
constexpr int kMaxVsync = 2;
constexpr int kMaxRenderScale = 10;   // 10 renders at the native size
constexpr int kMaxCameraReturn = 10;  // 10 never swings the camera back
constexpr int kControlSchemes = 3;

constexpr std::array<float, 6> kLodAtArrow{0.9f, 1.25f, 1.7f, 2.0f, 2.25f, 2.5f};
constexpr std::array<float, 6> kLodAtStart{0.5f, 0.75f, 1.75f, 2.0f, 2.25f, 2.25f};

// The menu's scheme buttons: arrows, tilt, steering wheel. Levels map 1 and 2 the other way round.
constexpr std::array<int, kControlSchemes> kMenuSchemes{
    VehiclePackage::kTouchButtons, VehiclePackage::kTilt, VehiclePackage::kSteeringWheel};

// The chosen scheme button is drawn in full, the others at half opacity.
constexpr float kChosenOpacity = 1.0f;
constexpr float kOtherOpacity = 0.5f;

bool in_range(int value, int highest) { return value >= 0 && value <= highest; }

// Render scale step n: 50 + 5n percent of the native size.
int render_percent(int step) { return 50 + 5 * step; }

}  // namespace

float Menu_zv::lod_bias_for_arrow(int view_distance) {
    return kLodAtArrow.at(static_cast<std::size_t>(view_distance));
}

float Menu_zv::lod_bias_at_start(int view_distance) {
    return kLodAtStart.at(static_cast<std::size_t>(view_distance));
}

// --- the settings read at the menu's start
// ---------------------------------------------------------------------

// Values read from the store are not clamped: one outside its range (a damaged store) leaves the
// engine value it would drive as it was, except the quality level and the sync count, which are
// passed on as read. The next arrow press brings it back into range.
void Menu_zv::read_graphics_settings() {
    PreferenceStore& prefs = engine().prefs();
    DisplaySettings& display = engine().display();

    flags::Menu_zv.TARGET_FPS = key::TARGET_FPS.read(prefs, flags::Menu_zv.TARGET_FPS);
    if (flags::Menu_zv.TARGET_FPS == 0) {
        set_text(Text_current_FPS, "30");
        display.target_fps = 30;
    } else if (flags::Menu_zv.TARGET_FPS == 1) {
        set_text(Text_current_FPS, "60");
        display.target_fps = 60;
    }

    flags::Menu_zv.ResetTimeCamPos =
        key::ResetTimeCamPos.read(prefs, flags::Menu_zv.ResetTimeCamPos);
    flags::Menu_zv.POST_EFFECTS_ON =
        key::POSTEFFECTS_ON.read(prefs, flags::Menu_zv.POST_EFFECTS_ON);
    flags::Menu_zv.POST_EFFECTS_BLOOM_ON =
        key::POST_EFFECTS_BLOOM_ON.read(prefs, flags::Menu_zv.POST_EFFECTS_BLOOM_ON);

    View_Distance = key::ViewDistance.read(prefs, View_Distance);
    if (in_range(View_Distance, kMaxViewDistance))
        display.lod_bias = lod_bias_at_start(View_Distance);

    flags::Menu_zv.MelkieObjGet = key::MelkieObjMap.read(prefs, flags::Menu_zv.MelkieObjGet);
    flags::Menu_zv.QUALITY = key::QUALITYSET.read(prefs, flags::Menu_zv.QUALITY);
    display.quality_level = flags::Menu_zv.QUALITY;
    V_SYNC = key::V_SYNCS.read(prefs, V_SYNC);
    display.vsync = V_SYNC;
    QualityTexture = key::QualityTextures.read(prefs, QualityTexture);
    if (in_range(QualityTexture, kMaxAnisotropic)) display.anisotropic = QualityTexture;
    flags::Menu_zv.QUALITY_TextureSize =
        key::QUALITY_TextureSize.read(prefs, flags::Menu_zv.QUALITY_TextureSize);
    if (in_range(flags::Menu_zv.QUALITY_TextureSize, kMaxTextureSize))
        display.mip_limit = flags::Menu_zv.QUALITY_TextureSize;

    // Read for the levels and the value labels; none of them acts on the menu.
    flags::Menu_zv.MirrorBokovoeZerkalo =
        key::MirrorBokovoeZerkalo.read(prefs, flags::Menu_zv.MirrorBokovoeZerkalo);
    flags::Menu_zv.LIGHT_SUN_SHADWOS =
        key::LIGHT_SUN_SHADWOSSS.read(prefs, flags::Menu_zv.LIGHT_SUN_SHADWOS);
    flags::Menu_zv.LIGHT_SUN_REFLECT =
        key::LIGHT_SUN_REFLECTTT.read(prefs, flags::Menu_zv.LIGHT_SUN_REFLECT);
    flags::Menu_zv.Sounds_ON_OFF = key::Sounds_ONN_OFFF.read(prefs, flags::Menu_zv.Sounds_ON_OFF);
    flags::Menu_zv.Color_corection_eff = key::EFEECTS_COLOR_CORRECTION.read(prefs, 0);
    flags::Menu_zv.Fast_bloom_eff = key::EFEECTS_FAST_BLOOMS.read(prefs, 0);
    // The second quality control is not applied: the level from "QUALITYSET" stands.
    flags::Menu_zv.Quality_graphics =
        key::Quality_graphicsss.read(prefs, flags::Menu_zv.Quality_graphics);
    flags::Menu_zv.GRASS_ON_OFF = key::GRASS_ON_OFFS.read(prefs, flags::Menu_zv.GRASS_ON_OFF);
}

// The native size is taken at the first menu start of the run only, so coming back at a reduced
// scale does not make the reduced size the new 100%.
void Menu_zv::read_render_scale() {
    ScreenRender = key::ScreenResolution.read(engine().prefs(), ScreenRender);
    const Resolution native = engine().display().native;
    if (flags::Menu_zv.ResScreen == 0 && native.width > 0 && native.height > 0) {
        flags::Menu_zv.ScreenWidth = native.width;
        flags::Menu_zv.ScreenHeight = native.height;
        flags::Menu_zv.ResScreen = 1;
    }
    apply_render_scale();
}

// The render resolution for ScreenRender, with integer arithmetic (1920 x 1080 at 65% is
// 1248 x 702), and its label. A value outside 0..10 changes neither. The window stays as the player
// has it: on a phone the game is always full screen, on the desktop that is the player's choice.
void Menu_zv::apply_render_scale() {
    if (!in_range(ScreenRender, kMaxRenderScale) || flags::Menu_zv.ScreenWidth <= 0 ||
        flags::Menu_zv.ScreenHeight <= 0)
        return;
    const int percent = ScreenRender == kMaxRenderScale ? 100 : render_percent(ScreenRender);
    Resolution r{flags::Menu_zv.ScreenWidth, flags::Menu_zv.ScreenHeight};
    if (ScreenRender != kMaxRenderScale)
        r = {flags::Menu_zv.ScreenWidth * percent / 100,
             flags::Menu_zv.ScreenHeight * percent / 100};
    engine().display().resolution = r;
    set_text(ScreenSizeRenders, std::to_string(percent) + "%");
}

// The stored scheme, by the menu's mapping. Any other value changes nothing.
void Menu_zv::read_control_scheme() {
    flags::Menu_zv.Select_Controls = 0;
    flags::Menu_zv.Select_Controls = key::Controls.read(engine().prefs(), 0);
    if (!in_range(flags::Menu_zv.Select_Controls, kControlSchemes - 1)) return;
    show_control_choice(flags::Menu_zv.Select_Controls);
    if (auto* package = engine().find_system<VehiclePackage>())
        package->set_mobile_scheme(
            kMenuSchemes[static_cast<std::size_t>(flags::Menu_zv.Select_Controls)]);
}

void Menu_zv::show_control_choice(int scheme) {
    if (!in_range(scheme, kControlSchemes - 1)) return;
    for (std::size_t i = 0; i < ControlImage.size() && i < kControlSchemes; ++i)
        if (UiImage* image = ControlImage[i])
            image->tint = Color(1.0f, 1.0f, 1.0f,
                                static_cast<int>(i) == scheme ? kChosenOpacity : kOtherOpacity);
}

// --- graphics arrows
// --------------------------------------------------------------------------------

void Menu_zv::QualityAllSettings(int Cper2) {
    PlaySound_click_button();
    flags::Menu_zv.QUALITY = step_clamped(flags::Menu_zv.QUALITY, Cper2, 0, kMaxQuality);
    engine().display().quality_level = flags::Menu_zv.QUALITY;
    store(key::QUALITYSET, flags::Menu_zv.QUALITY);
}

// Its argument 1 lowers the value, the reverse of the quality preset. It acts on the engine until
// the next start of the menu or of a level sets the level from "QUALITYSET" again.
void Menu_zv::QualityGraphics(int num) {
    PlaySound_click_button();
    flags::Menu_zv.Quality_graphics =
        step_clamped(flags::Menu_zv.Quality_graphics, num, 0, kMaxQuality, Raise::WithZero);
    engine().display().quality_level = flags::Menu_zv.Quality_graphics;
    store(key::Quality_graphicsss, flags::Menu_zv.Quality_graphics);
}

void Menu_zv::ChangeViewDistance(int Numer) {
    PlaySound_click_button();
    View_Distance = step_clamped(View_Distance, Numer, 0, kMaxViewDistance);
    engine().display().lod_bias = lod_bias_for_arrow(View_Distance);
    store(key::ViewDistance, View_Distance);
}

// A press beyond an end changes neither the resolution nor its label, and stores the end again.
void Menu_zv::ChangeResolutionPlus() {
    PlaySound_click_button();
    const int before = ScreenRender;
    ScreenRender = step_clamped(ScreenRender, 1, 0, kMaxRenderScale);
    if (ScreenRender != before) apply_render_scale();
    store(key::ScreenResolution, ScreenRender);
}

void Menu_zv::ChangeResolutionMinus() {
    PlaySound_click_button();
    const int before = ScreenRender;
    ScreenRender = step_clamped(ScreenRender, 0, 0, kMaxRenderScale);
    if (ScreenRender != before) apply_render_scale();
    store(key::ScreenResolution, ScreenRender);
}

void Menu_zv::PlusTextureSize(int Cper) {
    PlaySound_click_button();
    flags::Menu_zv.QUALITY_TextureSize =
        step_clamped(flags::Menu_zv.QUALITY_TextureSize, Cper, 0, kMaxTextureSize);
    engine().display().mip_limit = flags::Menu_zv.QUALITY_TextureSize;
    store(key::QUALITY_TextureSize, flags::Menu_zv.QUALITY_TextureSize);
}

void Menu_zv::ANISOTROPIC_TEXTURE(int Cper2) {
    PlaySound_click_button();
    QualityTexture = step_clamped(QualityTexture, Cper2, 0, kMaxAnisotropic);
    engine().display().anisotropic = QualityTexture;
    store(key::QualityTextures, QualityTexture);
}

void Menu_zv::V_SYNCS(int Cper2) {
    PlaySound_click_button();
    V_SYNC = step_clamped(V_SYNC, Cper2, 0, kMaxVsync);
    engine().display().vsync = V_SYNC;
    store(key::V_SYNCS, V_SYNC);
}

// Only the label changes at once; the frame rate follows at the next menu start or level load.
void Menu_zv::FPS_CHANGE(int num) {
    PlaySound_click_button();
    flags::Menu_zv.TARGET_FPS = step_wrapped(flags::Menu_zv.TARGET_FPS, num);
    set_text(Text_current_FPS, flags::Menu_zv.TARGET_FPS == 0 ? "30" : "60");
    store(key::TARGET_FPS, flags::Menu_zv.TARGET_FPS);
}

// The remaining switches act in the levels, which read their keys when they load.
void Menu_zv::SHADOWS_ON_OFF(int num) {
    PlaySound_click_button();
    flags::Menu_zv.LIGHT_SUN_SHADWOS = step_clamped(flags::Menu_zv.LIGHT_SUN_SHADWOS, num, 0, 1);
    store(key::LIGHT_SUN_SHADWOSSS, flags::Menu_zv.LIGHT_SUN_SHADWOS);
}

void Menu_zv::LIGHT_REFLECT(int num) {
    PlaySound_click_button();
    flags::Menu_zv.LIGHT_SUN_REFLECT = step_wrapped(flags::Menu_zv.LIGHT_SUN_REFLECT, num);
    store(key::LIGHT_SUN_REFLECTTT, flags::Menu_zv.LIGHT_SUN_REFLECT);
}

void Menu_zv::GrassOnOff(int num) {
    PlaySound_click_button();
    flags::Menu_zv.GRASS_ON_OFF = step_wrapped(flags::Menu_zv.GRASS_ON_OFF, num);
    store(key::GRASS_ON_OFFS, flags::Menu_zv.GRASS_ON_OFF);
}

void Menu_zv::PostEffectsEnabled(int Cper2) {
    PlaySound_click_button();
    flags::Menu_zv.POST_EFFECTS_ON = step_clamped(flags::Menu_zv.POST_EFFECTS_ON, Cper2, 0, 1);
    store(key::POSTEFFECTS_ON, flags::Menu_zv.POST_EFFECTS_ON);
}

void Menu_zv::PostEffectsBLOOMEnabled(int Cper2) {
    PlaySound_click_button();
    flags::Menu_zv.POST_EFFECTS_BLOOM_ON =
        step_clamped(flags::Menu_zv.POST_EFFECTS_BLOOM_ON, Cper2, 0, 1);
    store(key::POST_EFFECTS_BLOOM_ON, flags::Menu_zv.POST_EFFECTS_BLOOM_ON);
}

void Menu_zv::Melkie_Objects_CHANGE(int Cper2) {
    PlaySound_click_button();
    flags::Menu_zv.MelkieObjGet = step_clamped(flags::Menu_zv.MelkieObjGet, Cper2, 0, 1);
    store(key::MelkieObjMap, flags::Menu_zv.MelkieObjGet);
}

void Menu_zv::ResetTimeCamPositions(int Cper2) {
    PlaySound_click_button();
    flags::Menu_zv.ResetTimeCamPos =
        step_clamped(flags::Menu_zv.ResetTimeCamPos, Cper2, 0, kMaxCameraReturn);
    store(key::ResetTimeCamPos, flags::Menu_zv.ResetTimeCamPos);
}

// --- game and controls
// --------------------------------------------------------------------------------

// No click, and the scheme itself is set when the menu or a level next starts.
void Menu_zv::ChangeControl(int Numer) {
    flags::Menu_zv.Select_Controls = Numer;
    show_control_choice(Numer);
    store(key::Controls, flags::Menu_zv.Select_Controls);
}

void Menu_zv::GEAR_CHANGE(int num) {
    PlaySound_click_button();
    flags::Menu_zv.GEARS_ONOFF = step_wrapped(flags::Menu_zv.GEARS_ONOFF, num, /*adds_with=*/1);
    store(key::GEARS_ONOFF, flags::Menu_zv.GEARS_ONOFF);
}

void Menu_zv::ZERKALA_BOKOVOE(int num) {
    PlaySound_click_button();
    flags::Menu_zv.MirrorBokovoeZerkalo =
        step_wrapped(flags::Menu_zv.MirrorBokovoeZerkalo, num, /*adds_with=*/0);
    store(key::MirrorBokovoeZerkalo, flags::Menu_zv.MirrorBokovoeZerkalo);
}

}  // namespace zv
