/*
 * Keeps a picture in a render target and has it redrawn only when its key changes. Each frame the
 * caller builds a key with KeyFor, calls Begin, draws if that returns true, and calls End in
 * either case to copy the picture to the view. The drawn flag links the calls: while it is false,
 * End has nothing to copy.
 */
#include "graphics/StaticLayer.h"

#include "graphics/Graphics.h"

#include <algorithm>

bool StaticLayer::Key::operator==(const Key& other) const { return std::equal(words, words + KeyWords, other.words); }

StaticLayer::Key StaticLayer::KeyFor(const Graphics& graphics, const void* owner, uint32_t extra)
{
    const ColorPreset& colors = graphics.activeColors;
    const uintptr_t id = reinterpret_cast<uintptr_t>(owner);
    Key key;
    // The owner's address fills two words. Widening it to 64 bits first keeps the shift by 32
    // valid where pointers have only 32 bits.
    const uint32_t words[KeyWords] = {uint32_t(id),
                                      uint32_t(uint64_t(id) >> 32),
                                      uint32_t(graphics.Width()),
                                      uint32_t(graphics.Height()),
                                      Graphics::ColorToD3D(colors.background),
                                      Graphics::ColorToD3D(colors.backgroundtl),
                                      Graphics::ColorToD3D(colors.backgroundtr),
                                      Graphics::ColorToD3D(colors.backgroundbr),
                                      Graphics::ColorToD3D(colors.backgroundbl),
                                      extra};
    std::copy(words, words + KeyWords, key.words);
    return key;
}

bool StaticLayer::Begin(Graphics* graphics, const Key& newKey)
{
    if (drawn && key == newKey)
        return false;
    // Cleared before the attempt, so that if no target can be made End leaves the view alone.
    drawn = false;
    if (!target.texture &&
        !target.Create(graphics->device, uint32_t(graphics->Width()), uint32_t(graphics->Height()), 1, 2, 1, 0))
        return true; // drawn where the view draws, every frame
    // Quads queued so far belong to the view's target and must reach it before the switch.
    graphics->FlushBatch();
    graphics->device->SetRenderTarget(target.texture);
    graphics->device->Clear(Graphics::ColorToD3D(graphics->activeColors.background));
    key = newKey;
    drawn = true;
    return true;
}

void StaticLayer::End(Graphics* graphics, platform::DeviceTexture* viewTarget)
{
    if (!drawn)
        return;
    // Sends the layer's quads into the layer before the target changes. When nothing was redrawn,
    // it sends out the view's earlier quads, which CopyOpaque might otherwise flush with blending
    // off.
    graphics->FlushBatch();
    graphics->device->SetRenderTarget(viewTarget);
    graphics->CopyOpaque(target);
}

void StaticLayer::Release()
{
    target.Release();
    drawn = false;
}
