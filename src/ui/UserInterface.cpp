#include "ui/UserInterface.h"

#include "graphics/Graphics.h"
#include "ui/ComboBox.h"
#include "ui/Label.h"
#include "ui/Slider.h"

UserInterface::UserInterface()
{
    // HandleMouse tests these flags on a press, so the root can be neither dragged nor resized by
    // the mouse.
    movable = false;
    resizable = false;
    closeShown = false;
    minimizeShown = false;
}

// Goes past Window::Draw, which would paint a panel and a title bar across the whole back buffer.
bool UserInterface::Draw() { return Widget::Draw(); }

bool UserInterface::Update()
{
    if (graphics) {
        Point backBuffer(graphics->Width(), graphics->Height());
        const bool changed = followsEitherSide ? size != backBuffer : size.x != backBuffer.x && size.y != backBuffer.y;
        if (changed)
            SetSize(backBuffer);
    }
    return Widget::Update();
}

bool UserInterface::HasWindowAt(const Point& point)
{
    if (!IsVisible() || !IsEnabled())
        return false;
    Widget* under = ChildAt(point);
    // ChildAt answers the root itself where no child is hit, which must not count as a window.
    return under && under != this;
}

Window* UserInterface::CreateWindow(const Point& position, const Point& size, const Point& minimum,
                                    const Point& maximum, const char16_t* title)
{
    Window* window = new Window();
    window->SetPosition(position);
    window->SetSize(size); // before the limits, so that it is not clamped
    window->SetText(title);
    window->SetMinSize(minimum);
    window->SetMaxSize(maximum);
    window->SetResizable(true);
    AddChild(window);
    return window;
}

Button* UserInterface::CreateButton(int32_t id, const Point& position, const Point& size, const char16_t* text)
{
    Button* button = new Button();
    button->SetPosition(position);
    button->SetSize(size);
    button->SetText(text);
    button->SetId(id);
    return button;
}

ComboBox* UserInterface::CreateComboBox(int32_t id, const Point& position, const Point& size)
{
    ComboBox* combo = new ComboBox();
    combo->SetPosition(position);
    combo->SetSize(size);
    combo->SetId(id);
    return combo;
}

Label* UserInterface::CreateLabel(const Point& position, const Point& size, const char16_t* text)
{
    Label* label = new Label();
    label->SetPosition(position);
    label->SetSize(size);
    label->SetText(text);
    return label;
}

Slider* UserInterface::CreateSlider(int32_t id, const Point& position, const Point& size, uint32_t maximum,
                                    uint32_t value)
{
    Slider* slider = new Slider();
    slider->SetPosition(position);
    slider->SetSize(size);
    slider->SetValue(value);
    slider->SetMax(maximum);
    slider->SetId(id);
    return slider;
}
