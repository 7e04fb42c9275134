#include "app/app_setup.h"
#include "app/audio_output.h"
#include "audio/openal_output.h"
#include "engine/engine.h"

namespace zv {

void install_audio_output(Engine& engine, const AppOptions& options) {
    const bool recording = !options.record_path.empty();
    if (options.headless && !options.audio && !recording) return;
    OpenAlOptions audio;
    // Headless frames do not keep to the wall clock, so there the sound is mixed into memory,
    // frame by frame, rather than played; a recording keeps them to it instead.
    audio.loopback = options.headless && !recording;
    audio.record_path = options.record_path;
    // Files are looked for as the engine looks for assets: hand-made first, then generated.
    for (const std::string* root : {&engine.config().asset_dir, &engine.config().generated_dir})
        if (!root->empty()) audio.clip_folders.push_back(*root + "/audio");
    OpenAlOutput::install(engine, std::move(audio));
}

}  // namespace zv
