#include "radio/music_visulisation.h"

#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/template_library.h"
#include "engine/ui_model.h"
#include "engine/ui_rect.h"

namespace zv {

void MusicVisulisation::start() {
    MusicTrack = object().get_component<AudioSource>();
    make_bars();
    // Every bar of the scene, hidden ones included: the row sits on the radio panel, which is
    // closed when the level starts.
    cubes.clear();
    for (const auto& o : engine().scene().objects())
        if (!o->destroyed() && o->tag() == kBarTag) cubes.emplace_back(o.get());
}

void MusicVisulisation::make_bars() {
    if (!RadioPiv || barTemplate.empty() || numberOfObjects <= 0) return;
    const auto* ui = engine().find_system<UiModel>();
    const Vec2 screen = ui ? ui->screen_size() : UiModel::kDefaultScreen;
    const int width = std::max(1, static_cast<int>(screen.x));
    const int n = numberOfObjects;
    // Screen pixels to the anchor's own units, so the spacing is a share of the screen's width
    // whatever the interface's scale.
    const float pixels_per_unit = std::max(1e-6f, UiRect::frame_of(*RadioPiv, screen).scale.x);
    const auto* anchor_rect = RadioPiv->get_component<UiRect>();
    const Vec2 anchor_point = anchor_rect ? anchor_rect->pivot : Vec2(0.5f);
    // (W / n) / W in whole numbers: 0 for two bars or more, 1 for a lone bar, which is drawn
    // twice as wide.
    const float width_scale = static_cast<float>((width / n) / width) + 0.95f;
    for (int i = 0; i < n; ++i) {
        Object* bar = engine().templates().instantiate(barTemplate, RadioPiv);
        if (!bar) return;  // the template's fault is logged
        auto* rect = bar->get_component<UiRect>();
        if (!rect) continue;
        rect->anchor_min = rect->anchor_max = anchor_point;
        const float offset =
            static_cast<float>(i) * static_cast<float>(width) / 4.5f / static_cast<float>(n);
        rect->anchored_position = Vec2(offset / pixels_per_unit, 0.0f);
        rect->scale = Vec3(width_scale, 1.0f, 1.0f);
    }
}

void MusicVisulisation::late_update() {
    if (auto* audio = engine().find_system<AudioModel>(); audio && MusicTrack)
        audio->spectrum(*MusicTrack, spectrum, SpectrumWindow::Hamming);
    else
        std::fill(spectrum.begin(), spectrum.end(), 0.0f);
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(0, numberOfObjects)), cubes.size());
    for (std::size_t i = 0; i < n && i < spectrum.size(); ++i) {
        Object* bar = cubes[i].get();
        if (!bar) continue;
        if (RadioPiv && bar->parent() != RadioPiv) bar->set_parent(RadioPiv, /*keep_world=*/true);
        if (auto* rect = bar->get_component<UiRect>()) rect->scale.y = spectrum[i] * kHeightPerBand;
    }
}

void MusicVisulisation::bind(TypeRegistry& registry) {
    registry.add<MusicVisulisation>("MusicVisulisation")
        .field("MusicTrack", &MusicVisulisation::MusicTrack)
        .field("RadioPiv", &MusicVisulisation::RadioPiv)
        .field("barTemplate", &MusicVisulisation::barTemplate)
        .field("numberOfObjects", &MusicVisulisation::numberOfObjects)
        .field("cubes", &MusicVisulisation::cubes)
        .field("spectrum", &MusicVisulisation::spectrum);
}

}  // namespace zv
