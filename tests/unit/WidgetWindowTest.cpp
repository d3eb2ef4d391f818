/*
 * Exercises top-level windows and the root by sending mouse and key events through the fixture,
 * then reading back the state they leave. Size limits are tested directly through SetSize, while
 * dragging, resizing, closing and minimizing go through presses, moves and releases at computed
 * screen points. The Boolean result of a sent event is part of the expectation: it tells whether
 * the tree consumed the event. Several tests focus the window first, because the first click on an
 * unfocused window merely focuses it.
 */
#include "support/ToolkitFixture.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace {

class WidgetRoot : public ToolkitFixture {};

struct LimitCase {
    Point minimum, maximum, request, result;
};

void PrintTo(const LimitCase& c, std::ostream* os)
{
    *os << "min " << c.minimum.x << "x" << c.minimum.y << " max " << c.maximum.x << "x" << c.maximum.y << " asked "
        << c.request.x << "x" << c.request.y;
}

class WidgetWindowLimits : public ToolkitFixture, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(WidgetWindowLimits, ClampTheRequestedSize)
{
    Window* window = root->CreateWindow(Point(0, 0), Point(300, 280), GetParam().minimum, GetParam().maximum, u"W");
    window->SetSize(GetParam().request);
    EXPECT_EQ(window->GetSize(), GetParam().result);
}

// A maximum of 0 leaves that axis unbounded: with all limits 0, 5 x 3000 passes unchanged. In the
// fifth case the width 80 is cut to 50, while the height 20 is raised to 100 although the maximum
// height is 0. Negative requests are raised to the minimum, as -40 becomes 300.
INSTANTIATE_TEST_SUITE_P(Sizes, WidgetWindowLimits,
                         ::testing::Values(LimitCase{{300, 280}, {500, 280}, {420, 600}, {420, 280}},
                                           LimitCase{{300, 280}, {500, 280}, {900, 10}, {500, 280}},
                                           LimitCase{{300, 280}, {500, 280}, {-40, 280}, {300, 280}},
                                           LimitCase{{0, 0}, {0, 0}, {5, 3000}, {5, 3000}},
                                           LimitCase{{0, 100}, {50, 0}, {80, 20}, {50, 100}},
                                           // A minimum above the maximum wins.
                                           LimitCase{{400, 0}, {350, 0}, {380, 10}, {400, 10}}));

TEST_F(WidgetRoot, CreateWindowKeepsASizeOutsideItsLimits)
{
    Window* window = root->CreateWindow(Point(0, 0), Point(100, 100), Point(300, 280), Point(500, 280), u"W");
    // The limits act on later SetSize calls, not on the size given at creation, so 100 x 100
    // survives a minimum of 300 x 280.
    EXPECT_EQ(window->GetSize(), Point(100, 100));
    EXPECT_TRUE(window->IsResizable());
    EXPECT_EQ(root->GetChild(0), window);
}

// A resizable window at (40, 80) sized 300 x 280, limited to 300..500 wide.
class WidgetWindow : public ToolkitFixture {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the next line already uses root.
        ToolkitFixture::SetUp();
        window = root->CreateWindow(Point(40, 80), Point(300, 280), Point(300, 280), Point(500, 280), u"W");
    }
    Window* window = nullptr;
    const Point title{100, 90};
};

TEST_F(WidgetWindow, TheFirstClickFocusesAndTheSecondOnTheTitleDrags)
{
    EXPECT_FALSE(window->HasFocus());
    EXPECT_TRUE(Send(ev::LeftDown, title));
    EXPECT_TRUE(window->HasFocus());
    // The click that gave the focus started no drag, so its release is not consumed and the mouse
    // was never captured.
    EXPECT_FALSE(Send(ev::LeftUp, title));
    EXPECT_EQ(mainWindow.captures, 0);

    EXPECT_TRUE(Send(ev::LeftDown, title));
    EXPECT_EQ(mainWindow.captures, 1);
    EXPECT_TRUE(Send(ev::MouseMove, Point(130, 70)));
    EXPECT_TRUE(Send(ev::MouseMove, Point(125, 75)));
    // The window moves by the pointer's total travel since the press, not by the last step: from
    // (100, 90) to (125, 75) is (+25, -15), which takes (40, 80) to (65, 65).
    EXPECT_EQ(window->GetPosition(), Point(65, 65));
    EXPECT_TRUE(Send(ev::LeftUp, Point(125, 75)));
    EXPECT_EQ(mainWindow.releases, 1);
    EXPECT_FALSE(Send(ev::MouseMove, Point(300, 300)));
    EXPECT_EQ(window->GetPosition(), Point(65, 65));
}

TEST_F(WidgetWindow, TheGripResizesWithinTheLimitsAndTheChildrenFollow)
{
    Widget* stretched = new Widget();
    stretched->SetSize(Point(280, 19));
    stretched->SetAnchors(7);
    Widget* cornered = new Widget();
    cornered->SetPosition(Point(216, 248));
    cornered->SetAnchors(12);
    window->AddChild(stretched);
    window->AddChild(cornered);
    window->SetFocus();
    // Two pixels in from the bottom right corner, at (338, 358), which is within the grip.
    Point grip(40 + 300 - 2, 80 + 280 - 2);
    EXPECT_TRUE(Send(ev::LeftDown, grip));
    EXPECT_TRUE(Send(ev::MouseMove, Point(grip.x + 150, grip.y + 60)));
    EXPECT_EQ(window->GetSize(), Point(450, 280)); // height is fixed by equal limits
    // Still measured from the press: 300 + 400 = 700 is cut to the maximum of 500.
    EXPECT_TRUE(Send(ev::MouseMove, Point(grip.x + 400, grip.y + 60)));
    EXPECT_EQ(window->GetSize(), Point(500, 280));
    EXPECT_TRUE(Send(ev::LeftUp, Point(grip.x + 400, grip.y + 60)));
    // The window grew by 200 in width and 0 in height. Anchors 7 stretch the first child from 280
    // to 480, and anchors 12 move the second from x 216 to 416.
    EXPECT_EQ(stretched->GetSize(), Point(480, 19));
    EXPECT_EQ(cornered->GetPosition(), Point(416, 248));
}

