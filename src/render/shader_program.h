#pragma once

// A linked GLSL program. Sources are written once for GLSL 3.30 core without a #version line; the
// header is chosen by the context (`#version 300 es` with default precisions on GLES), then the
// program's defines. A program that fails to build logs the driver's message once and stays
// invalid, so its users take their fallback instead of drawing garbage.

#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace zv {

class Log;

class ShaderProgram {
  public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // `defines` is prepended after the header, e.g. "#define SHADOWS\n".
    bool build(std::string_view name, std::string_view vertex, std::string_view fragment, bool gles,
               Log& log, std::string_view defines = {});
    bool valid() const { return program_ != 0; }
    void use() const { glUseProgram(program_); }
    GLint location(const char* uniform) const {
        return program_ ? glGetUniformLocation(program_, uniform) : -1;
    }
    GLuint id() const { return program_; }

    // The version header for a context.
    static std::string header(bool gles);

  private:
    void release();
    GLuint program_ = 0;
};

}  // namespace zv
