/*
 * Checks how Graphics starts, reports failure, sets gamma and shuts down, against a recording
 * render system. A test first sets capabilities or faults in the log, then starts Graphics with a
 * command line, since Initialize reads both while it runs. The results come back in three ways:
 * the recorded creation parameters and calls, the stored error text, and the messages in the
 * overlay. The gamma tests compare whole ramps of 256 entries, from the command line switch as
 * well as from direct calls.
 */
#include "app/CommandLine.h"
#include "support/GraphicsFixture.h"

#include <string>

namespace {

class DeviceSetUp : public GraphicsFixture {
protected:
    // Graphics takes over the new render system and deletes it, both after a failed start and in
    // Shutdown. Whatever a test wants to change in the log or the window must be set before this
    // call.
    bool Start(const char16_t* commandLine = u"k.exe")
    {
        return graphics->Initialize(new RecordingSystem(&log), &window, CommandLine::OptionsFrom(commandLine));
    }
    std::u16string NewestMessage() const
    {
        // Gives an empty string when there are no messages, so a test can compare without checking
        // the count first.
        int n = overlay->messages.Count();
        return n ? overlay->messages.At<OutputMessage>(n - 1)->text.Text() : u"";
    }
};

TEST_F(DeviceSetUp, AWindowedDeviceTakesTheClientSizeAndTheCapsFlags)
{
    // Unlike the display mode's 1024 x 768, so the checks can tell which of the two sizes was
    // used.
    window.width = 640;
    window.height = 360;
    log.caps.pureDevice = true;
    log.caps.hardwareTransformAndLighting = true;
    log.caps.dither = true;
    ASSERT_TRUE(Start());
    EXPECT_TRUE(graphics->initialized);
    EXPECT_EQ(graphics->Width(), 640);
    EXPECT_EQ(graphics->Height(), 360);
    EXPECT_TRUE(log.createdWith.windowed);
    EXPECT_EQ(log.createdWith.backBufferWidth, 640);
    EXPECT_FALSE(log.createdWith.immediatePresentation);
    EXPECT_FALSE(log.createdWith.multisample);
    EXPECT_EQ(log.createdWindow, &window);
    EXPECT_TRUE(log.createdPure);
    EXPECT_TRUE(log.createdHardware);
    EXPECT_TRUE(log.ditherRequested);
    EXPECT_TRUE(log.gammaRamps.empty()) << "no /gamma, no ramp";
}

TEST_F(DeviceSetUp, FullScreenTakesTheDisplayModeSize)
{
    // The window's size plays no part here. The capabilities are left at the log's defaults, which
    // shows the other side of the flags: none of them is requested unless the device reports it.
    ASSERT_TRUE(Start(u"k.exe /windowed=0"));
    EXPECT_FALSE(log.createdWith.windowed);
    EXPECT_EQ(graphics->Width(), 1024);
    EXPECT_EQ(graphics->Height(), 768);
    EXPECT_FALSE(log.createdPure);
    EXPECT_FALSE(log.createdHardware);
    EXPECT_FALSE(log.ditherRequested);
}

struct VsyncCase {
    const char16_t* commandLine;
    bool deviceOffersImmediate;
    bool immediate;
};

class DeviceVsync : public DeviceSetUp, public testing::WithParamInterface<VsyncCase> {};

TEST_P(DeviceVsync, PresentsImmediatelyOnlyWhenAskedAndOffered)
{
    log.caps.immediatePresentation = GetParam().deviceOffersImmediate;
    ASSERT_TRUE(Start(GetParam().commandLine));
    EXPECT_EQ(log.createdWith.immediatePresentation, GetParam().immediate);
}

// Without the switch the device waits for the display, even if it could present immediately. The
// third row asks for immediate presentation on a device that lacks it: the start still succeeds,
// but waits.
INSTANTIATE_TEST_SUITE_P(Table, DeviceVsync,
                         testing::Values(VsyncCase{u"k.exe", true, false}, VsyncCase{u"k.exe /vsync=0", true, true},
                                         VsyncCase{u"k.exe /vsync=0", false, false},
                                         VsyncCase{u"k.exe /vsync=1", true, false}));

TEST_F(DeviceSetUp, MultisamplingTakesTheBestQualityAndSaysSo)
{
    log.multisampleSupported = true;
    log.multisampleLevels = 4;
    ASSERT_TRUE(Start(u"k.exe /fsaa=1"));
    EXPECT_TRUE(log.createdWith.multisample);
    // Quality counts from 0, so the best of 4 levels is 3.
    EXPECT_EQ(log.createdWith.multisampleQuality, 3u);
    // The literal is split because a hex escape takes in every hex digit that follows: the 3 would
    // otherwise become part of the escape. The number stands between the control characters 2 and
    // 1.
    EXPECT_EQ(NewestMessage(), u"multisampling: \x02"
                               u"3\x01");
}

TEST_F(DeviceSetUp, MultisamplingWithoutSupportIsSilent)
{
    // Counting before and after shows that nothing was added, whatever messages were there
    // already.
    const int before = overlay->messages.Count();
    ASSERT_TRUE(Start(u"k.exe /fsaa=1"));
    EXPECT_FALSE(log.createdWith.multisample);
    EXPECT_EQ(overlay->messages.Count(), before);
}

struct FailureCase {
    const char* what;
    void (*set)(DeviceLog*);
    const char16_t* text;
};

class DeviceFailure : public DeviceSetUp, public testing::WithParamInterface<FailureCase> {};

TEST_P(DeviceFailure, StoresItsTextAndReleasesEverything)
{
    // The fault has to be in the log before Start, because Initialize runs its checks there and
    // then.
    GetParam().set(&log);
    EXPECT_FALSE(Start());
    EXPECT_EQ(LastError(), GetParam().text);
    EXPECT_FALSE(graphics->initialized);
    EXPECT_EQ(graphics->direct3D, nullptr);
    EXPECT_EQ(graphics->device, nullptr);
    // Failing must also delete the render system, even when no device was ever created.
    EXPECT_TRUE(log.systemDeleted);
}

// Each row breaks one requirement and expects its exact text. The two filter capabilities are
// checked separately but share a message.
INSTANTIATE_TEST_SUITE_P(
    Table, DeviceFailure,
    testing::Values(
        FailureCase{"caps", [](DeviceLog* l) { l->failGetCaps = true; }, u"Failed to get device caps."},
        FailureCase{"identifier", [](DeviceLog* l) { l->failIdentifier = true; }, u"Failed to get device indentifier."},
        FailureCase{"hal", [](DeviceLog* l) { l->caps.halDevice = false; }, u"Direct3D device isn't a HAL device."},
        FailureCase{"magFilter", [](DeviceLog* l) { l->caps.linearMagFilter = false; },
                    u"Device doesn't support bilinear texture filtering."},
        FailureCase{"minFilter", [](DeviceLog* l) { l->caps.linearMinFilter = false; },
                    u"Device doesn't support bilinear texture filtering."},
        FailureCase{"squareOnly", [](DeviceLog* l) { l->caps.squareOnlyTextures = true; },
                    u"Device doesn't support non-square textures."},
        FailureCase{"scissor", [](DeviceLog* l) { l->caps.scissorTest = false; },
                    u"Device doesn't support scissor testing."},
        FailureCase{"textureFormat", [](DeviceLog* l) { l->failTextureFormat = true; },
                    u"Device doesn't support D3DFMT_A8R8G8B8 textures."},
        FailureCase{"renderTargetFormat", [](DeviceLog* l) { l->failRenderTargetFormat = true; },
                    u"Device doesn't support D3DFMT_A8R8G8B8 render targets."},
        FailureCase{"halFirst",
                    [](DeviceLog* l) {
                        // Two faults at once: the text of the HAL check shows that it comes before
                        // the render target check.
                        l->caps.halDevice = false;
                        l->failRenderTargetFormat = true;
                    },
                    u"Direct3D device isn't a HAL device."},
        FailureCase{"displayMode", [](DeviceLog* l) { l->failDisplayModeAfter = 0; },
                    u"Failed to get current display adapter mode."},
        FailureCase{"createDevice", [](DeviceLog* l) { l->failCreateDevice = true; },
                    u"Failed to create the Direct3D device."}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.what; });

TEST_F(DeviceSetUp, NoRenderSystemMeansNoDirect3D)
{
    EXPECT_FALSE(graphics->Initialize(nullptr));
    EXPECT_EQ(LastError(), u"DirectX 9.0c not installed.");
}

struct GammaCase {
    const char16_t* commandLine;
    float contrast, brightness, gamma;
};

class GammaSwitch : public DeviceSetUp, public testing::WithParamInterface<GammaCase> {};

TEST_P(GammaSwitch, ReadsThreeNumbers)
{
    ASSERT_TRUE(Start(GetParam().commandLine));
    ASSERT_EQ(log.gammaRamps.size(), 1u);
    // Copied, because the next call adds a ramp to the log and may move the entries already there.
    const std::array<uint16_t, 256> fromSwitch = log.gammaRamps[0];
    // The same three numbers passed directly must give the same ramp. This checks both the parsing
    // and the order of contrast, brightness and gamma without repeating the formula.
    graphics->SetGammaRamp(GetParam().contrast, GetParam().brightness, GetParam().gamma);
    EXPECT_EQ(fromSwitch, log.gammaRamps[1]);
    EXPECT_NE(NewestMessage(), u"gamma: invalid value, using 0.5 0.5 1.0");
}

// The quotes keep the spaces, and so all three numbers, inside one argument.
INSTANTIATE_TEST_SUITE_P(Table, GammaSwitch,
                         testing::Values(GammaCase{u"k.exe \"/gamma=0.5 0.5 1\"", 0.5f, 0.5f, 1},
                                         GammaCase{u"k.exe \"/gamma=0.7 0.4 2.2\"", 0.7f, 0.4f, 2.2f},
                                         GammaCase{u"k.exe \"/gamma=0 1 0.01\"", 0, 1, 0.01f}));

// A value that would black out the screen gives the identity ramp and says so.
class MalformedGamma : public DeviceSetUp, public testing::WithParamInterface<const char16_t*> {};

TEST_P(MalformedGamma, FallsBackToTheIdentityWithAMessage)
{
    ASSERT_TRUE(Start(GetParam()));
    ASSERT_EQ(log.gammaRamps.size(), 1u);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(log.gammaRamps[0][i], uint16_t(float(i) / 255.0f * 65535.0f)) << i;
    EXPECT_EQ(NewestMessage(), u"gamma: invalid value, using 0.5 0.5 1.0");
}

// The rows cover a missing value, too few numbers, a gamma that is zero, negative or infinite, a
// NaN, a word in place of a number, and a number too large for a float.
INSTANTIATE_TEST_SUITE_P(Table, MalformedGamma,
                         testing::Values(u"k.exe /gamma", u"k.exe /gamma=1", u"k.exe \"/gamma=0.7 0.4\"",
                                         u"k.exe \"/gamma=0.5 0.5 0\"", u"k.exe \"/gamma=0.5 0.5 -2\"",
                                         u"k.exe \"/gamma=0.5 0.5 inf\"", u"k.exe \"/gamma=nan 0.5 1\"",
                                         u"k.exe \"/gamma=0.5 x 1\"", u"k.exe \"/gamma=0.5 0.5 1e999\""));

TEST_F(DeviceSetUp, NeutralGammaIsTheIdentityAndOthersFollowTheFormula)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(graphics->SetGammaRamp(0.5f, 0.5f, 1));
    // A reference to the newest ramp, so it is read only before the next SetGammaRamp adds
    // another.
    const std::array<uint16_t, 256>& neutral = log.gammaRamps.back();
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(neutral[i], uint16_t(float(i) / 255.0f * 65535.0f)) << i;
    EXPECT_EQ(neutral[255], 65535);

