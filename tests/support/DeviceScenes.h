#pragma once
// Test scenes drawn straight through the render device interface, shared by
// the unit tests of every backend, the Windows test program and the
// benchmarks. Header-only so that each of those can use it without a library.
#include "platform/RenderDevice.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace scenes {

using platform::Vertex;

inline Vertex MakeVertex(float x, float y, uint32_t color, float u, float v)
{
    Vertex vertex;
    vertex.x = x;
    vertex.y = y;
    vertex.z = 0.5f;
    vertex.rhw = 1.0f;
    vertex.diffuse = color;
    vertex.u = u;
    vertex.v = v;
    vertex.spare = 0;
    return vertex;
}

// A quad over [left, right) x [top, bottom) the way the batch queues it:
// corners moved by -0.5, two triangles top-left, top-right, bottom-right and
// bottom-right, bottom-left, top-left. Inside-out rectangles keep their order.
inline void AddQuad(std::vector<Vertex>* out, float left, float top, float right, float bottom, uint32_t color,
                    float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1)
{
    const Vertex tl = MakeVertex(left - 0.5f, top - 0.5f, color, u0, v0);
    const Vertex tr = MakeVertex(right - 0.5f, top - 0.5f, color, u1, v0);
    const Vertex br = MakeVertex(right - 0.5f, bottom - 0.5f, color, u1, v1);
    const Vertex bl = MakeVertex(left - 0.5f, bottom - 0.5f, color, u0, v1);
    out->insert(out->end(), {tl, tr, br, br, bl, tl});
}

// The same quad turned about its centre by angle radians.
inline void AddRotatedQuad(std::vector<Vertex>* out, float left, float top, float right, float bottom, uint32_t color,
                           float angle)
{
    const float cx = (left + right) * 0.5f, cy = (top + bottom) * 0.5f;
    const float c = std::cos(angle), s = std::sin(angle);
    auto corner = [&](float x, float y, float u, float v) {
        const float dx = x - cx, dy = y - cy;
        return MakeVertex(cx + dx * c - dy * s - 0.5f, cy + dx * s + dy * c - 0.5f, color, u, v);
    };
    const Vertex tl = corner(left, top, 0, 0), tr = corner(right, top, 1, 0);
    const Vertex br = corner(right, bottom, 1, 1), bl = corner(left, bottom, 0, 1);
    out->insert(out->end(), {tl, tr, br, br, bl, tl});
}

// Copies the vertices into the device's buffer and draws them as a list.
inline bool Submit(platform::RenderDevice* device, const std::vector<Vertex>& vertices)
{
    Vertex* locked = device->LockVertexBuffer();
    if (!locked)
        return false;
    std::memcpy(locked, vertices.data(), vertices.size() * sizeof(Vertex));
    device->UnlockVertexBuffer();
    device->DrawTriangleList(0, static_cast<uint32_t>(vertices.size() / 3));
    return true;
}

// Fills a texture from A8R8G8B8 words, row by row at the locked pitch.
inline bool Upload(platform::RenderDevice* device, platform::DeviceTexture* texture, const uint32_t* texels, int width,
                   int height)
{
    platform::LockedRect locked;
    if (!device->LockTexture(texture, &locked))
        return false;
    for (int y = 0; y < height; ++y)
        std::memcpy(locked.bits + y * locked.pitch, texels + y * width, static_cast<size_t>(width) * 4);
    device->UnlockTexture(texture);
    return true;
}

// A 4 x 4 texture of distinct colours and alphas for the filtering scene.
inline std::vector<uint32_t> CheckerTexels()
{
    std::vector<uint32_t> texels(16);
    for (int i = 0; i < 16; ++i) {
        const uint32_t a = 255 - i * 8, r = (i * 53) & 255, g = (i * 97 + 40) & 255, b = (i & 1) ? 230 : 20;
        texels[i] = a << 24 | r << 16 | g << 8 | b;
    }
    return texels;
}

constexpr int SceneWidth = 96, SceneHeight = 64;
constexpr uint32_t SceneBackground = 0xFF183050;
constexpr uint32_t SceneTargetFill = 0x80402010;

