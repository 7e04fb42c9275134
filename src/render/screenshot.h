#pragma once

// The window's picture as a PNG: the default framebuffer's back buffer read after a frame is drawn
// and before it is shown, turned right way up (OpenGL's rows start at the bottom).

#include <string>

namespace zv {

class Log;

// False (and a log line naming the file) when the file cannot be written.
bool save_screenshot(const std::string& path, int width, int height, Log& log);

}  // namespace zv