TEST_F(WidgetWindow, TheCloseButtonClosesOnlyWhenReleasedOverIt)
{
    window->SetFocus();
    Rect close = window->GetCloseButtonRect();
    EXPECT_EQ(close, Rect(40 + 300 - 21, 85, 40 + 300 - 5, 99));
    Point on(close.left + 3, close.top + 3);
    EXPECT_TRUE(Send(ev::LeftDown, on));
    EXPECT_TRUE(window->IsClosePressed());
    // Released at x 292, left of the button's edge at 319, so the press is cancelled and the
    // window survives.
    EXPECT_TRUE(Send(ev::LeftUp, Point(on.x - 30, on.y)));
    EXPECT_FALSE(window->IsClosePressed());
    // An ASSERT, because the click below makes sense only while the window still exists.
    ASSERT_EQ(root->GetChildCount(), 1);

    EXPECT_TRUE(Click(on));
    EXPECT_EQ(root->GetChildCount(), 0); // deleted
}

TEST_F(WidgetWindow, TheMinimizeButtonParksTheWindowAtTheBottomLeft)
{
    window->SetFocus();
    Rect button = window->GetMinimizeButtonRect();
    EXPECT_EQ(button, Rect(40 + 300 - 39, 85, 40 + 300 - 23, 99));
    // Clicks on the bottom edge itself, y 99, which still counts as part of the button.
    EXPECT_TRUE(Click(Point(button.left + 1, button.bottom)));
    EXPECT_EQ(window->GetPosition(), Point(0, 500 - 22));
}

TEST_F(WidgetWindow, AClickOutsideTakesTheFocusAwayUnlessModal)
{
    window->SetFocus();
    EXPECT_FALSE(Send(ev::LeftDown, Point(700, 450)));
    EXPECT_FALSE(window->HasFocus());
    EXPECT_EQ(root->GetFocusedChildIndex(), -1);

    window->SetFocus();
    // This flag is what makes the window modal here: the same outside click is now consumed and
    // the focus stays.
    window->SetPressed(true);
    EXPECT_TRUE(Send(ev::LeftDown, Point(700, 450)));
    EXPECT_TRUE(window->HasFocus());
}

TEST_F(WidgetWindow, TabAndArrowsMoveTheFocusBetweenTopLevelWindows)
{
    Window* second = root->CreateWindow(Point(400, 80), Point(100, 100), Point(), Point(), u"X");
    using namespace platform;
    // With nothing focused, Tab picks the first window. Down goes on to the second, and Right
    // wraps round to the first.
    EXPECT_TRUE(Key(ev::KeyDown, vk::Tab));
    EXPECT_TRUE(window->HasFocus());
    EXPECT_TRUE(Key(ev::KeyDown, vk::Down));
    EXPECT_TRUE(second->HasFocus());
    EXPECT_TRUE(Key(ev::KeyDown, vk::Right));
    EXPECT_TRUE(window->HasFocus());
    EXPECT_FALSE(Key(ev::KeyUp, vk::Tab));
}

TEST_F(WidgetRoot, WithoutWindowsTheRootPassesArrowsOnButKeepsTab)
{
    using namespace platform;
    EXPECT_TRUE(Key(ev::KeyDown, vk::Tab));
    EXPECT_FALSE(Key(ev::KeyDown, vk::Left));
    EXPECT_FALSE(Key(ev::KeyDown, vk::Up));
    EXPECT_FALSE(Key(ev::KeyDown, vk::End));
}

TEST_F(WidgetRoot, TheRootFollowsTheBackBufferOnlyWhenBothSidesChange)
{
    EXPECT_EQ(root->GetSize(), Point(800, 500));
    graphics->presentParameters.backBufferWidth = 1024;
    // The root takes its size from the back buffer in Update. With the width changed alone it
    // keeps 800 x 500, and it follows once the height differs too.
    root->Update();
    EXPECT_EQ(root->GetSize(), Point(800, 500));
    graphics->presentParameters.backBufferHeight = 768;
    root->Update();
    EXPECT_EQ(root->GetSize(), Point(1024, 768));
}

TEST_F(WidgetWindow, HoverFollowsTheWidgetUnderThePointer)
{
    Widget* child = new Widget();
    // On the screen the child covers (50, 110) to (100, 130), so (60, 115) hits it, (200, 300)
    // hits just the window, and (700, 450) reaches nothing but the root.
    child->SetPosition(Point(10, 30));
    child->SetSize(Point(50, 20));
    window->AddChild(child);
    // Each container marks the widget under the pointer among its own children.
    Send(ev::MouseMove, Point(60, 115));
    EXPECT_TRUE(child->IsHover());
    EXPECT_TRUE(window->IsHover());
    Send(ev::MouseMove, Point(200, 300));
    EXPECT_FALSE(child->IsHover());
    EXPECT_TRUE(window->IsHover());
    Send(ev::MouseMove, Point(700, 450));
    EXPECT_FALSE(window->IsHover());
    EXPECT_TRUE(root->IsHover());
}

} // namespace
