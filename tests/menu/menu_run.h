#pragma once

// A run of the app as a player has it, for the menu tests: the real start-up and menu scenes from
// the build, the saved game in a file that outlives the run (one temporary folder per test), and an
// ad network that remembers what it was told. Ending a run without save() is the app being killed;
// a new MenuRun on the same folder is the next start of the app, with every class-level flag back
// at its start-of-run value.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "engine/display_settings.h"
#include "engine/engine.h"
#include "platform/ad_network.h"

namespace zv {

class Menu_zv;
class Object;
class UiLabel;

class FakeAdNetwork final : public AdNetwork {
  public:
    void initialize(const std::string& app_key, bool consent) override {
        ++initialize_calls;
        last_key = app_key;
        last_consent = consent;
    }
    bool initialized() const override { return initialize_calls > 0; }
    void cache_interstitial() override { ++cache_calls; }
    bool is_interstitial_loaded() const override { return loaded; }
    bool show_interstitial() override {
        if (!loaded) return false;
        ++shown;
        return true;
    }
    int shown_count() const override { return shown; }
    void set_availability(Availability a) override { loaded = a == Availability::ForcedLoaded; }

    int initialize_calls = 0;
    std::string last_key;
    bool last_consent = false;
    int cache_calls = 0;
    bool loaded = false;
    int shown = 0;
};

// A folder of its own for one test's saved game, removed afterwards.
class SaveFolder {
  public:
    SaveFolder();
    ~SaveFolder();
    std::filesystem::path file() const { return dir_ / "prefs.json"; }
    // What the file holds now: the saved game as the next run would find it.
    std::map<std::string, std::variant<int, float>> on_disk() const;

  private:
    std::filesystem::path dir_;
};

class MenuRun {
  public:
    static constexpr const char* kAppKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

    explicit MenuRun(const SaveFolder& save, Resolution native = {1920, 1080});
    ~MenuRun();

    Engine& engine() { return *engine_; }
    FakeAdNetwork& ads() { return *ads_; }
    PreferenceStore& prefs() { return engine_->prefs(); }

    // Loads a scene by name and runs frames until its components have started.
    void load(std::string_view scene);
    // The start-up scene, then (when it goes straight on) the menu.
    void start_app();
    void frames(int n) { engine_->run_frames(n); }
    void seconds(double s);
    // Taps a button as a player would; false when it could not be tapped.
    bool click(std::string_view name);
    // Taps and lets the panel change run to its end.
    void tap_through(std::string_view name);

    Object& object(std::string_view name);
    bool visible(std::string_view name);
    std::string text(std::string_view name);
    Menu_zv& menu();
    std::string scene() { return engine_->scene().name(); }
    // Clicks heard since the last call (one-shots of the click clip at a point).
    int clicks_heard();
    // From a fresh install to the main menu, answering the consent question with YES.
    void first_run_to_menu();

  private:
    std::unique_ptr<Engine> engine_;
    FakeAdNetwork* ads_ = nullptr;
    std::size_t voices_seen_ = 0;
};

}  // namespace zv
