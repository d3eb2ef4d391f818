/*
 * Implements a Direct3D-style drawing device on OpenGL 3.3. Initialize builds the programs, the
 * vertex layout and the fixed textures, then the frame surfaces; draws go to the current target,
 * and Present shows the back buffer. That is either a framebuffer of the device's own, copied out
 * through the gamma ramp, or the window itself when the picture needs no change on the way. Clear
 * only notes its colour, and ClearNow carries it out before other work touches the target. Methods
 * that bind a texture for their own use bind boundTexture again afterwards.
 */
#include "platform/linux/GlDevice.h"
#include "platform/linux/GlProgramCache.h"
#include "platform/linux/GlPrograms.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace platform {

// The surface has a framebuffer only when the usage is RenderTarget. The staging memory is filled
// by a lock and given up by the unlock.
struct GlDevice::Texture : DeviceTexture {
    Surface surface;
    TextureUsage usage = TextureUsage::None;
    std::vector<uint32_t> staging; // what a lock hands out; uploaded on unlock
    TextureLock lock;
};

// A null handle stays null, and callers use that to mean the back buffer or no texture.
GlDevice::Texture* GlDevice::FromHandle(DeviceTexture* texture) { return static_cast<Texture*>(texture); }

namespace {

// Core from OpenGL 4.5; older contexts may offer it as an extension, and without
// it the frame goes through the back-buffer framebuffer.
bool ClipControlAvailable() { return epoxy_gl_version() >= 45 || epoxy_has_gl_extension("GL_ARB_clip_control"); }

// Splits an A8R8G8B8 word into red, green, blue and alpha from 0 to 1. 0xFF804020 gives 128/255,
// 64/255, 32/255 and 1, about 0.50, 0.25, 0.13 and 1.
void Unpack(uint32_t color, float* rgba)
{
    rgba[0] = static_cast<float>((color >> 16) & 255) / 255.0f;
    rgba[1] = static_cast<float>((color >> 8) & 255) / 255.0f;
    rgba[2] = static_cast<float>(color & 255) / 255.0f;
    rgba[3] = static_cast<float>(color >> 24) / 255.0f;
}

} // namespace

GlDevice::GlDevice(GlContext* context) : context(context) {}

GlDevice::~GlDevice()
{
    // GL names can only be deleted with their context current. The device owns the context, so it
    // goes last.
    if (context->MakeCurrent()) {
        DestroySurface(&backBuffer);
        DestroySurface(&presented);
        glDeleteProgram(batchProgram);
        glDeleteProgram(fillProgram);
        glDeleteProgram(presentProgram);
        glDeleteVertexArrays(1, &batchArray);
        glDeleteVertexArrays(1, &emptyArray);
        glDeleteBuffers(1, &vertexObject);
        glDeleteTextures(1, &whiteTexture);
        glDeleteTextures(1, &rampTexture);
    }
    delete context;
}

// Makes a texture and, if asked, a framebuffer that draws into it. On success the new texture is
// left bound, so callers bind boundTexture again; on failure the surface is emptied.
bool GlDevice::CreateSurface(int width, int height, bool withFramebuffer, Surface* surface)
{
    surface->width = width;
    surface->height = height;
    glGenTextures(1, &surface->texture);
    glBindTexture(GL_TEXTURE_2D, surface->texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists; Direct3D's default of no mipmap filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // Running out of memory shows only as a GL error, not in a return value.
    if (glGetError() != GL_NO_ERROR) {
        DestroySurface(surface);
        return false;
    }
    if (!withFramebuffer)
        return true;
    // The draw binding is put back at the end because a texture may be created while another
    // target is in use. Binding GL_FRAMEBUFFER changes the read binding too, but each reader here
    // sets its own first.
    GLint previous = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &surface->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, surface->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface->texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        DestroySurface(surface);
        return false;
    }
    return true;
}

bool GlDevice::AddMultisampling(Surface* surface)
{
    // Adds a second framebuffer with several samples per pixel, which takes the drawing. Resolve
    // later turns it into the plain texture, since a multisampled buffer can be neither sampled as
    // that texture nor read directly.
    glGenRenderbuffers(1, &surface->multisampleBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, surface->multisampleBuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, GL_RGBA8, surface->width, surface->height);
    glGenFramebuffers(1, &surface->multisampleFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, surface->multisampleFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->multisampleBuffer);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return complete && glGetError() == GL_NO_ERROR;
}

