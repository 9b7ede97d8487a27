/*
 * Compiles and links shader programs, fills streamed buffers and sets up vertex attributes. Link
 * runs both bodies through Compile and returns 0 with the log in error on failure, leaving no
 * shader or program behind. The buffer and attribute helpers work through GL's current bindings,
 * so the order of calls matters.
 */
#include "platform/render/GlHelpers.h"

#include <algorithm>

namespace GlHelpers {

namespace {

GLuint Compile(GLenum type, const char* body, bool es, const char* defines, std::string& error) {
    const char* version = es ? "#version 300 es\n" : "#version 330 core\n";
    // Every shader runs at full float precision (ES needs it said; desktop GLSL ignores it).
    const char* precision = "precision highp float;\n";
    // GLSL wants the version line before everything else, and the defines must precede the body
    // that uses them.
    const char* sources[4] = {version, precision, defines, body};
    GLuint s = glCreateShader(type);
    glShaderSource(s, 4, sources, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GLuint Link(const char* vs, const char* fs, bool es, std::string& error, const char* defines) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs, es, defines, error);
    if (!v) return 0;
    GLuint f = Compile(GL_FRAGMENT_SHADER, fs, es, defines, error);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them once the program goes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof(log), nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

void Upload(GLuint buffer, GLenum target, const void* data, size_t bytes, size_t& capacity) {
    glBindBuffer(target, buffer);
    if (bytes > capacity) {
        // Doubling keeps reallocations rare: with a capacity of 64, a request for 100 allocates
        // 128 and one for 200 allocates 200. The new storage replaces the old contents.
        capacity = std::max(bytes, capacity * 2);
        glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

void FloatAttribute(GLuint index, GLint size, GLsizei stride, size_t offset, GLuint divisor) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    if (divisor != 0) glVertexAttribDivisor(index, divisor);
}

// Leaves the vertex array and instanceVbo bound, so the caller's next FloatAttribute calls read
// from the instances. Attribute 0 keeps quadVbo, because the buffer is recorded when its pointer
// is set.
void BindQuadArray(GLuint vao, GLuint quadVbo, GLuint instanceVbo) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
    FloatAttribute(0, 2, 2 * sizeof(float), 0);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
}

}  // namespace GlHelpers
