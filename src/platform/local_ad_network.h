#pragma once

// Our own ad network, with no backend and no network traffic: the interstitial it "loads" is a
// full-screen card of our own, opaque, in the player's language (AdNetwork::language), that
// advertises what the game has: its delivery seasons, its parking levels, free ride and the
// mountain. It behaves the way the game
// expects of a real network, so every advert path of the game runs the same here:
//   - initialize() checks the application key (48 lower-case hexadecimal characters). A bad key
//     turns adverts off for good, with one log line that never shows the key;
//   - an interstitial is ready kLoadSeconds of real time after a cache request (real time, so a
//     paused game still gets its advert), and the network caches the next one after each show;
//   - show() puts the card (AdCard) over everything in the current scene; it takes every tap
//     until the player closes it, which the close button allows after kClosableAfterSeconds of
//     real time. A scene load does not dismiss it: the card comes back in the next scene.
// Headless runs override readiness with set_availability (the console's `ads loaded` / `ads none`).

#include <string>
#include <string_view>

#include "platform/ad_network.h"

namespace zv {

class LocalAdNetwork final : public AdNetwork {
  public:
    static constexpr double kLoadSeconds = 2.0;
    static constexpr double kClosableAfterSeconds = 3.0;
    static constexpr std::size_t kAppKeyLength = 48;
    // Above every interface of the game.
    static constexpr int kCardSortOrder = 30000;
    static constexpr const char* kCardName = "AdInterstitialCard";
    static constexpr const char* kCloseButtonName = "AdCloseButton";

    explicit LocalAdNetwork(Engine& engine) : engine_(engine) {}

    static bool valid_app_key(std::string_view key);

    void initialize(const std::string& app_key, bool consent) override;
    bool initialized() const override { return initialized_; }
    void cache_interstitial() override;
    bool is_interstitial_loaded() const override;
    bool show_interstitial() override;
    int shown_count() const override { return shown_; }
    void set_availability(Availability a) override { availability_ = a; }

    // The player's answer to the privacy question, as last passed to initialize(). Our card is
    // the same either way: it knows nothing about the player.
    bool consent() const { return consent_; }
    bool showing() const { return showing_; }
    double seconds_until_closable() const;
    // The card's close button; does nothing before the card may be closed.
    void close_interstitial();

    void begin_frame(Engine& engine) override;

  private:
    Object* build_card();
    double now() const { return engine_.time().real_time; }

    Engine& engine_;
    bool initialized_ = false;
    bool key_rejected_ = false;
    bool rejection_logged_ = false;
    bool consent_ = false;
    bool requested_ = false;  // a cache request is under way or done and not yet shown
    double ready_at_ = 0.0;   // real time it is ready
    bool showing_ = false;
    double shown_at_ = 0.0;
    int shown_ = 0;
    Availability availability_ = Availability::Natural;
    ObjectHandle card_;
};

}  // namespace zv
