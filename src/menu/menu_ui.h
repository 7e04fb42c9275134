#pragma once

// Small interface steps the menu components share. Every one of them skips an unset reference, so
// a screen that leaves a label or picture out simply does not show it.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace zv {

class Object;
class UiImage;
class UiLabel;

void set_shown(Object* object, bool shown);
void set_text(UiLabel* label, std::string_view text);

class PreferenceStore;
// The player answered the privacy question (1 yes, 0 no), in either scene: the answer and "do not
// ask again" are written and saved at once, since a privacy choice must survive the app being
// closed by the system; the panel swaps the question for the answer's text.
void record_consent(PreferenceStore& prefs, int consent, Object* question, Object* yes_text,
                    Object* no_text);
// Labels by slot: a slot with a text is written, a slot without one (or without a label) is left.
void write_texts(const std::vector<Ref<UiLabel>>& labels,
                 const std::vector<std::optional<std::string_view>>& texts);
// Shows entry `index` of `sprites` on `image`. The image takes the scene's list of pictures, so its
// picture index then names the same entry. Without a list the index is taken on the image's own
// pictures; an index outside the list changes nothing.
void show_sprite(UiImage* image, const std::vector<std::string>& sprites, int index);

}  // namespace zv
