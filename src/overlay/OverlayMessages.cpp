/*
 * Draws up to eight of the newest messages in the lower left corner, the oldest of them at the
 * bottom and newer ones stacked above. Each types in by its age and slides out at the end of its
 * four seconds.
 */
#include "graphics/Graphics.h"
#include "overlay/Overlay.h"

void Overlay::DrawMessages(const FrameContext& frame)
{
    if (!frame.graphics)
        return;
    Graphics& g = *frame.graphics;
    const double clock = frame.clock;
    const float lineHeight = float(g.boldFont.header.lineHeight);
    float y = float(g.Height()) - 5 - lineHeight;
    int count = messages.Count();
    WString text;
    for (int i = count > 8 ? count - 8 : 0; i < count; ++i) {
        OutputMessage* message = messages.Get(i);
        double age = clock - message->time;
        // Messages from before output was switched off live out their time.
        if (age > 4 || !(showOutput.on || message->time <= showOutput.changeTime))
            continue;
        Color colors[2] = {g.activeColors.text1, g.activeColors.text2};
        float x = 5;
        if (age > 3.8) {
            float f = float((age - 3.8) / 0.2);
            // Smoothstep easing: at age 3.9, f and s are both 0.5.
            float s = 3 * f * f - 2 * f * f * f;
            colors[0].alpha *= 1 - s;
            colors[1].alpha *= 1 - s;
            // y carries over to the messages above, so they sink smoothly into the freed line
            // instead of jumping when this one is skipped.
            y += s * lineHeight;
            x = 5 - s * lineHeight;
        }
        text = u"|";
        text.Append(message->text.Text());
        text.Append(u"|");
        g.DrawTextTyped(g.boldFont, Point(int(x), int(y)), text.Text(), float(age * 100), colors, 2);
        y -= lineHeight;
    }
}
