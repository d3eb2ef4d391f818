#pragma once
#include <epoxy/gl.h>

namespace platform {

// The batch program: pre-transformed vertices placed with Direct3D 9's pixel
// centres, texture times diffuse. Uniforms "targetSize" and "image".
GLuint CreateBatchProgram();
// The batch program for draws without a texture: diffuse alone. Uniform
// "targetSize".
GLuint CreateFillProgram();
// The present pass: every pixel of "frame" through the 256-entry "ramp",
// texel for texel, source row rowMap.x + rowMap.y * row (draw three vertices,
// no buffers).
GLuint CreatePresentProgram();

} // namespace platform