void GlDevice::DestroySurface(Surface* surface)
{
    // The reset at the end clears the names, so destroying an empty surface again does nothing.
    if (surface->multisampleFramebuffer)
        glDeleteFramebuffers(1, &surface->multisampleFramebuffer);
    if (surface->multisampleBuffer)
        glDeleteRenderbuffers(1, &surface->multisampleBuffer);
    if (surface->framebuffer)
        glDeleteFramebuffers(1, &surface->framebuffer);
    if (surface->texture)
        glDeleteTextures(1, &surface->texture);
    *surface = Surface();
}

bool GlDevice::CreateFrameSurfaces(const PresentParameters& parameters)
{
    const int width = parameters.backBufferWidth, height = parameters.backBufferHeight;
    // A bad size is refused before anything is destroyed, so the old surfaces survive it.
    if (width <= 0 || height <= 0 || width > MaxTextureSize || height > MaxTextureSize)
        return false;
    DestroySurface(&backBuffer);
    DestroySurface(&presented);
    // It may point at the surface just destroyed, so it goes back to the back buffer.
    lastPresented = &backBuffer;
    // The window's surface holds only a size. Its framebuffer name stays 0, which is GL's name for
    // the window itself.
    window = Surface();
    window.width = width;
    window.height = height;
    multisampled = parameters.multisample;
    // Direct drawing is ruled out by multisampling, which needs the device's own buffer, and by a
    // missing clip control, without which the picture would come out upside down.
    windowCapable = context->HasWindow() && !multisampled && ClipControlAvailable();
    if (!ChooseBackBuffer())
        return false;
    BindTarget(BackBuffer());
    // A framebuffer of our own was cleared when it was made; the window's is not.
    if (intoWindow) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // An interval of 1 makes a swap wait for the display's refresh; 0 swaps at once.
    context->SetSwapInterval(parameters.immediatePresentation ? 0 : 1);
    glBindTexture(GL_TEXTURE_2D, boundTexture);
    return true;
}

// Decides where the next frame is drawn. With the identity ramp, a 1280 x 720 device in a 1280 x
// 720 window draws straight into it; if the window grows to 1600 x 900, a back buffer is made and
// copied. It can change the draw framebuffer, so both callers follow it with BindTarget.
bool GlDevice::ChooseBackBuffer()
{
    int windowWidth = 0, windowHeight = 0;
    if (windowCapable)
        context->WindowSize(&windowWidth, &windowHeight);
    // A window of another size (a resize not yet reset) keeps the picture at
    // its top-left corner through the copy.
    intoWindow = windowCapable && identityRamp && windowWidth == window.width && windowHeight == window.height;
    if (intoWindow)
        DestroySurface(&backBuffer); // made again when a frame needs it
    // An existing back buffer is kept with its contents.
    if (intoWindow || backBuffer.framebuffer)
        return true;
    if (!CreateSurface(window.width, window.height, true, &backBuffer) ||
        (multisampled && !AddMultisampling(&backBuffer)))
        return false;
    // New storage has undefined contents, so it starts as opaque black.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER,
                      backBuffer.multisampleFramebuffer ? backBuffer.multisampleFramebuffer : backBuffer.framebuffer);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindTexture(GL_TEXTURE_2D, boundTexture);
    return true;
}

