#pragma once
// Small OpenGL helpers of the renderer: shader programs from their bodies, streamed buffers that
// grow as needed, and float vertex attributes.
#include <cstddef>
#include <string>

#include "platform/render/Gl.h"

namespace GlHelpers {

// A program from a vertex and a fragment shader body (the version line, then `defines` when given,
// are put in front); 0 with the compiler's or linker's log in error when it fails.
GLuint Link(const char* vs, const char* fs, bool es, std::string& error, const char* defines = "");
// Writes bytes to the start of a streamed buffer, growing it (to at least twice) when too small.
void Upload(GLuint buffer, GLenum target, const void* data, size_t bytes, size_t& capacity);
// Enables one float vertex attribute read from the bound array buffer at a byte offset; a divisor
// of 1 steps it once per instance instead of once per vertex.
void FloatAttribute(GLuint index, GLint size, GLsizei stride, size_t offset, GLuint divisor = 0);
// A vertex array over the shared unit quad (attribute 0) whose instances come from instanceVbo.
void BindQuadArray(GLuint vao, GLuint quadVbo, GLuint instanceVbo);

}  // namespace GlHelpers