// One frame using every rule the devices must share: rectangles, the frame
// ring, half alpha, culling of inside-out quads, reverse subtract, a tinted
// texture with bilinear filtering and wrap, a gradient, a rotated quad with
// edges on pixel centres, and a render target drawn onto the back buffer
// opaque, and a triangle with its corners on pixel centres. The device must
// be SceneWidth x SceneHeight with a vertex buffer.
inline bool DrawFeatureScene(platform::RenderDevice* device)
{
    platform::DeviceTexture* texture = device->CreateTexture(4, 4, 1, platform::TextureUsage::Dynamic,
                                                             platform::TexturePool::Default);
    platform::DeviceTexture* target = device->CreateTexture(
        SceneWidth, SceneHeight, 1, platform::TextureUsage::RenderTarget, platform::TexturePool::Default);
    const std::vector<uint32_t> texels = CheckerTexels();
    bool ok = texture && target && Upload(device, texture, texels.data(), 4, 4);
    if (ok) {
        ok = device->BeginScene();
        device->SetBatchStates();
        // The render target: a gradient and a few shapes over a fill.
        ok = ok && device->SetRenderTarget(target) && device->Clear(SceneTargetFill);
        std::vector<Vertex> v;
        v.push_back(MakeVertex(4 - 0.5f, 4 - 0.5f, 0xFFFF0000, 0, 0));
        v.push_back(MakeVertex(60 - 0.5f, 4 - 0.5f, 0xFF00FF00, 1, 0));
        v.push_back(MakeVertex(60 - 0.5f, 40 - 0.5f, 0x800000FF, 1, 1));
        v.push_back(MakeVertex(60 - 0.5f, 40 - 0.5f, 0x800000FF, 1, 1));
        v.push_back(MakeVertex(4 - 0.5f, 40 - 0.5f, 0xFFFFFFFF, 0, 1));
        v.push_back(MakeVertex(4 - 0.5f, 4 - 0.5f, 0xFFFF0000, 0, 0));
        AddRotatedQuad(&v, 50, 20, 80, 50, 0xC0E0C020, 0.5f);
        ok = ok && Submit(device, v);

        // The back buffer: the target copied opaque, then blended shapes.
        ok = ok && device->SetRenderTarget(nullptr) && device->Clear(SceneBackground);
        device->SetTexture(target);
        device->SetAlphaBlendEnable(false);
        v.clear();
        AddQuad(&v, 0, 0, SceneWidth, SceneHeight, 0xFFFFFFFF);
        ok = ok && Submit(device, v);
        device->SetAlphaBlendEnable(true);

        device->SetTexture(nullptr);
        v.clear();
        AddQuad(&v, 0, 0, SceneWidth, 1, 0xFF333333); // the frame ring
        AddQuad(&v, 0, SceneHeight - 1, SceneWidth, SceneHeight, 0xFF333333);
        AddQuad(&v, 0, 1, 1, SceneHeight - 1, 0xFF333333);
        AddQuad(&v, SceneWidth - 1, 1, SceneWidth, SceneHeight - 1, 0xFF333333);
        AddQuad(&v, 8, 44, 30, 60, 0x80FFFFFF);  // half alpha
        AddQuad(&v, 40, 44, 34, 60, 0xFFFF00FF); // inside out in x: culled
        AddQuad(&v, 60, 60, 44, 46, 0xFF00FFFF); // inside out in both: drawn
        // Edges through pixel centres: only the top and left ones own them.
        v.push_back(MakeVertex(40, 30, 0xFFFFFFFF, 0, 0));
        v.push_back(MakeVertex(48, 30, 0xFFFFFFFF, 0, 0));
        v.push_back(MakeVertex(40, 38, 0xFFFFFFFF, 0, 0));
        ok = ok && Submit(device, v);

        device->SetBlendMode(platform::BlendMode::ReverseSubtract);
        v.clear();
        AddQuad(&v, 64, 44, 90, 60, 0x80406080);
        ok = ok && Submit(device, v);
        device->SetBlendMode(platform::BlendMode::Alpha);

        device->SetTexture(texture);
        v.clear();
        AddQuad(&v, 66, 4, 90, 28, 0xFFC0FFFF, -0.3f, 0.2f, 1.7f, 2.2f);
        ok = ok && Submit(device, v);
        device->SetTexture(nullptr);
        ok = device->EndScene() && ok;
    }
    if (texture)
        device->ReleaseTexture(texture);
    if (target)
        device->ReleaseTexture(target);
    return ok;
}

} // namespace scenes
