#include "app/audio_output.h"

namespace zv {

// This build has no sound backend; see audio_output.h.
void install_audio_output(Engine&, const AppOptions&) {}

}  // namespace zv
