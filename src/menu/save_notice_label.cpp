/*
 * Collects the store's notices in one list and keeps them on screen until their time runs out.
 * Both start() and update() go through take_new(), which moves waiting notices into shown_ and
 * restarts the clock. An empty shown_ means nothing is up, so Close() ends the counting by
 * clearing it.
 */
#include "menu/save_notice_label.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "engine/ui_label.h"
#include "menu/save_notice_texts.h"
#include "state/cross_scene_flags.h"

namespace zv {

void SaveNoticeLabel::start() {
    // Hidden first, since take_new() may show it again straight away.
    if (Notice) Notice->set_active(false);
    take_new();
}

void SaveNoticeLabel::update() {
    take_new();
    if (shown_.empty()) return;
    // A language switch rewrites the text but does not restart the clock.
    if (language_ != flags::Menu_zv.Perevod_numers) show();
    shown_for_ += engine().time().frame_time;
    if (shown_for_ >= ShowSeconds) Close();
}

void SaveNoticeLabel::Close() {
    shown_.clear();
    if (Notice) Notice->set_active(false);
}

void SaveNoticeLabel::take_new() {
    PreferenceStore& prefs = engine().prefs();
    if (!prefs.has_notices()) return;
    for (StoreNotice& notice : prefs.take_notices()) shown_.push_back(std::move(notice));
    // A new notice renews the time of those already up: one arriving after 10 of 12 seconds keeps
    // the whole list for 12 more.
    shown_for_ = 0.0;
    show();
}

void SaveNoticeLabel::show() {
    language_ = flags::Menu_zv.Perevod_numers;
    std::string text;
    for (const StoreNotice& notice : shown_) {
        if (!text.empty()) text += "\n";
        text += save_notice_text(notice, language_);
    }
    if (Label) Label->text = text;
    if (Notice) Notice->set_active(true);
}

void SaveNoticeLabel::bind(TypeRegistry& registry) {
    using T = SaveNoticeLabel;
    registry.add<T>("SaveNoticeLabel")
        .field("Notice", &T::Notice)
        .field("Label", &T::Label)
        .field("ShowSeconds", &T::ShowSeconds)
        .op("Close", &T::Close);
}

}  // namespace zv
