#pragma once
#include <epoxy/gl.h>

namespace platform {

class GlProgramCache;

// Compiles and links the two sources; 0 when either fails. retrievable asks
// the driver to keep the program's binary for glGetProgramBinary.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, bool retrievable);

// The batch program: pre-transformed vertices placed with Direct3D 9's pixel
// centres, texture times diffuse. Uniforms "targetSize" and "image".
GLuint CreateBatchProgram(GlProgramCache* cache);
// The batch program for draws without a texture: diffuse alone. Uniform
// "targetSize".
GLuint CreateFillProgram(GlProgramCache* cache);
// The present pass: every pixel of "frame" through the 256-entry "ramp",
// texel for texel, source row rowMap.x + rowMap.y * row (draw three vertices,
// no buffers).
GLuint CreatePresentProgram(GlProgramCache* cache);

} // namespace platform
