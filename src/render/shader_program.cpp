/*
 * Compiles a vertex and a fragment stage, links them and owns the resulting GL program name, where
 * 0 means none. build works on local names and stores the program only after a successful link,
 * deleting what it created when a step fails. The GL context must be current for build, and also
 * when an object that holds a program is destroyed or assigned to.
 */
#include "render/shader_program.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/log.h"

namespace zv {

namespace {

std::string info_log(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null and is 0 when there is no log; at least one
    // zero byte keeps text a valid empty string then.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string s(text.data());
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// On success the caller owns the shader and error is untouched; on failure the result is 0 and
// error holds the driver's message.
GLuint compile(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = info_log(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() { release(); }

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : program_(std::exchange(other.program_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    // Without this test a self-move would delete the program it is meant to keep.
    if (this != &other) {
        release();
        program_ = std::exchange(other.program_, 0);
    }
    return *this;
}

void ShaderProgram::release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
}

std::string ShaderProgram::header(bool gles) {
    if (gles)
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision highp sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    return "#version 330 core\n";
}

bool ShaderProgram::build(std::string_view name, std::string_view vertex, std::string_view fragment,
                          bool gles, Log& log, std::string_view defines) {
    // The old program goes first, so a failed rebuild leaves the object invalid rather than still
    // drawing with the previous shader.
    release();
    std::string prefix = header(gles) + std::string(defines);
    std::string error;
    GLuint vs = compile(GL_VERTEX_SHADER, prefix + std::string(vertex), error);
    if (!vs) {
        log.write("render: shader " + std::string(name) + " (vertex) does not compile: " + error);
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, prefix + std::string(fragment), error);
    if (!fs) {
        glDeleteShader(vs);
        log.write("render: shader " + std::string(name) + " (fragment) does not compile: " + error);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here and vanish with the program, so the link failure path
    // below need not delete them.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        log.write("render: shader " + std::string(name) +
                  " does not link: " + info_log(program, true));
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

}  // namespace zv
