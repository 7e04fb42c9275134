/*
 * Builds a fresh engine and a small radio level for each test, in two stages. SetUp makes the
 * engine, clips, bar template and the `radio` JSON; `enter` then puts that JSON into the scene
 * data, loads the level and runs two frames. Changes to `radio`, clips or stored preferences that
 * the level should start with must therefore come between the two. The lookup helpers work on the
 * loaded scene, so they belong after `enter`.
 */
#pragma once

// A fresh run of the app with a tiny level: a camera named "Camera", an interface with the radio's
// panel, button, slider, play/pause picture, name label and equaliser anchor, and the radio's
// object with its audio player, RadioManager, MusicVisulisation and ParentRadioCamera. Tracks are
// clips of known lengths (headless, so nothing is decoded); a test may give the radio its own
// lists or start values before the level loads.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio_model.h"
#include "engine/audio_source.h"
#include "engine/engine.h"
#include "engine/scene_manager.h"
#include "engine/template_library.h"
#include "radio/radio_manager.h"
#include "radio/radio_types.h"
#include "state/cross_scene_flags.h"

namespace zv::testing {

class RadioLevel : public ::testing::Test {
  protected:
    static constexpr const char* kScene = "RadioLevel";

    void SetUp() override {
        // The flags live outside the engine, so a value set by one test would otherwise still hold
        // in the next.
        reset_cross_scene_flags();
        engine = std::make_unique<Engine>(EngineConfig{}, nullptr);
        register_radio_types(*engine);
        engine->log().set_sink([this](std::string_view line) { log.emplace_back(line); });
        // Ten seconds outlast several looks of the radio: at 60 frames a second a clip runs 600
        // frames, and the radio looks every 100.
        AudioClipLibrary& clips = engine->system<AudioModel>().clips();
        for (const char* name :
             {"House1", "House2", "House3", "Rock1", "Rock2", "Breaks1", "Alt1", "Amb1"})
            clips.add(name, 10.0);
        // The name has to match `barTemplate` in the scene data.
        engine->templates().add("TestBar",
                                nlohmann::json::parse(R"({"name": "Bar", "tag": "VisualR",
            "components": [{"type": "UiRect", "size": [20, 10], "pivot": [0.5, 0]}, {"type": "UiImage"}]})"));
        // The object paths here must match the tree in `scene_data`. RadioStancia and Play_radio
        // are left out, so the component's own defaults hold unless a test adds them.
        radio = nlohmann::json::parse(R"({
            "type": "RadioManager",
            "songsPopsa": ["House1", "House2", "House3"], "songsRock": ["Rock1", "Rock2"],
            "songsHiHop": ["Breaks1"], "songsAlternativa": ["Alt1"], "songsAmbient": ["Amb1"],
            "RadioOnOFF": 0,
            "SliderVolumes": "Canvas/Panel/Volume", "ButtonOpenRadio": "Canvas/OpenButton",
            "RadioShow": "Canvas/Panel", "ButtonPlay": "Canvas/Panel/Play",
            "ButtonPlayStop": ["ui_play", "ui_pause"], "TextNameRadioStance": "Canvas/Panel/Name"})");
    }
    void TearDown() override {
        // The engine goes first because its log sink writes into `log`, a member declared after it
        // and so destroyed before it.
        engine.reset();
        reset_cross_scene_flags();
    }

    nlohmann::json scene_data() const {
        nlohmann::json data = nlohmann::json::parse(R"({"objects": [
            {"name": "Rig", "position": [10, 2, 5], "children": [
                {"name": "Camera", "position": [0, 1, 0], "components": [{"type": "Camera"}]}]},
            {"name": "Canvas", "components": [{"type": "UiCanvas"}], "children": [
                {"name": "OpenButton", "components": [{"type": "UiRect"}, {"type": "UiImage"},
                    {"type": "UiButton", "on_click": [{"target": "Radio", "component": "RadioManager", "op": "OPEN_RADIO"}]}]},
                {"name": "Panel", "components": [{"type": "UiRect"}], "children": [
                    {"name": "Name", "components": [{"type": "UiRect"}, {"type": "UiLabel", "text": "RADIO"}]},
                    {"name": "Play", "components": [{"type": "UiRect"}, {"type": "UiImage", "pictures": ["ui_play", "ui_pause"]},
                        {"type": "UiButton", "on_click": [{"target": "Radio", "component": "RadioManager", "op": "PLAY_ONOFF_RADIO"}]}]},
                    {"name": "Volume", "components": [{"type": "UiRect"}, {"type": "UiSlider", "value": 1,
                        "on_value_changed": [{"target": "Radio", "component": "RadioManager", "op": "VOLUME_RADIO_ENT"}]}]},
                    {"name": "Anchor", "components": [{"type": "UiRect", "size": [0, 0], "pivot": [0, 0]}]}]}]},
            {"name": "Radio", "position": [1, 0, 0], "components": [
                {"type": "AudioSource", "play_on_awake": false},
                {"type": "MusicVisulisation", "RadioPiv": "Canvas/Panel/Anchor", "barTemplate": "TestBar"},
                {"type": "ParentRadioCamera"}]}
        ]})");
        // Index 2 is the "Radio" object, so a new top-level object must go after it. The manager
        // lands between AudioSource and MusicVisulisation.
        data["objects"][2]["components"].insert(data["objects"][2]["components"].begin() + 1,
                                                radio);
        return data;
    }

    // Loads the level and runs its first frame (its components start).
    void enter() {
        engine->scenes().set_build_list({kScene});
        engine->scenes().add_scene(kScene, scene_data());
        // A failed ASSERT leaves only `enter`; the calling test carries on.
        ASSERT_TRUE(engine->scenes().load(kScene));
        engine->frame();
        ASSERT_EQ(engine->scene().name(), kScene) << engine->scenes().last_error();
        engine->frame();
    }
    // Runs frames until the frame counter is a multiple of `period` (at least one frame).
    void run_to_multiple_of(int period) {
        // The frame runs before the test, so from frame 200 a period of 100 stops at 300, not at
        // 200. The period must not be zero.
        do engine->frame();
        while (engine->time().frame % static_cast<std::uint64_t>(period) != 0);
    }
    void run_to_next_check() { run_to_multiple_of(RadioManager::kCheckPeriod); }

    // Must find hidden objects too: tests look up "Panel" while it is closed.
    Object* find(const std::string& name) const { return engine->scene().find(name, true); }
    RadioManager& manager() const { return *find("Radio")->get_component<RadioManager>(); }
    AudioSource& player() const { return *find("Radio")->get_component<AudioSource>(); }
    // Counts lines, not occurrences: a line holding the text twice counts once.
    int log_lines_with(const std::string& text) const {
        int n = 0;
        for (const std::string& l : log)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }

    std::unique_ptr<Engine> engine;
    nlohmann::json radio;
    // SetUp does not empty this, so a test that calls TearDown and SetUp itself keeps the earlier
    // lines.
    std::vector<std::string> log;
};

}  // namespace zv::testing