bool GlDevice::Initialize(const PresentParameters& parameters)
{
    // The version can only be asked once the context is current.
    if (!context->MakeCurrent() || epoxy_gl_version() < 33)
        return false;
    GlProgramCache programs(ProgramCacheFolder(), CurrentDriverIdentity());
    batchProgram = CreateBatchProgram(&programs);
    fillProgram = CreateFillProgram(&programs);
    presentProgram = CreatePresentProgram(&programs);
    if (!batchProgram || !fillProgram || !presentProgram)
        return false;
    fillTargetSizeUniform = glGetUniformLocation(fillProgram, "targetSize");
    // A uniform is set on the program in use, so each program is selected first. The sampler
    // values are texture units: the frame on 0 and the ramp on 1, as CopyThroughRamp binds them.
    glUseProgram(presentProgram);
    glUniform1i(glGetUniformLocation(presentProgram, "frame"), 0);
    glUniform1i(glGetUniformLocation(presentProgram, "ramp"), 1);
    rowMapUniform = glGetUniformLocation(presentProgram, "rowMap");
    glUseProgram(batchProgram);
    glUniform1i(glGetUniformLocation(batchProgram, "image"), 0);
    targetSizeUniform = glGetUniformLocation(batchProgram, "targetSize");

    // The core profile does not draw without a vertex array, so the present pass, which has no
    // vertex data, gets an empty one.
    glGenVertexArrays(1, &emptyArray);
    glGenVertexArrays(1, &batchArray);
    glGenBuffers(1, &vertexObject);
    // Each attribute pointer records the buffer bound at that moment. The buffer must therefore be
    // bound first, but its storage can be replaced later without setting the pointers again.
    glBindVertexArray(batchArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexObject);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    // The A8R8G8B8 word read as bytes B, G, R, A.
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, diffuse)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));

    // No texture bound reads as opaque white, as on Direct3D.
    const uint32_t white = 0xFFFFFFFFu;
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, &white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenTextures(1, &rampTexture);
    glBindTexture(GL_TEXTURE_2D, rampTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 256, 1, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Multiplying by 257 spreads 0 to 255 over the full 16 bits: 128 becomes 32896 and 255 becomes
    // 65535.
    uint16_t identity[256];
    for (int i = 0; i < 256; ++i)
        identity[i] = static_cast<uint16_t>(i * 257);
    // Must run before CreateFrameSurfaces, because ChooseBackBuffer reads identityRamp.
    SetGammaRamp(identity, false);

    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    // Direct3D's default culling: counter-clockwise on screen. Rows run top
    // first in every target, so screen-clockwise is GL's counter-clockwise.
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    glActiveTexture(GL_TEXTURE0);
    // Sets boundTexture to the white texture, which CreateFrameSurfaces then binds again.
    SetTexture(nullptr);
    return CreateFrameSurfaces(parameters) && glGetError() == GL_NO_ERROR;
}

DeviceResult GlDevice::TestCooperativeLevel() { return DeviceResult::Ok; }

DeviceResult GlDevice::Reset(const PresentParameters& parameters)
{
    ClearNow();
    // As with Direct3D's default pool, textures and the vertex buffer have to be released before a
    // reset. If one is left, the call fails with the surfaces untouched.
    if (liveTextures != 0 || !vertices.Empty() || !context->MakeCurrent())
        return DeviceResult::Failed;
    if (!CreateFrameSurfaces(parameters))
        return DeviceResult::Failed;
    scene.Reset();
    // Returns to Direct3D's initial blending: switched off, source times one, destination times
    // zero.
    glDisable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_ONE, GL_ZERO);
    SetTexture(nullptr);
    return DeviceResult::Ok;
}

// The level count and the pool are ignored: each texture has a single level. Only a render target
// gets a framebuffer.
DeviceTexture* GlDevice::CreateTexture(int width, int height, int, TextureUsage usage, TexturePool)
{
    ClearNow();
    if (width <= 0 || height <= 0 || width > MaxTextureSize || height > MaxTextureSize)
        return nullptr;
    Texture* texture = new Texture;
    texture->usage = usage;
    if (!CreateSurface(width, height, usage == TextureUsage::RenderTarget, &texture->surface)) {
        delete texture;
        return nullptr;
    }
    glBindTexture(GL_TEXTURE_2D, boundTexture);
    ++liveTextures;
    return texture;
}

void GlDevice::ReleaseTexture(DeviceTexture* handle)
{
    // A pending clear may be meant for this very texture, so it is settled while the target still
    // exists.
    ClearNow();
    Texture* texture = FromHandle(handle);
    if (!texture)
        return;
    // The current target is kept as a pointer into the texture, which would dangle after the
    // delete.
    if (currentTarget == &texture->surface)
        BindTarget(BackBuffer());
    // Otherwise the deleted name would be bound again by the next method that restores
    // boundTexture.
    if (boundTexture == texture->surface.texture)
        SetTexture(nullptr);
    DestroySurface(&texture->surface);
    delete texture;
    --liveTextures;
}

