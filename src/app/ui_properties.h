#pragma once

namespace zv {

class Console;

// Console names for the interface and audio models: @Name.text, .opacity, .picture,
// .interactable, engine.master_volume, engine.audio_paused; and the click and slide commands.
void add_ui_properties();
void add_ui_commands(Console& console);

}  // namespace zv
