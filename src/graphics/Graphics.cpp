/*
 * Starts Graphics with the default colours and tears it down in an order that also suits a
 * half-finished Initialize or a second Shutdown.
 */
#include "graphics/Graphics.h"

#include "platform/System.h"

Graphics::Graphics() : activeColors(DefaultPreset()) { sleep = platform::SleepMilliseconds; }

Graphics::~Graphics() { Shutdown(); }

void Graphics::Shutdown()
{
    // Needs the device, so it comes before the delete below.
    RestoreGammaRamp();
    initialized = false;
    renderTargetsReady = false;
    renderTargets[0].Release();
    renderTargets[1].Release();
    staticLayer.Release();
    ReleaseTextures();
    fontsLoaded = false;
    boldFont.Unload();
    uiFont.Unload();
    largeBoldFont.Unload();
    batchReady = false;
    if (device)
        device->ReleaseVertexBuffer();
    batchVertices = nullptr;
    batchVertexCount = 0;
    batchTexture = nullptr;
    lineTexture.Release();

    // The device goes before the system that created it.
    delete device;
    device = nullptr;
    delete direct3D;
    direct3D = nullptr;
}
