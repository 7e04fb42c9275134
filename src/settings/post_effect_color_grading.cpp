#include "settings/post_effect_color_grading.h"

#include "engine/engine.h"
#include "engine/reflection.h"
#include "platform/post_effects.h"
#include "state/key_catalogue.h"
#include "state/scene_object_names.h"

namespace zv {

namespace {
void apply_switch(int value, bool& effect_on) {
    if (value == kSwitchOn) effect_on = true;
    if (value == kSwitchOff) effect_on = false;
}
}  // namespace

void PostEffectColorGrading::start() {
    PreferenceStore& prefs = engine().prefs();
    auto* own = object().get_component_in_children<PostEffects>();
    // In a level the game camera is made by the level set-up when the scene loads, so scene data
    // cannot point at it; by the time the scene starts it is there under its known name.
    if (!own)
        if (Object* camera = engine().scene().find(object_name::MainCameraGame, true))
            own = camera->get_component_in_children<PostEffects>();

    POST_EFFECTS_ON1 = key::POSTEFFECTS_ON.read(prefs, POST_EFFECTS_ON1);
    if (PostEffects* grading = scriptPostColorGrading ? scriptPostColorGrading.get() : own)
        apply_switch(POST_EFFECTS_ON1, grading->color_grading);

    POST_EFFECTS_BLOOM_ON1 = key::POST_EFFECTS_BLOOM_ON.read(prefs, POST_EFFECTS_BLOOM_ON1);
    if (PostEffects* bloom = scriptPostFastBloom ? scriptPostFastBloom.get() : own)
        apply_switch(POST_EFFECTS_BLOOM_ON1, bloom->bloom);
}

void PostEffectColorGrading::bind(TypeRegistry& registry) {
    registry.add<PostEffectColorGrading>("PostEffectColorGrading")
        .field("scriptPostColorGrading", &PostEffectColorGrading::scriptPostColorGrading)
        .field("POST_EFFECTS_ON1", &PostEffectColorGrading::POST_EFFECTS_ON1)
        .field("scriptPostFastBloom", &PostEffectColorGrading::scriptPostFastBloom)
        .field("POST_EFFECTS_BLOOM_ON1", &PostEffectColorGrading::POST_EFFECTS_BLOOM_ON1);
}

}  // namespace zv
