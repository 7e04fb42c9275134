/*
 * Applies small changes to the menu's labels, pictures and objects, leaving a null target alone,
 * and stores the privacy answer together with the panel change that shows it.
 */
#include "menu/menu_ui.h"

#include "engine/object.h"
#include "engine/preference_store.h"
#include "engine/ui_image.h"
#include "engine/ui_label.h"
#include "state/key_catalogue.h"

namespace zv {

void set_shown(Object* object, bool shown) {
    if (object) object->set_active(shown);
}

void set_text(UiLabel* label, std::string_view text) {
    if (label) label->text = std::string(text);
}

void write_texts(const std::vector<Ref<UiLabel>>& labels,
                 const std::vector<std::optional<std::string_view>>& texts) {
    for (std::size_t slot = 0; slot < labels.size() && slot < texts.size(); ++slot)
        if (texts[slot]) set_text(labels[slot], *texts[slot]);
}

void show_sprite(UiImage* image, const std::vector<std::string>& sprites, int index) {
    if (!image || index < 0) return;
    if (sprites.empty()) {
        if (index < static_cast<int>(image->pictures.size())) image->picture = index;
        return;
    }
    if (index >= static_cast<int>(sprites.size())) return;
    // The list is copied only when it differs, so repeated calls just move the index. It goes in
    // before the index because the index counts within it.
    if (image->pictures != sprites) image->pictures = sprites;
    image->picture = index;
}

void record_consent(PreferenceStore& prefs, int consent, Object* question, Object* yes_text,
                    Object* no_text) {
    key::GDPR_SDK.write(prefs, consent);
    set_shown(question, false);
    // A consent other than 1 or 0 would be stored as given and leave both answer texts hidden.
    set_shown(yes_text, consent == 1);
    set_shown(no_text, consent == 0);
    key::Show_menu_gdpr.write(prefs, 0);
    prefs.save();
}

}  // namespace zv
