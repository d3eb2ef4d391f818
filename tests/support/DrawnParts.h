#pragma once
// What a frame is drawn with, made and wired as start-up makes it, without the
// application: a Graphics whose messages go to the overlay, the colour presets,
// the transitions and the views, all on one clock (their own unless given).
#include "common/AppClock.h"
#include "graphics/FrameContext.h"
#include "graphics/Graphics.h"
#include "overlay/Overlay.h"
#include "presets/PresetList.h"
#include "transitions/TransitionList.h"
#include "visualizations/VisualizationList.h"

#include <string>
#include <vector>

struct DrawnParts {
    // The clock is set to now before anything is made on it.
    explicit DrawnParts(double now, AppClock* clock = nullptr) : time(Started(clock ? clock : &ownTime, now))
    {
        graphics->messageSink = overlay;
    }
    ~DrawnParts()
    {
        delete graphics;
        delete views;
        delete transitions;
        delete presets;
        delete overlay;
    }
    DrawnParts(const DrawnParts&) = delete;
    DrawnParts& operator=(const DrawnParts&) = delete;

    // What a frame draws from, without an analysis.
    FrameContext Frame() const
    {
        FrameContext frame;
        frame.graphics = graphics;
        frame.clock = time->clock;
        frame.frameScale = time->frameScale;
        frame.showPeaks = overlay->showPeaks;
        return frame;
    }

    static AppClock* Started(AppClock* clock, double now)
    {
        clock->clock = now;
        return clock;
    }

    AppClock ownTime;
    AppClock* time;
    Graphics* graphics = new Graphics();
    Overlay* overlay = new Overlay(time);
    PresetList* presets = new PresetList(&graphics->activeColors, overlay, time);
    TransitionList* transitions = new TransitionList(time);
    VisualizationList* views = new VisualizationList(overlay, transitions);
};

// The texts of the overlay's messages from the first-th on.
inline std::vector<std::u16string> MessageTexts(const Overlay& overlay, std::size_t first = 0)
{
    std::vector<std::u16string> texts;
    for (int i = int(first); i < overlay.messages.Count(); ++i)
        texts.push_back(overlay.messages.At<OutputMessage>(i)->text.Text());
    return texts;
}
