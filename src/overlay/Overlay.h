#pragma once
#include "common/AppClock.h"
#include "graphics/FrameContext.h"
#include "common/Geometry.h"
#include "common/MessageSink.h"
#include "common/TimedFlag.h"
#include "common/TypedArray.h"
#include "common/WString.h"

struct OutputMessage {
    WString text;
    double time = 0;
};

// The display switches, in the order of the options menu's entries.
enum class DisplaySwitch { Peaks, Help, About, Output, Fps, VisualizationName, Timer, Cursor, Count };

// What is drawn over the view: the status line, the on-screen messages, the
// help and about screens and the mouse cursor, with the switches that fade
// each of them in and out.
class Overlay : public MessageSink {
public:
    // clock stamps messages and switch changes; without one every stamp is 0.
    explicit Overlay(const AppClock* clock = nullptr);
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // On-screen messages.
    void AddMessageArgs(const char16_t* format, const FormatArg* args, int count) override;
    void ClearMessages();
    // Gone at once, without fading (a render's first frame shows none).
    void DropMessages() { messages.DeleteAll(); }

    // Display switches: each change is announced, a request for the current
    // state does nothing.
    void SetSwitch(DisplaySwitch which, bool on);
    TimedFlag& Flag(DisplaySwitch which);
    const TimedFlag& Flag(DisplaySwitch which) const;
    void SetShowOutput(bool on) { SetSwitch(DisplaySwitch::Output, on); }
    void SetShowFps(bool on) { SetSwitch(DisplaySwitch::Fps, on); }
    void SetShowTimer(bool on) { SetSwitch(DisplaySwitch::Timer, on); }
    void SetShowPeaks(bool on) { SetSwitch(DisplaySwitch::Peaks, on); }
    void SetShowVisualizationName(bool on) { SetSwitch(DisplaySwitch::VisualizationName, on); }
    void SetShowHelp(bool on) { SetSwitch(DisplaySwitch::Help, on); }
    void SetShowAbout(bool on) { SetSwitch(DisplaySwitch::About, on); }
    void SetShowCursor(bool on) { SetSwitch(DisplaySwitch::Cursor, on); }

    // Overlay texts; viewName is the shown view's, null without one.
    void DrawStatusLine(const FrameContext& frame, const char16_t* viewName);
    void DrawMessages(const FrameContext& frame);
    void DrawHelpScreen(const FrameContext& frame);
    void DrawAboutScreen(const FrameContext& frame);
    void DrawMouseCursor(const FrameContext& frame, const Point& cursorPos, double cursorMoveTime);

    double Now() const { return time ? time->clock : 0; }

    const AppClock* time = nullptr;
    OwningArray<OutputMessage> messages;

    TimedFlag showVisualizationName;
    TimedFlag showTimer;
    TimedFlag showFps;
    TimedFlag showPeaks;
    TimedFlag showOutput;
    TimedFlag showHelp;
    TimedFlag showAbout;
    TimedFlag showCursor;
    double cursorHideDelay = 10;

    // Kept by the status line from frame to frame.
    float fps = 0;
    double lastFpsSampleTime = 0;
    bool statusBlink = false;
    double silenceTime = 0;
};
