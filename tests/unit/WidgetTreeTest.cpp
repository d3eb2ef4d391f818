/*
 * Builds small widget trees under the fixture's root and checks what the tree as a whole decides:
 * hit testing, visibility, focus, anchoring, closing and guides. The tests set positions and sizes
 * relative to the parent, attach the widgets with AddChild and then query or change them. The
 * outcome often depends on ancestors as well as on the widget's own flags. Cases with many numbers
 * are tables run through parameterized fixtures. Widgets attached to the root are not deleted by
 * the tests, while one taken out with RemoveChild is.
 */
#include "support/ProbeWidget.h"
#include "support/ToolkitFixture.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;
class WidgetTree : public ToolkitFixture {};

struct ContainsCase {
    Point point;
    bool inside;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// namespace as ContainsCase. Without it a failing case would be reported as raw bytes.
void PrintTo(const ContainsCase& c, std::ostream* os)
{
    *os << "(" << c.point.x << ", " << c.point.y << ")" << (c.inside ? " inside" : " outside");
}

class WidgetContainsPoint : public ToolkitFixture, public ::testing::WithParamInterface<ContainsCase> {};

// A 10 x 10 widget at (5, 5) inside a parent at (100, 200): both far edges count.
TEST_P(WidgetContainsPoint, IncludesBothEdgesOnTheScreenPosition)
{
    Widget* parent = new Widget();
    parent->SetPosition(Point(100, 200));
    parent->SetSize(Point(50, 50));
    Widget* child = new Widget();
    child->SetPosition(Point(5, 5));
    child->SetSize(Point(10, 10));
    parent->AddChild(child);
    root->AddChild(parent);
    EXPECT_EQ(child->ContainsPoint(GetParam().point), GetParam().inside);
}

// The child's screen rectangle runs from 100 + 5 = 105 to 115 across and from 205 to 215 down. 104
// and 116 therefore miss by one pixel, as do 204 and 216. The last case, (5, 5), is the child's
// position within its parent and must miss, because points are given in screen coordinates.
INSTANTIATE_TEST_SUITE_P(Edges, WidgetContainsPoint,
                         ::testing::Values(ContainsCase{{105, 205}, true}, ContainsCase{{115, 215}, true},
                                           ContainsCase{{115, 205}, true}, ContainsCase{{104, 210}, false},
                                           ContainsCase{{116, 210}, false}, ContainsCase{{110, 204}, false},
                                           ContainsCase{{110, 216}, false}, ContainsCase{{5, 5}, false}));

TEST_F(WidgetTree, AChildOfAnInvisibleParentIsNeitherHitNorVisible)
{
    Widget* parent = new Widget();
    parent->SetSize(Point(100, 100));
    Widget* child = new Widget();
    child->SetSize(Point(10, 10));
    parent->AddChild(child);
    root->AddChild(parent);
    EXPECT_EQ(parent->ChildAt(Point(5, 5)), child);
    // Hiding the parent alone is the point here: the child's own visibility is not touched, so the
    // answers below must come from looking up the tree.
    parent->SetVisible(false);
    EXPECT_FALSE(child->IsVisible());
    EXPECT_FALSE(child->ContainsPoint(Point(5, 5)));
    EXPECT_EQ(parent->ChildAt(Point(5, 5)), nullptr);
}

TEST_F(WidgetTree, ChildAtSkipsDisabledChildrenAndFallsBackToTheContainer)
{
    Widget* parent = new Widget();
    parent->SetSize(Point(100, 100));
    Widget* first = new Widget();
    first->SetSize(Point(10, 10));
    Widget* second = new Widget();
    second->SetSize(Point(20, 20));
    parent->AddChild(first);
    parent->AddChild(second);
    root->AddChild(parent);
    EXPECT_EQ(parent->ChildAt(Point(5, 5)), first); // list order decides
    first->SetEnabled(false);
    EXPECT_EQ(parent->ChildAt(Point(5, 5)), second);
    // (50, 50) lies in the 100 x 100 parent but beyond both children, so the container itself is
    // returned. (150, 50) is outside the container too, which gives null.
    EXPECT_EQ(parent->ChildAt(Point(50, 50)), parent);
    EXPECT_EQ(parent->ChildAt(Point(150, 50)), nullptr);
}

struct FocusStep {
    bool forward;
    int expected;
};

struct FocusCase {
    int startFocus; // -1: none
    FocusStep steps[4];
};

void PrintTo(const FocusCase& c, std::ostream* os) { *os << "from focus " << c.startFocus; }

class WidgetFocusMoves : public ToolkitFixture, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(WidgetFocusMoves, WrapAroundTheChildList)
{
    Widget* parent = new Widget();
    root->AddChild(parent);
    parent->SetFocus();
    for (int i = 0; i < 3; ++i)
        parent->AddChild(new Widget());
    // A start of -1 skips this call, leaving the parent with no focused child.
    if (GetParam().startFocus >= 0)
        parent->SetFocusedChild(GetParam().startFocus);
    EXPECT_EQ(parent->GetFocusedChildIndex(), GetParam().startFocus);
    for (const FocusStep& step : GetParam().steps) {
        EXPECT_TRUE(step.forward ? parent->FocusNext() : parent->FocusPrevious());
        EXPECT_EQ(parent->GetFocusedChildIndex(), step.expected);
    }
}

// With three children, the first step forward from no focus lands on 0 and the first step back on
// 2. The third case starts at 2 and crosses the end both ways: forward wraps to 0, back wraps to
// 2, back again gives 1, forward gives 2.
INSTANTIATE_TEST_SUITE_P(Sequences, WidgetFocusMoves,
                         ::testing::Values(FocusCase{-1, {{true, 0}, {true, 1}, {true, 2}, {true, 0}}},
                                           FocusCase{-1, {{false, 2}, {false, 1}, {false, 0}, {false, 2}}},
                                           FocusCase{2, {{true, 0}, {false, 2}, {false, 1}, {true, 2}}}));

TEST_F(WidgetTree, FocusMovesWithoutChildrenReportFalse)
{
    Widget* lonely = new Widget();
    root->AddChild(lonely);
    EXPECT_FALSE(lonely->FocusNext());
    EXPECT_FALSE(lonely->FocusPrevious());
}

TEST_F(WidgetTree, FocusingTheFocusedChildAgainSendsLostThenGained)
{
    Log log;
    ProbeWidget* probe = new ProbeWidget("p", &log);
    root->AddChild(probe);
    probe->SetFocus();
    // Drops whatever the first SetFocus logged, so the comparison below sees the events of the
    // second call alone, in order.
    log.clear();
    probe->SetFocus();
    EXPECT_EQ(log, (Log{"p.event(20)", "p.event(19)"}));
}

TEST_F(WidgetTree, OnlyTheFocusPathHasFocusAndARemovedChildGetsItsFlagBack)
{
    Widget* a = new Widget();
    Widget* b = new Widget();
    Widget* inner = new Widget();
    root->AddChild(a);
    root->AddChild(b);
    b->AddChild(inner);
    inner->SetFocus(); // focuses b on the way
    EXPECT_TRUE(inner->HasFocus());
    EXPECT_TRUE(b->HasFocus());
    EXPECT_FALSE(a->HasFocus());
    a->SetFocus();
    EXPECT_FALSE(inner->HasFocus()); // its own flag is still set, its parent's is not
    EXPECT_EQ(root->GetFocusedChildIndex(), 0);

    // Index 0 is a, which was added first and holds the focus at this moment.
    root->RemoveChild(0);
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_TRUE(a->HasFocus());
    EXPECT_EQ(root->GetChildCount(), 1);
    // A removed widget has no parent left to delete it, so the test must.
    delete a;
}

struct AnchorCase {
    int32_t anchors;
    Point position, size;
};

void PrintTo(const AnchorCase& c, std::ostream* os) { *os << "anchors " << c.anchors; }

class WidgetAnchors : public ToolkitFixture, public ::testing::WithParamInterface<AnchorCase> {};

// A child at (10, 20) sized 30 x 40 in a parent that grows by (+20, +10).
TEST_P(WidgetAnchors, FollowAParentResize)
{
    Widget* parent = new Widget();
    parent->SetSize(Point(100, 100));
    Widget* child = new Widget();
    child->SetPosition(Point(10, 20));
    child->SetSize(Point(30, 40));
    child->SetAnchors(GetParam().anchors);
    parent->AddChild(child);
    root->AddChild(parent);
    parent->SetSize(Point(120, 110));
    EXPECT_EQ(child->GetPosition(), GetParam().position);
    EXPECT_EQ(child->GetSize(), GetParam().size);
}

// The cases show one bit per edge: 1 left, 2 top, 4 right, 8 bottom. An axis with both edges set
// stretches, so 7 widens 30 to 50. With just the far edge set the child moves, so 12 shifts it
// from (10, 20) to (30, 30). With just the near edge or neither, as in 3 and 0, that axis stays as
// it was.
INSTANTIATE_TEST_SUITE_P(Bits, WidgetAnchors,
                         ::testing::Values(AnchorCase{0, {10, 20}, {30, 40}}, AnchorCase{3, {10, 20}, {30, 40}},
                                           AnchorCase{7, {10, 20}, {50, 40}}, AnchorCase{12, {30, 30}, {30, 40}},
                                           AnchorCase{15, {10, 20}, {50, 50}}, AnchorCase{4, {30, 20}, {30, 40}},
                                           AnchorCase{10, {10, 20}, {30, 50}}, AnchorCase{9, {10, 30}, {30, 40}}));

TEST_F(WidgetTree, CloseRemovesTheWidgetFromItsParentAndDeletesItWithItsChildren)
{
    int destroyed = 0;
    ProbeWidget* outer = new ProbeWidget("outer", nullptr);
    ProbeWidget* inner = new ProbeWidget("inner", nullptr);
    // Both probes share one counter, so 2 means that the child was destroyed along with the widget
    // that was closed. After Close neither pointer may be used.
    outer->destroyed = inner->destroyed = &destroyed;
    outer->AddChild(inner);
    root->AddChild(outer);
    EXPECT_TRUE(outer->Close());
    EXPECT_EQ(root->GetChildCount(), 0);
    EXPECT_EQ(destroyed, 2);
}

TEST_F(WidgetTree, GuidesAreActiveOnlyAlongTheFocusPath)
{
    Widget* a = new Widget();
    Widget* b = new Widget();
    root->AddChild(a);
    root->AddChild(b);
    b->SetFocus();
    EXPECT_FALSE(b->IsGuideActive());
    // The switch is set on the root alone. The focused b reports guides through it, while its
    // unfocused sibling a does not.
    root->SetShowGuides(!root->IsGuideActive()); // F8
    EXPECT_TRUE(root->IsGuideActive());
    EXPECT_TRUE(b->IsGuideActive());
    EXPECT_FALSE(a->IsGuideActive());
}

} // namespace
