#pragma once

namespace zv {

class Console;

// Console names for sound and the development plot:
//   record mark | level | expect silent | expect sound | expect quieter DB
//                       what a run started with --record FILE has written into FILE
//   debuglines on|off   shows the debug line plot (the radio's spectrum) over the game's picture
//   .scale              an object's scale (an interface element's, such as an equaliser bar)
//   .playing            whether the object's sound plays (not paused, stopped or at its end)
//   engine.debug_lines  the number of debug lines of the last frame
//   engine.recording    the file the mix is recorded into ("" when none)
void add_sound_properties();
void add_sound_console(Console& console);

}  // namespace zv
