#pragma once
#include "ui/Toolkit.h"
#include "ui/Window.h"

class ComboBox;
class Label;
class Slider;

// The root of the widget tree: a frameless window over the whole back buffer
// holding the top-level windows. It is also the toolkit its widgets draw with.
class UserInterface : public Window, public Toolkit {
public:
    UserInterface();

    bool Draw() override;
    bool Update() override;
    Toolkit* AsToolkit() override { return this; }
    // A shown, enabled window of the tree lies under point: a press there is
    // the toolkit's.
    bool HasWindowAt(const Point& point);

    // Factories; the caller owns the result until it adds it somewhere. The
    // window is added to this root at once.
    Window* CreateWindow(const Point& position, const Point& size, const Point& minimum, const Point& maximum,
                         const char16_t* title);
    Button* CreateButton(int32_t id, const Point& position, const Point& size, const char16_t* text);
    ComboBox* CreateComboBox(int32_t id, const Point& position, const Point& size);
    Label* CreateLabel(const Point& position, const Point& size, const char16_t* text);
    Slider* CreateSlider(int32_t id, const Point& position, const Point& size, uint32_t maximum, uint32_t value);

    // The root follows a back buffer that changed only one side too (a window
    // the user sizes); otherwise both sides must change.
    bool followsEitherSide = false;
};