    // Brighter by a quarter: everything moves up 8192 and clips at the top.
    graphics->SetGammaRamp(0.5f, 0.75f, 1);
    EXPECT_EQ(log.gammaRamps.back()[0], 8192);
    EXPECT_EQ(log.gammaRamps.back()[255], 65535);
    // More contrast: dark entries clip at 0, the middle stays near the middle.
    graphics->SetGammaRamp(1.0f, 0.5f, 1);
    EXPECT_EQ(log.gammaRamps.back()[0], 0);
    // Entry 128 is half a step above the centre at 127.5. With the steeper slope that half step is
    // worth about 193, giving roughly 32,961.
    EXPECT_NEAR(log.gammaRamps.back()[128], 32768 + 0.5 / 255 * 98302, 2);
    // Gamma 2 raises the middle: (128/255)^0.5 x 65535.
    graphics->SetGammaRamp(0.5f, 0.5f, 2);
    EXPECT_NEAR(log.gammaRamps.back()[128], 46430, 2);
    // A gamma of 0 divides by zero; the ramp is still made of valid entries.
    graphics->SetGammaRamp(0.5f, 0.5f, 0);
    // The exponent 1/0 is infinite, and a fraction such as 100/255 raised to it is 0.
    EXPECT_EQ(log.gammaRamps.back()[100], 0);
}

