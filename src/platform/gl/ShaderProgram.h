#pragma once

#include <cstdint>

namespace platform {

// A linked GLSL ES 3.00 program. Attribute locations are fixed by layout qualifiers.
class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // False (logged with the compiler's message) when a stage fails.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource);
    void use() const;
    int uniform(const char* name) const;
    uint32_t id() const { return program_; }

private:
    uint32_t program_ = 0;
};

}  // namespace platform
