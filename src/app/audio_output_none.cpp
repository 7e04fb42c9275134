#include "app/app_setup.h"
#include "app/audio_output.h"
#include "engine/engine.h"

namespace zv {

// This build has no sound backend; see audio_output.h.
void install_audio_output(Engine& engine, const AppOptions& options) {
    if (!options.record_path.empty())
        engine.log().write("this build has no sound output, so " + options.record_path +
                           " is not recorded: the game runs silent");
}

}  // namespace zv
