#include "support/ProbeWidget.h"
#include "support/ToolkitFixture.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

// A window at (100, 100) sized 200 x 150 holding two probes: "focused" at
// (10, 30) and "under" at (10, 80), each 50 x 20. The window and its
// "focused" child have the focus.
class WidgetDispatch : public ToolkitFixture {
protected:
    void SetUp() override
    {
        ToolkitFixture::SetUp();
        window = root->CreateWindow(Point(100, 100), Point(200, 150), Point(), Point(), u"Probe");
        focused = new ProbeWidget("focused", &log);
        focused->SetPosition(Point(10, 30));
        focused->SetSize(Point(50, 20));
        under = new ProbeWidget("under", &log);
        under->SetPosition(Point(10, 80));
        under->SetSize(Point(50, 20));
        window->AddChild(focused);
        window->AddChild(under);
        focused->SetFocus();
        log.clear();
    }

    Log log;
    Window* window = nullptr;
    ProbeWidget* focused = nullptr;
    ProbeWidget* under = nullptr;
    const Point overUnder{130, 190};
};

TEST_F(WidgetDispatch, MouseGoesToTheFocusedChildThenTheControlUnderTheCursor)
{
    EXPECT_FALSE(Send(ev::RightDown, overUnder));
    // The root offers the event to the window, whose dispatch runs; then the root
    // offers it to the window's HandleMouse and, as the window is also under the
    // cursor, runs the window's dispatch once more.
    Log once{"focused.event(2)", "focused.mouse(2)", "under.event(2)", "under.mouse(2)"};
    Log expected = once;
    expected.insert(expected.end(), once.begin(), once.end());
    EXPECT_EQ(log, expected);
}

TEST_F(WidgetDispatch, TheFirstWidgetThatConsumesStopsTheMouseEvent)
{
    focused->consumeMouse = ev::LeftDoubleClick;
    EXPECT_TRUE(Send(ev::LeftDoubleClick, overUnder));
    EXPECT_EQ(log, (Log{"focused.event(6)", "focused.mouse(6)"}));

    log.clear();
    under->consumeEvent = ev::MouseMove;
    EXPECT_TRUE(Send(ev::MouseMove, overUnder));
    EXPECT_EQ(log, (Log{"focused.event(9)", "focused.mouse(9)", "under.event(9)"}));
}

TEST_F(WidgetDispatch, KeysTravelOnlyAlongTheFocusPath)
{
    EXPECT_FALSE(Key(ev::KeyUp, 'A'));
    EXPECT_EQ(log, (Log{"focused.event(13)", "focused.key(13)"}));
    log.clear();
    focused->consumeKey = ev::KeyDown;
    EXPECT_TRUE(Key(ev::KeyDown, 'A'));
    EXPECT_EQ(log, (Log{"focused.event(14)", "focused.key(14)"}));
}

TEST_F(WidgetDispatch, MiddleButtonEventsReachOnlyTheFocusedHandleEvent)
{
    for (uint32_t code : {ev::MiddleDown, ev::MiddleUp, ev::MiddleDoubleClick}) {
        log.clear();
        EXPECT_FALSE(Send(code, overUnder));
        EXPECT_EQ(log, Log{"focused.event(" + std::to_string(code) + ")"});
    }
}

TEST_F(WidgetDispatch, AModalWindowConsumesWhatItsChildrenLeave)
{
    EXPECT_FALSE(Key(ev::KeyDown, 'A'));
    window->SetPressed(true); // modal
    EXPECT_TRUE(Key(ev::KeyDown, 'A'));
    EXPECT_TRUE(Send(ev::MiddleDown, Point(700, 400)));
    // A move inside the modal window still updates the root's hover state.
    EXPECT_TRUE(Send(ev::MouseMove, Point(110, 110)));
    EXPECT_TRUE(window->IsHover());
}

TEST_F(WidgetDispatch, AHiddenOrDisabledTreeConsumesNothing)
{
    window->SetPressed(true);
    root->SetVisible(!root->IsVisible()); // F9
    EXPECT_FALSE(Send(ev::LeftDown, overUnder));
    EXPECT_FALSE(Key(ev::KeyDown, platform::vk::Tab));
    EXPECT_EQ(root->ChildAt(overUnder), nullptr);
    EXPECT_TRUE(log.empty());
    root->SetVisible(true);
    root->SetEnabled(!root->IsEnabled()); // F11
    log.clear();
    EXPECT_FALSE(Send(ev::LeftDown, overUnder));
    EXPECT_FALSE(Key(ev::KeyDown, platform::vk::Tab));
    EXPECT_TRUE(log.empty());
}

// Records what a window hands to its listener or callback.
struct NotificationSink : WidgetListener {
    bool OnWidgetEvent(Widget** sender, uint32_t code, intptr_t reserved) override
    {
        senders.push_back(*sender);
        codes.push_back(code);
        reserveds.push_back(reserved);
        return answer;
    }
    std::vector<Widget*> senders;
    std::vector<uint32_t> codes;
    std::vector<intptr_t> reserveds;
    bool answer = true;
};

NotificationSink* callbackSink = nullptr;
bool SinkCallback(Widget** sender, uint32_t code, intptr_t reserved)
{
    return callbackSink->OnWidgetEvent(sender, code, reserved);
}

TEST_F(WidgetDispatch, NotificationsGoToTheCallbackBeforeTheListener)
{
    NotificationSink listener, callback;
    window->SetListener(&listener);
    EXPECT_TRUE(window->HandleEvent(ev::Notify, note::Click, intptr_t(under)));
    EXPECT_EQ(listener.senders, std::vector<Widget*>{under});
    EXPECT_EQ(listener.codes, std::vector<uint32_t>{note::Click});
    EXPECT_EQ(listener.reserveds, std::vector<intptr_t>{0});

    callbackSink = &callback;
    window->SetEventCallback(SinkCallback);
    callback.answer = false;
    EXPECT_FALSE(window->HandleEvent(ev::Notify, note::ValueChanged, intptr_t(focused)));
    EXPECT_EQ(callback.codes, std::vector<uint32_t>{note::ValueChanged});
    EXPECT_EQ(listener.codes.size(), 1u); // not asked once a callback is set
    callbackSink = nullptr;
}

} // namespace
