#pragma once
#include "common/Color.h"
#include "common/Format.h"
#include "common/Geometry.h"
#include "common/PointerArray.h"
#include "common/TimedFlag.h"
#include "common/WString.h"
#include "graphics/BitmapFont.h"
#include "graphics/Texture.h"
#include "platform/RenderDevice.h"
#include "presets/ColorPreset.h"

#include <cstdint>

class Transition;
class Visualization;

struct OutputMessage {
    WString text;
    double time = 0;
};

// Owns the render device and everything drawn with it: batch, fonts,
// textures, render targets, colour presets, visualizations, transitions,
// on-screen messages and the overlay switches.
class Graphics {
public:
    Graphics();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Device and frame. Initialize(system) takes ownership of system (null:
    // no graphics); Initialize() asks the platform for its render system.
    bool Initialize();
    bool Initialize(platform::RenderSystem* system);
    bool CheckDeviceCaps();
    bool LoadFonts();
    bool CreateRenderTargets();
    bool LoadTextures();
    void ReleaseTextures();
    bool CreateBatchResources();
    void RenderFrame();
    bool ResetDevice(const platform::PresentParameters& parameters);
    bool InvalidateDeviceObjects();
    bool RestoreDeviceObjects();
    // Switches between the window and full screen through a device reset; the
    // window comes back at its old place and size. False when nothing changed.
    bool SetFullScreen(bool on);
    bool IsFullScreen() const { return !presentParameters.windowed; }
    void Shutdown();
    bool SetGammaRamp(float contrast, float brightness, float gamma);
    bool RestoreGammaRamp();
    int Width() const { return presentParameters.backBufferWidth; }
    int Height() const { return presentParameters.backBufferHeight; }

    // Batch and primitives.
    bool BeginBatch();
    bool FlushBatch();
    void EndBatch();
    bool DrawQuad(const PointF& p0, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& uvMin,
                  const PointF& uvMax, const Color& c0, const Color& c1, const Color& c2, const Color& c3,
                  platform::DeviceTexture* texture);
    bool DrawRotatedQuad(const PointF& p0, const PointF& p1, const PointF& p2, const PointF& p3, const PointF& uvMin,
                         const PointF& uvMax, const Color& c0, const Color& c1, const Color& c2, const Color& c3,
                         const PointF& centre, float angle, platform::DeviceTexture* texture);
    void FillRect(const Rect& rect, const Color& color);
    void FillRectGradient(const Rect& rect, const Color& topLeft, const Color& topRight, const Color& bottomRight,
                          const Color& bottomLeft);
    void FillRectShadowed(const Rect& rect, const Color& color);
    void DrawLine(const PointF& from, const PointF& to, const Color& color, float halfWidth);
    void DrawPolyline(const PointF* points, int count, const Color& color, float halfWidth);
    void DrawFrame(const Rect& rect, float width, const Color& color, unsigned sides);
    void DrawCorners(const Rect& rect, float length, float thickness, const Color& color, unsigned sides);
    void DrawCornersShadowed(const Rect& rect, float length, float thickness, const Color& color, unsigned sides);
    void DrawTexture(const Texture& texture, const Rect& rect, const Color& color);
    void DrawTextureAt(const Texture& texture, const Point& pos, const Color& color);
    void DrawTextureRotated(const Texture& texture, const Rect& rect, const Point& centre, float angle,
                            const Color& color);
    void DrawTextureRotatedAt(const Texture& texture, const Point& pos, const Point& centre, float angle,
                              const Color& color);
    void DrawTextureTransition(const Texture& texture, const Rect& rect, const Color& color, Transition* transition,
                               double time);
    void DrawTextureTransitionAt(const Texture& texture, const Point& pos, const Color& color,
                                 Transition* transition, double time);
    Color ShadowColor(const Color& color) const;
    static uint32_t ColorToD3D(const Color& color);

    // Text.
    void MeasureText(const BitmapFont& font, const char16_t* text, Point* size) const;
    void DrawText(const BitmapFont& font, const Point& position, const char16_t* text, const Color& color);
    void DrawTextShadowed(const BitmapFont& font, const Point& position, const char16_t* text, const Color& color);
    // colors usually points at activeColors.text1, whose text1, text2, text3
    // follow each other; codes past colorCount keep the current colour.
    void DrawTextMulticolor(const BitmapFont& font, const Point& position, const char16_t* text,
                            const Color* colors, int colorCount = 3);
    void DrawTextTyped(const BitmapFont& font, const Point& position, const char16_t* text, float t,
                       const Color* colors, int colorCount = 3);

    // On-screen messages.
    template <class... A> void AddMessage(const char16_t* format, const A&... args)
    {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
        AddMessageArgs(format, list, sizeof...(A));
    }
    void AddMessageArgs(const char16_t* format, const FormatArg* args, int count);
    void ClearMessages();

    // Display switches.
    void SetShowOutput(bool on);
    void SetShowFps(bool on);
    void SetShowTimer(bool on);
    void SetShowPeaks(bool on);
    void SetShowVisualizationName(bool on);
    void SetShowHelp(bool on);
    void SetShowAbout(bool on);
    void SetShowCursor(bool on);

    // Overlay texts.
    void DrawStatusLine();
    void DrawMessages();
    void DrawHelpScreen();
    void DrawAboutScreen();
    void DrawMouseCursor();

    // Colour presets. The constructor calls AddDefaultPreset, Shutdown
    // DeleteColorPresets.
    void AddDefaultPreset();
    void DeleteColorPresets();
    bool LoadColorPresets(const char16_t* path = nullptr);
    bool AddColorPreset(ColorPreset* preset);
    bool SelectColorPreset(unsigned index);
    bool SelectColorPresetByName(const char16_t* name);
    ColorPreset* GetColorPreset(unsigned index) const;
    void UpdateColorFade();
    static void FadeColor(Color* color, const Color& target, double x);
    static Color ParseColor(const char16_t* text);
    static Color ReadColor(const char16_t* section, const char16_t* key, const Color& defaultColor,
                           const char16_t* path);

    // Visualizations and transitions.
    bool AddVisualization(Visualization* visualization);
    bool SelectVisualization(unsigned index);
    bool SelectVisualizationByName(const char16_t* name);
    Visualization* CurrentVisualization() const;
    bool AddTransition(Transition* transition);
    bool StartTransition(unsigned index);

    // Members, in the order of the device description.
    bool initialized = false;
    bool texturesLoaded = false;
    bool fontsLoaded = false;
    bool renderTargetsReady = false;
    bool batchReady = false;
    platform::RenderSystem* direct3D = nullptr;
    platform::RenderDevice* device = nullptr;

    platform::DeviceTexture* batchTexture = nullptr;
    Texture lineTexture;
    uint32_t batchVertexCount = 0;
    platform::Vertex* batchVertices = nullptr;

    Texture barForegroundTexture;
    Texture barBackgroundTexture;
    Texture lazyForegroundTexture;
    Texture lazyBackgroundTexture;
    Texture cursorTexture;
    Texture renderTargets[2];
    Texture dialGlowTexture;
    Texture dialTexture;
    Texture beatGlowTexture;
    Texture beatTexture;

    BitmapFont boldFont;
    BitmapFont uiFont;
    BitmapFont largeBoldFont;

    float fps = 0;
    platform::PresentParameters presentParameters;
    platform::DeviceCaps caps;
    platform::DisplayMode displayMode;
    // The back buffer a windowed device gets: the window's client size at start-up.
    int windowedWidth = 0, windowedHeight = 0;

    PointerArray colorPresets;
    uint32_t currentPreset = 0;
    double presetChangeTime = 0;
    ColorPreset activeColors;

    TimedFlag showVisualizationName;
    TimedFlag showTimer;
    TimedFlag showFps;
    TimedFlag showPeaks;
    TimedFlag showOutput;
    TimedFlag showHelp;
    TimedFlag showAbout;
    TimedFlag showCursor;
    double cursorHideDelay = 10;

    PointerArray transitions;
    uint32_t currentTransition = 0;
    int32_t currentTarget = 0;
    double transitionStart = 0;

    PointerArray visualizations;
    uint32_t currentVisualization = 0;

    PointerArray messages;

    // The device-loss waits; tests count them instead of sleeping.
    void (*sleep)(unsigned milliseconds) = nullptr;

    // Kept by the status line from frame to frame.
    double lastFpsSampleTime = 0;
    bool statusBlink = false;
    double silenceTime = 0;
};
