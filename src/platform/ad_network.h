#pragma once

// The ad network as the game uses it: interstitials only. Initialised once per menu start with the
// application key and the player's consent answer, asked to cache, asked whether one is loaded,
// asked to show it. It lives for the whole run of the app, as an engine system.

#include <string>

#include "engine/engine.h"

namespace zv {

class AdNetwork : public EngineSystem {
  public:
    // Headless runs decide by hand whether an interstitial is ready (the console's `ads loaded` /
    // `ads none`); Natural lets the network's own timing decide.
    enum class Availability { Natural, ForcedLoaded, ForcedNone };

    virtual void initialize(const std::string& app_key, bool consent) = 0;
    virtual bool initialized() const = 0;
    virtual void cache_interstitial() = 0;
    virtual bool is_interstitial_loaded() const = 0;
    // Shows the loaded interstitial; false when none was loaded.
    virtual bool show_interstitial() = 0;
    virtual int shown_count() const = 0;
    virtual void set_availability(Availability a) = 0;

    // The application key this build was made with (the build setting ZORVANT_AD_APP_KEY), set
    // by the app when it installs the network: what the menu passes to initialize(). A secret:
    // never log it, show it or write it to the store.
    const std::string& build_app_key() const { return build_app_key_; }
    void set_build_app_key(std::string key) { build_app_key_ = std::move(key); }

    // The player's language (0 English, 1 Russian), told by the screens that write their texts:
    // a network that draws adverts of its own draws them in it.
    void set_language(int language) { language_ = language; }
    int language() const { return language_; }

  private:
    std::string build_app_key_;
    int language_ = 0;
};

}  // namespace zv
