#pragma once
#include <cmath>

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

    // Every component moves towards the target by t.
    void Lerp(const Color& target, float t)
    {
        alpha += (target.alpha - alpha) * t;
        red += (target.red - red) * t;
        green += (target.green - green) * t;
        blue += (target.blue - blue) * t;
    }
    // As Lerp, eased in and out with 3t^2 - 2t^3.
    void SmoothLerp(const Color& target, float t)
    {
        float s = 3 * t * t - 2 * t * t * t;
        alpha = alpha * (1 - s) + target.alpha * s;
        red = red * (1 - s) + target.red * s;
        green = green * (1 - s) + target.green * s;
        blue = blue * (1 - s) + target.blue * s;
    }
    // Moves the colour towards its own grey by t.
    void Desaturate(float t)
    {
        float g = (red + green + blue) / 3;
        Lerp(Color(alpha, g, g, g), t);
    }
    // Raises red, green and blue to the power e; alpha stays.
    void Pow(float e)
    {
        red = std::pow(red, e);
        green = std::pow(green, e);
        blue = std::pow(blue, e);
    }
};
