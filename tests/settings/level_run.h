#pragma once

// One run of the game for the level-side settings tests: the whole app as the executable wires it,
// with its save in a file of a temporary folder (so a second run of the app reads what the first
// saved) and a chosen screen size, driving the first delivery level as the menu's level button
// starts it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/display_settings.h"
#include "engine/engine.h"
#include "engine/ui_rect.h"

namespace zv {

class ManagerHudPositionData;
class MoveHud;

// A folder for one test's save, removed with it.
class SaveDir {
  public:
    SaveDir();
    ~SaveDir();
    std::string file() const { return (dir_ / "prefs.json").string(); }

  private:
    std::filesystem::path dir_;
};

class LevelRun {
  public:
    LevelRun(const SaveDir& save, Resolution screen = {1920, 1080});
    ~LevelRun();

    Engine& engine() { return *engine_; }
    // Into the first delivery level, started as its level button starts it.
    void enter_level();
    // Loads a scene by name and runs until it has started.
    void load(const std::string& scene);
    void frames(int n) { engine_->run_frames(n); }
    void seconds(double s);

    Object& object(const std::string& name);
    bool tap(const std::string& name);
    // A finger put down on the middle of `name`, moved by `by` window pixels and lifted.
    void drag(const std::string& name, Vec2 by);
    void pause_and_open_layout_editor();

    MoveHud& button(int id);
    ManagerHudPositionData& editor();
    // The button's rectangle in window pixels.
    UiScreenRect rect_of(const std::string& name);
    bool on_screen(const std::string& name);

  private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace zv
