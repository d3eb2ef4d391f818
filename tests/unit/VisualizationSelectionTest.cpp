/*
 * Checks how selecting a view by index or name changes the current view, the transition state and
 * the overlay's messages. The fixture gives each of its tests three registered views and one
 * shared clock, whose value a started transition records as its start time. Transitions are
 * registered by the tests that need them, so selection can also be checked with an empty
 * transition list. The last test drives a transition list directly, with no views.
 */
#include "common/AppClock.h"
#include "overlay/Overlay.h"
#include "transitions/TransitionList.h"
#include "visualizations/Visualization.h"
#include "visualizations/VisualizationList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

class NamedView : public Visualization {
public:
    explicit NamedView(const char16_t* text) { SetName(text); }
    bool Render(const FrameContext&) override { return true; }
};

class VisualizationSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order of adding fixes the indices the tests use: First is 0, Second 1, Third 2.
        for (const char16_t* name : {u"First", u"Second", u"Third"})
            ASSERT_TRUE(views.AddVisualization(new NamedView(name)));
    }
    // Declared first because the members below take its address; members are destroyed in reverse
    // order, so the clock outlives them.
    AppClock time{5000.25, 0};
    Overlay overlay{&time};
    TransitionList transitions{&time};
    VisualizationList views{&overlay, &transitions}; // owns the views
};

TEST_F(VisualizationSelection, RefusesANameAlreadyRegistered)
{
    // It can live on the stack because a refused view is not taken over by the list; an accepted
    // one must come from new, as below.
    NamedView duplicate(u"Second");
    EXPECT_FALSE(views.AddVisualization(&duplicate));
    EXPECT_FALSE(views.AddVisualization(nullptr));
    EXPECT_EQ(views.visualizations.Count(), 3);
    EXPECT_TRUE(views.AddVisualization(new NamedView(u"second"))); // names compare case-sensitively
    EXPECT_EQ(views.visualizations.Count(), 4);
}

TEST_F(VisualizationSelection, ReselectingTheShownViewStillStartsATransition)
{
    RegisterTransitions(&transitions);
    const int target = transitions.currentTarget;
    const int messages = overlay.messages.Count();
    EXPECT_TRUE(views.SelectVisualization(0));
    EXPECT_EQ(views.currentVisualization, 0u);
    // The target alternates between 0 and 1, so one selection gives 1 - target and the second one
    // below brings it back.
    EXPECT_EQ(transitions.currentTarget, 1 - target);
    EXPECT_EQ(transitions.transitionStart, 5000.25);
    EXPECT_LT(transitions.currentTransition, 13u);
    EXPECT_EQ(overlay.messages.Count(), messages); // no news, so no message

    // Moving the clock lets the second start time be told apart from the first, 5000.25.
    time.clock = 5001;
    EXPECT_TRUE(views.SelectVisualization(2));
    EXPECT_EQ(views.currentVisualization, 2u);
    EXPECT_EQ(transitions.currentTarget, target);
    EXPECT_EQ(transitions.transitionStart, 5001.0);
    ASSERT_EQ(overlay.messages.Count(), messages + 1);
    EXPECT_EQ(std::u16string(overlay.messages.At<OutputMessage>(messages)->text.Text()), u"visualization: \x02"
                                                                                         u"Third\x01");
}

TEST_F(VisualizationSelection, EachSelectionDrawsItsTransitionAtRandomFromAllThirteen)
{
    RegisterTransitions(&transitions);
    // A fixed seed makes the std::rand sequence the same on every run.
    std::srand(1);
    std::set<unsigned> started;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(views.SelectVisualization(unsigned(i % 3)));
        started.insert(transitions.currentTransition);
    }
    // Missing one of 13 in 200 fair draws has a chance of about 1 in 700 000.
    EXPECT_EQ(started.size(), 13u);
}

TEST_F(VisualizationSelection, AnIndexBeyondTheListChangesNothing)
{
    RegisterTransitions(&transitions);
    // Start from view 1 rather than the initial 0, so that a wrong reset to 0 would show. With
    // three views, 3 is the first index out of range.
    views.SelectVisualization(1);
    const int target = transitions.currentTarget;
    const double start = transitions.transitionStart;
    EXPECT_FALSE(views.SelectVisualization(3));
    EXPECT_EQ(views.currentVisualization, 1u);
    EXPECT_EQ(transitions.currentTarget, target);
    EXPECT_EQ(transitions.transitionStart, start);
}

TEST_F(VisualizationSelection, WithoutTransitionsSelectsWithoutStartingOne)
{
    // No transitions are registered here. The clock stands at 5000.25, so a start time still at 0
    // shows that none was started.
    EXPECT_TRUE(views.SelectVisualization(1));
    EXPECT_EQ(views.currentVisualization, 1u);
    EXPECT_EQ(transitions.currentTarget, 0);
    EXPECT_EQ(transitions.transitionStart, 0.0);
}

TEST_F(VisualizationSelection, ByNameNeedsTheExactName)
{
    EXPECT_TRUE(views.SelectVisualizationByName(u"Third"));
    EXPECT_EQ(views.currentVisualization, 2u);
    // One name differs only in case and the next is a mere prefix; both must fail and leave view 2
    // selected.
    EXPECT_FALSE(views.SelectVisualizationByName(u"first"));
    EXPECT_FALSE(views.SelectVisualizationByName(u"Thir"));
    EXPECT_EQ(views.currentVisualization, 2u);
    EXPECT_EQ(views.CurrentVisualization()->GetName()->Text(), std::u16string(u"Third"));
}

TEST(StartTransition, RefusesAnIndexOutOfRange)
{
    AppClock time;
    TransitionList transitions(&time);
    RegisterTransitions(&transitions);
    // Thirteen transitions give valid indices 0 to 12, so 13 and 12 test both sides of the limit.
    EXPECT_FALSE(transitions.StartTransition(13));
    EXPECT_EQ(transitions.currentTarget, 0);
    EXPECT_EQ(transitions.transitionStart, 0.0);
    time.clock = 77.5;
    EXPECT_TRUE(transitions.StartTransition(12));
    EXPECT_EQ(transitions.currentTransition, 12u);
    EXPECT_EQ(transitions.currentTarget, 1);
    EXPECT_EQ(transitions.transitionStart, 77.5);
}

} // namespace
