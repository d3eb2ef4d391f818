#pragma once
#include "common/Color.h"
#include "common/Format.h"
#include "common/Geometry.h"
#include "common/MessageSink.h"
#include "common/ProgramOptions.h"
#include "common/WString.h"
#include "graphics/BitmapFont.h"
#include "graphics/StaticLayer.h"
#include "graphics/Texture.h"
#include "graphics/ColorPreset.h"
#include "platform/RenderDevice.h"

#include <cstdint>

// Owns the render device and what is drawn with it: batch, shapes, fonts and
// text, textures and render targets, and the colours drawing uses now.
class Graphics {
public:
    Graphics();
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // Device and frame. Initialize(system) takes ownership of system (null:
    // no graphics); Initialize() asks the platform for its render system.
    bool Initialize(platform::Window* window, const ProgramOptions& options);
    bool Initialize(platform::RenderSystem* system, platform::Window* window = nullptr,
                    const ProgramOptions& options = ProgramOptions());
    bool CheckDeviceCaps();
    bool LoadFonts();
    bool CreateRenderTargets();
    bool LoadTextures();
    void ReleaseTextures();
    bool CreateBatchResources();
    bool ResetDevice(const platform::PresentParameters& parameters);
    bool InvalidateDeviceObjects();
    bool RestoreDeviceObjects();
    // Switches between the window and full screen through a device reset; the
    // window comes back at its old place and size. False when nothing changed.
    bool SetFullScreen(bool on, platform::Window* window);
    bool IsFullScreen() const { return !presentParameters.windowed; }
    // A window that took a new client size: the back buffer resets to it, and
    // full screen returns to it. False when nothing changed (also while full
    // screen, where the window covers the display).
    bool SetWindowedSize(int width, int height);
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
    // The rectangle of the texture's own size at pos; false without a device texture.
    bool TextureRectAt(const Texture& texture, const Point& pos, Rect* rect) const;
    // A render target onto the current target without blending, at rect or,
    // with none, as it is.
    void CopyOpaque(const Texture& target, const Rect* rect = nullptr, const Color& color = Color(1, 1, 1, 1));
    Color ShadowColor(const Color& color) const;
    static uint32_t ColorToD3D(const Color& color);

    // Text.
    void MeasureText(const BitmapFont& font, const char16_t* text, Point* size) const;
    void DrawText(const BitmapFont& font, const Point& position, const char16_t* text, const Color& color);
    void DrawTextShadowed(const BitmapFont& font, const Point& position, const char16_t* text, const Color& color);
    // colors usually points at activeColors.text1, whose text1, text2, text3
    // follow each other; codes past colorCount keep the current colour.
    void DrawTextMulticolor(const BitmapFont& font, const Point& position, const char16_t* text, const Color* colors,
                            int colorCount = 3);
    void DrawTextTyped(const BitmapFont& font, const Point& position, const char16_t* text, float t,
                       const Color* colors, int colorCount = 3);
    // The font's own drawing, without shadows: count 0 means up to the zero.
    void DrawGlyph(const BitmapFont& font, Point pen, int glyph, const Color& color);
    void DrawString(const BitmapFont& font, Point position, const char16_t* text, int count, const Color& color);
    // Codes 1 to colorCount switch to colors[code - 1]; other colour codes are
    // skipped; colorCount 0 draws everything in colors[0].
    void DrawStringMulticolor(const BitmapFont& font, Point position, const char16_t* text, int count,
                              const Color* colors, int colorCount);

    // Receives the device's notices (multisampling, a refused gamma value); none when null.
    MessageSink* messageSink = nullptr;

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
    StaticLayer staticLayer;
    Texture dialGlowTexture;
    Texture dialTexture;
    Texture beatGlowTexture;
    Texture beatTexture;

    BitmapFont boldFont;
    BitmapFont uiFont;
    BitmapFont largeBoldFont;

    platform::PresentParameters presentParameters;
    platform::DeviceCaps caps;
    platform::DisplayMode displayMode;
    // The back buffer a windowed device gets: the window's client size at
    // start-up, or the last one it was resized to.
    int windowedWidth = 0, windowedHeight = 0;

    ColorPreset activeColors;

    // The device-loss waits; tests count them instead of sleeping.
    void (*sleep)(unsigned milliseconds) = nullptr;
};
