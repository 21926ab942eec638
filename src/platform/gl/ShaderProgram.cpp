/*
 * Compiles a vertex and a fragment shader, links them and owns the resulting GL program. build
 * must succeed before use and uniform mean anything, and the GL calls, the destructor's included,
 * need the context to be current.
 */
#include "platform/gl/ShaderProgram.h"

#include "platform/Log.h"
#include "platform/gl/GlHeaders.h"

namespace platform {

namespace {

GLuint compile(const char* name, GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        LOG_ERROR("shader %s (%s): %s", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

bool ShaderProgram::build(const char* name, const char* vertexSource, const char* fragmentSource) {
    GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    // Both stages are compiled before this test, so one build logs the errors of both.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // A shader attached to a program is only marked for deletion here; GL frees it along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        LOG_ERROR("shader %s: link failed: %s", name, log);
        glDeleteProgram(p);
        return false;
    }
    // The old program goes only after the new one has linked, so a failed build leaves the
    // previous program usable.
    if (program_) glDeleteProgram(program_);
    program_ = p;
    return true;
}

void ShaderProgram::use() const {
    glUseProgram(program_);
}

int ShaderProgram::uniform(const char* name) const {
    // Gives -1 for a name that is not an active uniform, which the glUniform calls silently
    // ignore. Locations belong to one linked program, so look them up again after build.
    return glGetUniformLocation(program_, name);
}

}  // namespace platform
