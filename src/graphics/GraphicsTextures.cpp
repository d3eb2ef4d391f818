// The nine images and the two screen-sized render targets.
#include "graphics/Graphics.h"

#include "common/LastError.h"

// Makes both targets or neither, at the size Width and Height give at this moment; a later change
// of size needs another call.
bool Graphics::CreateRenderTargets()
{
    static const char16_t* const failures[2] = {u"Failed to create render target 1.",
                                                u"Failed to create render target 2."};
    for (int i = 0; i < 2; ++i) {
        // One level, usage 2 for a render target, format 1 for A8R8G8B8 and pool 0 for the default
        // pool.
        if (!renderTargets[i].Create(device, uint32_t(Width()), uint32_t(Height()), 1, 2, 1, 0)) {
            renderTargetsReady = false;
            // Both are released whichever one failed. Release copes with a target that was never
            // made.
            renderTargets[0].Release();
            renderTargets[1].Release();
            SetLastError(failures[i]);
            return false;
        }
    }
    // Until a view has drawn into a target, it shows the background.
    const uint32_t background = ColorToD3D(activeColors.background);
    device->ColorFill(renderTargets[0].texture, background);
    device->ColorFill(renderTargets[1].texture, background);
    renderTargetsReady = true;
    return true;
}

bool Graphics::LoadTextures()
{
    struct Image {
        // A pointer to member names the field without an object, so one static table serves any
        // Graphics instance.
        Texture Graphics::*member;
        unsigned id;
        const char16_t* failure;
    };
    static const Image images[] = {
        {&Graphics::barForegroundTexture, 158, u"Failed to load bar foreground texture."},
        {&Graphics::barBackgroundTexture, 157, u"Failed to load bar background texture."},
        {&Graphics::lazyForegroundTexture, 160, u"Failed to load lazy foreground texture."},
        {&Graphics::lazyBackgroundTexture, 159, u"Failed to load lazy background texture."},
        {&Graphics::cursorTexture, 154, u"Failed to load cursor texture."},
        {&Graphics::dialGlowTexture, 155, u"Failed to load dail texture."},
        {&Graphics::dialTexture, 156, u"Failed to load dail texture."},
        {&Graphics::beatGlowTexture, 161, u"Failed to load beat texture."},
        {&Graphics::beatTexture, 162, u"Failed to load beat texture."},
    };
    for (const Image& image : images) {
        // The first failure also gives up the images loaded before it, so texturesLoaded is true
        // only with the full set.
        if (!(this->*image.member).LoadFromResource(device, image.id, u"RT_TEXTURE")) {
            ReleaseTextures();
            SetLastError(image.failure);
            return false;
        }
    }
    texturesLoaded = true;
    return true;
}

void Graphics::ReleaseTextures()
{
    texturesLoaded = false;
    Texture* textures[] = {&barForegroundTexture,  &barBackgroundTexture, &lazyForegroundTexture,
                           &lazyBackgroundTexture, &cursorTexture,        &dialGlowTexture,
                           &dialTexture,           &beatGlowTexture,      &beatTexture};
    // Release drops the kept image bytes as well as the device texture, so RestoreDeviceTexture
    // cannot bring these back; LoadTextures has to run again.
    for (Texture* texture : textures)
        texture->Release();
}
