#include "graphics/Graphics.h"

#include "platform/System.h"
#include "transitions/Transition.h"
#include "visualizations/Visualization.h"

Graphics::Graphics()
{
    showVisualizationName.on = showTimer.on = showFps.on = showPeaks.on = showOutput.on = showCursor.on = true;
    sleep = platform::SleepMilliseconds;
    AddDefaultPreset();
}

Graphics::~Graphics() { Shutdown(); }

void Graphics::Shutdown()
{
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

    for (int i = 0; i < transitions.Count(); ++i)
        delete transitions.At<Transition>(i);
    transitions.RemoveAll();
    DeleteColorPresets();
    for (int i = 0; i < visualizations.Count(); ++i)
        delete visualizations.At<Visualization>(i);
    visualizations.RemoveAll();
    for (int i = 0; i < messages.Count(); ++i)
        delete messages.At<OutputMessage>(i);
    messages.RemoveAll();

    delete device;
    device = nullptr;
    delete direct3D;
    direct3D = nullptr;
}
