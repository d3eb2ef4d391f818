#pragma once
#include <cstdint>

// Event codes passed to Widget::HandleEvent as (code, a, b).
namespace ev {
enum : uint32_t {
    LeftDown = 0, // a: pointer to the cursor Point
    LeftUp = 1,
    RightDown = 2,
    RightUp = 3,
    MiddleDown = 4,
    MiddleUp = 5,
    LeftDoubleClick = 6,
    RightDoubleClick = 7,
    MiddleDoubleClick = 8,
    MouseMove = 9,
    Key = 12, // a: virtual-key code
    KeyUp = 13,
    KeyDown = 14,
    Closing = 15, // codes 15 to 31 are sent by a widget to itself
    ParentChanged = 16,
    ChildAdded = 17,
    ChildRemoved = 18,
    FocusGained = 19,
    FocusLost = 20,
    SizeChanged = 24,
    PositionChanged = 25,
    VisibilityChanged = 28,
    EnabledChanged = 29,
    HoverChanged = 30,
    IdChanged = 31,
    Notify = 32, // a: notification code, b: the sending control
};
} // namespace ev

// Notification codes a control sends to its parent with ev::Notify.
namespace note {
enum : uint32_t {
    Click = 10,
    SelectionChanged = 30,
    ValueChanged = 40,
};
} // namespace note