void GlDevice::GetTextureSize(DeviceTexture* handle, int* width, int* height)
{
    const Texture* texture = FromHandle(handle);
    *width = texture ? texture->surface.width : 0;
    *height = texture ? texture->surface.height : 0;
}

bool GlDevice::LockTexture(DeviceTexture* handle, LockedRect* locked)
{
    Texture* texture = FromHandle(handle);
    // A refused lock leaves the rectangle unfilled.
    if (!texture || !texture->lock.Take(texture->usage))
        return false;
    // A discarding lock: the contents start undefined, here zero.
    texture->staging.assign(static_cast<size_t>(texture->surface.width) * texture->surface.height, 0);
    locked->bits = reinterpret_cast<uint8_t*>(texture->staging.data());
    // The pitch is in bytes: a texture 256 pixels wide has rows of 1024.
    locked->pitch = texture->surface.width * 4;
    return true;
}

void GlDevice::UnlockTexture(DeviceTexture* handle)
{
    ClearNow();
    Texture* texture = FromHandle(handle);
    if (!texture || !texture->lock.Give())
        return;
    glBindTexture(GL_TEXTURE_2D, texture->surface.texture);
    // The whole texture is uploaded, so pixels not written during the lock arrive as zero.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture->surface.width, texture->surface.height, GL_BGRA, GL_UNSIGNED_BYTE,
                    texture->staging.data());
    // Clearing alone would keep the memory; shrink_to_fit asks for it to be given back.
    texture->staging.clear();
    texture->staging.shrink_to_fit();
    glBindTexture(GL_TEXTURE_2D, boundTexture);
}

bool GlDevice::ColorFill(DeviceTexture* handle, uint32_t color)
{
    // The pending clear belongs to the current target, which may be this texture, so it must land
    // before the fill.
    ClearNow();
    Texture* texture = FromHandle(handle);
    if (!texture || texture->usage != TextureUsage::RenderTarget)
        return false;
    float rgba[4];
    Unpack(color, rgba);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, texture->surface.framebuffer);
    glClearColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    glClear(GL_COLOR_BUFFER_BIT);
    // Only the draw binding was changed; BindTarget puts it back.
    BindTarget(*currentTarget);
    return true;
}

