#pragma once

// Alpha first. Components are nominally 0..1 and never clamped on the way to
// the device.
struct Color {
    float alpha = 0, red = 0, green = 0, blue = 0;
    Color() = default;
    Color(float a, float r, float g, float b) : alpha(a), red(r), green(g), blue(b) {}
    bool operator==(const Color& o) const
    {
        return alpha == o.alpha && red == o.red && green == o.green && blue == o.blue;
    }
};
