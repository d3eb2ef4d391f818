/*
 * Holds the GLSL sources of the batch, fill and present programs and builds linked programs from
 * pairs of sources. The three Create functions only choose a pair and hand it to the cache's Link;
 * LinkProgram does the GL work itself, through Compile. Both report failure as program or shader
 * name 0, which GL never gives to a real object. Batch and fill share one vertex shader, so a
 * vertex lands on the same pixels with either.
 */
#include "platform/linux/GlPrograms.h"
#include "platform/linux/GlProgramCache.h"

namespace platform {

namespace {

// ndc = (x + 0.5) * 2 / size - 1 in both axes: the vertices keep the -0.5 of
// Direct3D's integer pixel centres, and row 0 of every target is the top row.
const char* const BatchVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec4 color;
layout(location = 2) in vec2 texcoord;
uniform vec2 targetSize;
out vec4 vertexColor;
out vec2 vertexTexcoord;
void main()
{
    gl_Position = vec4((position + 0.5) * 2.0 / targetSize - 1.0, 0.0, 1.0);
    vertexColor = color;
    vertexTexcoord = texcoord;
}
)";

const char* const BatchFragmentShader = R"(#version 330 core
in vec4 vertexColor;
in vec2 vertexTexcoord;
uniform sampler2D image;
out vec4 fragColor;
void main()
{
    fragColor = texture(image, vertexTexcoord) * vertexColor;
}
)";

// Untextured quads: the white texture would multiply by one.
const char* const FillFragmentShader = R"(#version 330 core
in vec4 vertexColor;
out vec4 fragColor;
void main()
{
    fragColor = vertexColor;
}
)";

// One oversized triangle covers the whole target: its long edge runs from (3, -1) to (-1, 3)
// through the corner (1, 1). The positions come from gl_VertexID, so no vertex attributes are
// read.
const char* const PresentVertexShader = R"(#version 330 core
void main()
{
    const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
    gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
}
)";

// Lookup turns a normalized channel back into its byte, the half guarding against rounding down:
// 128/255 gives 128.5, so entry 128. A rowMap of (479, -1) reads source row 479 for output row 0,
// and (0, 1) keeps the order.
const char* const PresentFragmentShader = R"(#version 330 core
uniform sampler2D frame;
uniform sampler2D ramp;
uniform ivec2 rowMap;
out vec4 fragColor;
float Lookup(float value)
{
    return texelFetch(ramp, ivec2(int(value * 255.0 + 0.5), 0), 0).r;
}
void main()
{
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 c = texelFetch(frame, ivec2(p.x, rowMap.x + rowMap.y * p.y), 0);
    fragColor = vec4(Lookup(c.r), Lookup(c.g), Lookup(c.b), 1.0);
}
)";

GLuint Compile(GLenum type, const char* source)
{
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// Both stages are compiled before either result is tested, so the cleanup at the end must cope
// with just one of them existing.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, bool retrievable)
{
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    if (vertex && fragment) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        // The hint has to be set before glLinkProgram, since it takes effect at the next link.
        if (retrievable)
            glProgramParameteri(program, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    // A shader still attached to a program is only marked here, and GL frees it when that program
    // is deleted.
    if (vertex)
        glDeleteShader(vertex);
    if (fragment)
        glDeleteShader(fragment);
    return program;
}

GLuint CreateBatchProgram(GlProgramCache* cache) { return cache->Link(BatchVertexShader, BatchFragmentShader); }

GLuint CreateFillProgram(GlProgramCache* cache) { return cache->Link(BatchVertexShader, FillFragmentShader); }

GLuint CreatePresentProgram(GlProgramCache* cache) { return cache->Link(PresentVertexShader, PresentFragmentShader); }

} // namespace platform
