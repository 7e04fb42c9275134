#pragma once

// The game's sound output, chosen when the app is built: OpenAL where the backends are built, none
// otherwise (the audio model then runs alone, as it does headless).

namespace zv {

class Engine;
struct AppOptions;

// Windowed, the system's sound device; headless with --audio, the loopback device, mixed in step
// with the frames; with --record, OpenAL Soft's wave writer into that file, windowed or headless.
// Nothing otherwise.
void install_audio_output(Engine& engine, const AppOptions& options);

}  // namespace zv
