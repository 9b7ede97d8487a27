#pragma once
// The one place that includes OpenGL: GLES 3.0 (WebGL 2) in the browser, libepoxy elsewhere.
// The shaders are written for both.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
namespace Gl {
inline bool IsDesktop() { return false; }
// Major * 10 + minor.
inline int Version() { return 30; }
}  // namespace Gl
#else
#include <epoxy/gl.h>
namespace Gl {
inline bool IsDesktop() { return epoxy_is_desktop_gl(); }
inline int Version() { return epoxy_gl_version(); }
}  // namespace Gl
#endif
