#pragma once
#include "graphics/Texture.h"

#include <cstdint>

class Graphics;
namespace platform {
class DeviceTexture;
}

// The part of a view's picture that stays the same from frame to frame (its
// background and unlit cells), drawn once into a render target of its own and
// copied where the view draws every frame. What the picture depends on is
// its key; a new key draws it again.
class StaticLayer {
public:
    static constexpr int KeyWords = 10;
    struct Key {
        uint32_t words[KeyWords] = {};
        bool operator==(const Key& other) const;
    };
    // The key of a layer drawn by owner over the frame's background at the
    // current size and colours; extra is one more colour the layer uses.
    static Key KeyFor(const Graphics& graphics, const void* owner, uint32_t extra);

    StaticLayer() = default;
    StaticLayer(const StaticLayer&) = delete;
    StaticLayer& operator=(const StaticLayer&) = delete;

    // Called inside the frame's batch while the view's target is current. True
    // when the caller must draw the layer's contents now (into the layer,
    // cleared to the background, or straight into the view's target when no
    // layer can be made); then End.
    bool Begin(Graphics* graphics, const Key& key);
    // Puts the layer where the view draws (viewTarget, null for the back
    // buffer), which is current again.
    void End(Graphics* graphics, platform::DeviceTexture* viewTarget);
    // Before the device is reset or goes.
    void Release();

private:
    Texture target;
    Key key;
    bool drawn = false;
};
