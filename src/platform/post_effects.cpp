/*
 * Registers the two switches and the seven grading and bloom parameters under the names scene data
 * uses; grading_active() and bloom_active() read the switches afresh at each call, so changing one
 * needs no further step.
 */
#include "platform/post_effects.h"

#include "engine/reflection.h"

namespace zv {

void PostEffects::bind(TypeRegistry& registry) {
    registry.add<PostEffects>("PostEffects")
        .field("color_grading", &PostEffects::color_grading)
        .field("bloom", &PostEffects::bloom)
        .field("grading_exposure", &PostEffects::grading_exposure)
        .field("grading_contrast", &PostEffects::grading_contrast)
        .field("grading_saturation", &PostEffects::grading_saturation)
        .field("grading_tint", &PostEffects::grading_tint)
        .field("bloom_threshold", &PostEffects::bloom_threshold)
        .field("bloom_intensity", &PostEffects::bloom_intensity)
        .field("bloom_radius", &PostEffects::bloom_radius);
}

}  // namespace zv