void GlDevice::Resolve()
{
    // Without multisampling the texture already holds the picture.
    if (!backBuffer.multisampleFramebuffer)
        return;
    // A blit from a multisampled to a plain framebuffer combines the samples of each pixel.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer.multisampleFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, backBuffer.framebuffer);
    glBlitFramebuffer(0, 0, backBuffer.width, backBuffer.height, 0, 0, backBuffer.width, backBuffer.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    BindTarget(*currentTarget);
}

void GlDevice::BindTarget(const Surface& surface)
{
    // Only the address is kept, so a surface must stay alive while it is the target.
    currentTarget = &surface;
    // The window's rows run bottom first. An upper-left origin turns the
    // viewport upside down and Mesa's own inversion of window framebuffers
    // cancels it, so edges and the fill rule come out as in our framebuffers.
    const bool upperLeft = &surface == &window;
    if (upperLeft != upperLeftOrigin) {
        glClipControl(upperLeft ? GL_UPPER_LEFT : GL_LOWER_LEFT, GL_NEGATIVE_ONE_TO_ONE);
        upperLeftOrigin = upperLeft;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER,
                      surface.multisampleFramebuffer ? surface.multisampleFramebuffer : surface.framebuffer);
    glViewport(0, 0, surface.width, surface.height);
    // Each program has its own copy of the target size, and a draw may choose either, so both are
    // updated. The batch program is left in use.
    glUseProgram(fillProgram);
    glUniform2f(fillTargetSizeUniform, static_cast<float>(surface.width), static_cast<float>(surface.height));
    glUseProgram(batchProgram);
    glUniform2f(targetSizeUniform, static_cast<float>(surface.width), static_cast<float>(surface.height));
}

bool GlDevice::SetRenderTarget(DeviceTexture* handle)
{
    Texture* texture = FromHandle(handle);
    // The clear must run while the old target is still bound. Choosing the same target again
    // leaves it pending, so a following copy can still drop it.
    if ((texture ? &texture->surface : &BackBuffer()) != currentTarget)
        ClearNow();
    if (!texture) {
        BindTarget(BackBuffer());
        return true;
    }
    // A texture without a framebuffer is refused, and the current target stays.
    if (texture->usage != TextureUsage::RenderTarget)
        return false;
    BindTarget(texture->surface);
    return true;
}

// A blit of equal size and format: a plain memory copy on Mesa's software
// rasterizer, and even flipped into the window a quarter of what the source
// costs drawn as a filtered quad (measured on llvmpipe). OpenGL 3.3 cannot
// blit into a multisampled framebuffer.
bool GlDevice::CopyRenderTarget(DeviceTexture* handle)
{
    const Texture* source = FromHandle(handle);
    // A refusal here leaves the target and any pending clear as they were, so the caller can still
    // draw the picture another way.
    if (!source || source->usage != TextureUsage::RenderTarget || &source->surface == currentTarget ||
        currentTarget->multisampleFramebuffer || source->surface.width != currentTarget->width ||
        source->surface.height != currentTarget->height)
        return false;
    clearPending = false; // every pixel is overwritten
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source->surface.framebuffer);
    // The window's rows run bottom first.
    const int width = source->surface.width, height = source->surface.height;
    // In a window 720 rows high the destination runs from 720 down to 0, so source row 0 lands on
    // row 719, the top one.
    const bool flip = currentTarget == &window;
    glBlitFramebuffer(0, 0, width, height, 0, flip ? height : 0, width, flip ? 0 : height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    return glGetError() == GL_NO_ERROR;
}

// The clear waits for whatever touches the target next, so that a whole-target
// copy right after it can drop it: Mesa would otherwise render a scene of
// just the clear before the copy.
bool GlDevice::Clear(uint32_t color)
{
    // A second clear before any drawing just replaces the colour of the first.
    Unpack(color, pendingClear);
    if (OnBackBuffer())
        pendingClear[3] = 1; // X8R8G8B8
    clearPending = true;
    return true;
}

void GlDevice::ClearNow()
{
    if (!clearPending)
        return;
    // Clears whatever framebuffer is bound for drawing, so callers run it before they bind another
    // one.
    clearPending = false;
    glClearColor(pendingClear[0], pendingClear[1], pendingClear[2], pendingClear[3]);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Copies the resolved back buffer into a framebuffer, with the picture's lowest row at bottom. An
// identity ramp needs only a blit; otherwise a draw looks each colour channel up in the ramp
// texture.
void GlDevice::CopyThroughRamp(GLuint framebuffer, int bottom, bool flip)
{
    const int width = backBuffer.width, height = backBuffer.height;
    if (identityRamp) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, backBuffer.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
        // For a picture 720 high in a window 900 high, bottom is 180. The flipped destination runs
        // from 900 to 180, so the picture's first row lands on row 899, the window's top.
        glBlitFramebuffer(0, 0, width, height, 0, flip ? bottom + height : bottom, width,
                          flip ? bottom : bottom + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        return;
    }
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    glViewport(0, bottom, width, height);
    // With the same numbers the flipped row map is 899 and -1: window row 899 reads source row 0,
    // and row 180 reads row 719. Unflipped with bottom 0 it is 0 and 1, so rows match.
    glUseProgram(presentProgram);
    // Source row = x + y * window row.
    if (flip)
        glUniform2i(rowMapUniform, bottom + height - 1, -1);
    else
        glUniform2i(rowMapUniform, -bottom, 1);
    glBindVertexArray(emptyArray);
    glBindTexture(GL_TEXTURE_2D, backBuffer.texture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, rampTexture);
    // The empty array supplies no attributes, so the vertex shader has to make the three corners
    // itself.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
    // The rest of the device binds its textures on unit 0, so that unit must be active again.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, boundTexture);
    // The viewport and program stay changed here; the BindTarget at the end of Present sets them
    // again.
    glBindVertexArray(batchArray);
}

bool GlDevice::Present()
{
    ClearNow();
    // A frame cannot be shown between the beginning and the end of a scene.
    if (scene.IsOpen())
        return false;
    if (intoWindow) {
        // The frame was drawn in the window's own framebuffer, so there is nothing to resolve or
        // copy.
        context->SwapBuffers();
    } else {
        Resolve();
        // Blending would mix the ramp pass with what the destination held before. The old setting
        // is restored after the copy.
        GLboolean blend = glIsEnabled(GL_BLEND);
        glDisable(GL_BLEND);
        if (context->HasWindow()) {
            // Our rows run top first, the window's bottom first: flip while
            // copying, keeping the picture at the window's top-left corner.
            int windowWidth = 0, windowHeight = 0;
            context->WindowSize(&windowWidth, &windowHeight);
            CopyThroughRamp(0, windowHeight - backBuffer.height, true);
            context->SwapBuffers();
        } else if (identityRamp) {
            // The back buffer is what was presented. Nothing copies it, so
            // have Mesa draw the frame now, as a swap would.
            glFlush();
            lastPresented = &backBuffer;
        } else {
            // Made the first time a ramp needs it and kept until the frame surfaces are rebuilt.
            if (!presented.framebuffer && !CreateSurface(backBuffer.width, backBuffer.height, true, &presented))
                return false;
            CopyThroughRamp(presented.framebuffer, 0, false);
            lastPresented = &presented;
        }
        if (blend)
            glEnable(GL_BLEND);
    }
    // A ramp or window size that changed takes effect from the next frame on.
    const bool onBackBuffer = OnBackBuffer();
    // Whether the target was the back buffer is asked before this call, because the call can swap
    // the window for the back buffer or the reverse, leaving currentTarget on the old one.
    const bool chosen = ChooseBackBuffer();
    BindTarget(onBackBuffer ? BackBuffer() : *currentTarget);
    return chosen && glGetError() == GL_NO_ERROR;
}

// Every texture filters bilinearly from its creation, and 8-bit targets need
// no dithering.
void GlDevice::SetDeviceStates(bool) {}

void GlDevice::SetBatchStates()
{
    // Ordinary transparency: white with alpha 0.25 over black gives 0.25.
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
}

void GlDevice::SetAlphaBlendEnable(bool enabled)
{
    if (enabled)
        glEnable(GL_BLEND);
    else
        glDisable(GL_BLEND);
}

void GlDevice::SetBlendMode(BlendMode mode)
{
    if (mode == BlendMode::ReverseSubtract) {
        // Takes the source times its alpha away from the target: 0.8 with a source of 0.5 at alpha
        // 0.4 becomes 0.6. Results below zero stop at zero in an 8-bit target.
        glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void GlDevice::SetTexture(DeviceTexture* handle)
{
    const Texture* texture = FromHandle(handle);
    // The name is remembered both for binding it again and for DrawTriangleList, which picks its
    // program by it.
    boundTexture = texture ? texture->surface.texture : whiteTexture;
    glBindTexture(GL_TEXTURE_2D, boundTexture);
}

bool GlDevice::CreateVertexBuffer(uint32_t bytes)
{
    if (!vertices.Create(bytes))
        return false;
    glBindBuffer(GL_ARRAY_BUFFER, vertexObject);
    // Reserves room for as many vertices as the memory copy holds, without contents; draws fill it
    // piece by piece.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.Size() * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    streamFirst = 0;
    return glGetError() == GL_NO_ERROR;
}

void GlDevice::ReleaseVertexBuffer()
{
    vertices.Release();
    glBindBuffer(GL_ARRAY_BUFFER, vertexObject);
    // An empty store frees the memory but keeps the buffer's name, which the vertex array still
    // refers to.
    glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_STREAM_DRAW);
}

// Hands out the copy in main memory; GL sees the vertices only when a draw copies them over.
Vertex* GlDevice::LockVertexBuffer() { return vertices.Lock(); }

void GlDevice::UnlockVertexBuffer() { vertices.Unlock(); }

void GlDevice::DrawTriangleList(uint32_t firstVertex, uint32_t triangleCount)
{
    ClearNow();
    if (!vertices.CanDraw(firstVertex, triangleCount) || triangleCount == 0)
        return;
    // The store is filled front to back, each draw into a part no earlier
    // draw of this store reads, so no draw waits for the last; only a full
    // store is replaced by a fresh one, like a discarding lock.
    const uint32_t count = triangleCount * 3;
    glBindBuffer(GL_ARRAY_BUFFER, vertexObject);
    // With room for 6000 vertices and draws of 2400, the first two start at 0 and 2400. The third
    // would end at 7200, so it gets a fresh store and starts at 0, while earlier draws keep
    // reading the old one.
    if (streamFirst + count > vertices.Size()) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.Size() * sizeof(Vertex)), nullptr,
                     GL_STREAM_DRAW);
        streamFirst = 0;
    }
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(count) * static_cast<GLsizeiptr>(sizeof(Vertex));
    // Unsynchronized mapping does not wait for the GPU. That holds only because no earlier draw
    // reads this range, so streamFirst must advance after each draw.
    void* store = glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(streamFirst * sizeof(Vertex)), bytes,
                                   GL_MAP_WRITE_BIT | GL_MAP_UNSYNCHRONIZED_BIT | GL_MAP_INVALIDATE_RANGE_BIT);
    if (!store)
        return;
    // firstVertex counts in the memory copy and streamFirst in the GL store, so the draw below
    // starts at streamFirst.
    std::memcpy(store, vertices.Data() + firstVertex, static_cast<size_t>(bytes));
    // GL refuses to draw from a buffer that is still mapped.
    glUnmapBuffer(GL_ARRAY_BUFFER);
    // Sampling the white texture costs a texture fetch per pixel for nothing.
    glUseProgram(boundTexture == whiteTexture ? fillProgram : batchProgram);
    glBindVertexArray(batchArray);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(streamFirst), static_cast<GLsizei>(count));
    streamFirst += count;
}

