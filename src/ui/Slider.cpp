#include "ui/Slider.h"

#include "platform/Window.h"
#include "ui/Toolkit.h"

using namespace platform;

Rect Slider::GetThumbRect() const
{
    Rect r = GetScreenRect();
    // A slider without a range keeps its thumb at the left end.
    uint32_t offset = max ? uint32_t(r.right - r.left) * value / max : 0;
    // With width 280, value 127 and max 255 the centre lies 139 pixels from the left.
    int32_t x = r.left + int32_t(offset);
    return Rect(x - 4, r.top + 2, x + 4, r.bottom + 2);
}

bool Slider::Draw()
{
    if (!IsVisible())
        return true;
    if (Toolkit* ui = GetToolkit())
        ui->DrawSliderTrack(GetScreenRect(), GetThumbRect(), IsEnabled(), HasFocus());
    return Widget::Draw();
}

bool Slider::HandleMouse(uint32_t code, const Point* point, intptr_t)
{
    if (!IsVisible() || !IsEnabled())
        return false;
    Toolkit* root = GetToolkit();
    platform::Window* mainWindow = root ? root->mainWindow : nullptr;
    switch (code) {
    case ev::LeftDown: {
        Rect thumb = GetThumbRect();
        int32_t centre = (thumb.left + thumb.right) / 2;
        if (ThumbContainsPoint(*point)) {
            if (!HasFocus())
                SetFocus();
            dragging = true;
            dragOffset = point->x - centre;
            if (mainWindow)
                mainWindow->SetCapture();
            return true;
        }
        if (!ContainsPoint(*point))
            return false;
        if (!HasFocus())
            SetFocus();
        if (point->x > centre) {
            if (value != max)
                ++value;
        } else if (value != 0) {
            --value;
        }
        return true;
    }
    case ev::LeftUp:
        if (!dragging)
            return false;
        dragging = false;
        if (mainWindow)
            mainWindow->ReleaseCapture();
        return true;
    case ev::MouseMove: {
        if (!dragging)
            return false;
        Rect r = GetScreenRect();
        int32_t d = point->x - (dragOffset + GetScreenPosition().x);
        float step = float(r.right - r.left) / float(max);
        double v = double(d) / double(step);
        if (v > double(max))
            value = max;
        else if (!(v >= 0)) // also a range of zero width and zero max
            value = 0;
        else
            value = uint32_t(v);
        Notify(note::ValueChanged);
        return false; // the window still tracks the hover
    }
    default: return false;
    }
}

bool Slider::HandleKey(uint32_t code, uint32_t key, intptr_t)
{
    if (!IsVisible() || !IsEnabled() || code != ev::KeyDown)
        return false;
    switch (key) {
    case vk::End: value = max; break;
    case vk::Home: value = 0; break;
    case vk::Left:
    case vk::Down:
        if (value != 0)
            --value;
        break;
    case vk::Up:
    case vk::Right:
        if (value < max)
            ++value;
        break;
    default: return false;
    }
    Notify(note::ValueChanged);
    return true;
}