TEST_F(DeviceSetUp, TheRampGoesToTheDeviceOnlyInFullScreenWithDeviceGamma)
{
    log.caps.fullscreenGamma = true;
    ASSERT_TRUE(Start(u"k.exe /windowed=0"));
    graphics->RestoreGammaRamp();
    EXPECT_TRUE(log.gammaRampFullscreen.back());
    // The restored ramp goes up in steps of 256 and ends at 65,280, so it is not the same as the
    // neutral ramp, which ends at 65,535.
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(log.gammaRamps.back()[i], i * 256);
    // Changing the flag directly lets the same device be tested as a window. The gamma capability
    // is still there, so the mode alone decides.
    graphics->presentParameters.windowed = true;
    graphics->RestoreGammaRamp();
    EXPECT_FALSE(log.gammaRampFullscreen.back()) << "a window sets the desktop ramp";
}

TEST_F(DeviceSetUp, ShutdownRestoresTheRampFirstAndIsSafeTwice)
{
    ASSERT_TRUE(Start());
    // Drops the calls made by the start, so the first one left is the first that Shutdown makes.
    // The ramp needs the device, so it must be restored before the device is deleted.
    log.Forget();
    graphics->Shutdown();
    ASSERT_FALSE(log.calls.empty());
    EXPECT_EQ(log.calls.front().call, Call::SetGammaRamp);
    EXPECT_EQ(log.calls.back().call, Call::DeleteDevice);
    EXPECT_TRUE(log.systemDeleted);
    // The second call finds no device. The gamma functions then return false instead of using one.
    graphics->Shutdown();
    EXPECT_FALSE(graphics->SetGammaRamp(0.5f, 0.5f, 1)) << "no device";
    EXPECT_FALSE(graphics->RestoreGammaRamp());
}

} // namespace