// Desktop ramps are ignored on most Linux displays, so the ramp is a lookup
// in the present pass, windowed or not.
void GlDevice::SetGammaRamp(const uint16_t ramp[256], bool)
{
    ClearNow();
    uint8_t table[256];
    // The table is uploaded for an identity ramp too. Present reads the flag when it copies, but a
    // frame already being drawn into the window is swapped without the new ramp.
    identityRamp = RampBytes(ramp, table);
    glBindTexture(GL_TEXTURE_2D, rampTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 256, 1, GL_RED, GL_UNSIGNED_BYTE, table);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, boundTexture);
}

// Reads a surface as A8R8G8B8 words, top row first. The caller's array must hold width times
// height of them.
void GlDevice::ReadSurface(const Surface& surface, bool opaque, uint32_t* pixels)
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, surface.framebuffer);
    glReadPixels(0, 0, surface.width, surface.height, GL_BGRA, GL_UNSIGNED_BYTE, pixels);
    if (&surface == &window) {
        // The window gives its bottom row first, so rows are swapped in pairs: with 720 rows, 0
        // with 719 up to 359 with 360. An odd middle row stays in place.
        const size_t width = static_cast<size_t>(surface.width);
        for (int top = 0, bottom = surface.height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(pixels + top * width, pixels + (top + 1) * width, pixels + bottom * width);
    }
    if (opaque) {
        // The back buffer counts as having no alpha, so each pixel is returned with alpha 255.
        const size_t count = static_cast<size_t>(surface.width) * surface.height;
        for (size_t i = 0; i < count; ++i)
            pixels[i] |= 0xFF000000u;
    }
}

bool GlDevice::ReadPixels(DeviceTexture* handle, uint32_t* pixels)
{
    ClearNow();
    const Texture* texture = FromHandle(handle);
    if (texture && texture->usage != TextureUsage::RenderTarget)
        return false;
    // Pixels cannot be read from a multisampled framebuffer, so the samples are combined first.
    if (!texture)
        Resolve();
    ReadSurface(texture ? texture->surface : BackBuffer(), !texture, pixels);
    return glGetError() == GL_NO_ERROR;
}

bool GlDevice::ReadPresentedPixels(uint32_t* pixels)
{
    ClearNow();
    // After a swap the contents of the window's back buffer are undefined, so there is no
    // presented frame to read.
    if (context->HasWindow())
        return false;
    // With an identity ramp this is the back buffer itself, so the frame has to be read before the
    // next one is drawn.
    ReadSurface(*lastPresented, true, pixels);
    return glGetError() == GL_NO_ERROR;
}

} // namespace platform
