#include "common/AppClock.h"
#include "graphics/Graphics.h"
#include "transitions/TransitionList.h"
#include "visualizations/Visualization.h"

#include <gtest/gtest.h>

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
        for (const char16_t* name : {u"First", u"Second", u"Third"})
            ASSERT_TRUE(graphics.AddVisualization(new NamedView(name)));
    }
    AppClock time{5000.25, 0};
    Graphics graphics{&time}; // owns the views
};

TEST_F(VisualizationSelection, RefusesANameAlreadyRegistered)
{
    NamedView duplicate(u"Second");
    EXPECT_FALSE(graphics.AddVisualization(&duplicate));
    EXPECT_FALSE(graphics.AddVisualization(nullptr));
    EXPECT_EQ(graphics.visualizations.Count(), 3);
    EXPECT_TRUE(graphics.AddVisualization(new NamedView(u"second"))); // names compare case-sensitively
    EXPECT_EQ(graphics.visualizations.Count(), 4);
}

TEST_F(VisualizationSelection, ReselectingTheShownViewStillStartsATransition)
{
    RegisterTransitions(&graphics);
    const int target = graphics.currentTarget;
    const int messages = graphics.messages.Count();
    EXPECT_TRUE(graphics.SelectVisualization(0));
    EXPECT_EQ(graphics.currentVisualization, 0u);
    EXPECT_EQ(graphics.currentTarget, 1 - target);
    EXPECT_EQ(graphics.transitionStart, 5000.25);
    EXPECT_LT(graphics.currentTransition, 13u);
    EXPECT_EQ(graphics.messages.Count(), messages); // no news, so no message

    time.clock = 5001;
    EXPECT_TRUE(graphics.SelectVisualization(2));
    EXPECT_EQ(graphics.currentVisualization, 2u);
    EXPECT_EQ(graphics.currentTarget, target);
    EXPECT_EQ(graphics.transitionStart, 5001.0);
    ASSERT_EQ(graphics.messages.Count(), messages + 1);
    EXPECT_EQ(std::u16string(graphics.messages.At<OutputMessage>(messages)->text.Text()),
              u"visualization: \x02" u"Third\x01");
}

TEST_F(VisualizationSelection, AnIndexBeyondTheListChangesNothing)
{
    RegisterTransitions(&graphics);
    graphics.SelectVisualization(1);
    const int target = graphics.currentTarget;
    const double start = graphics.transitionStart;
    EXPECT_FALSE(graphics.SelectVisualization(3));
    EXPECT_EQ(graphics.currentVisualization, 1u);
    EXPECT_EQ(graphics.currentTarget, target);
    EXPECT_EQ(graphics.transitionStart, start);
}

TEST_F(VisualizationSelection, WithoutTransitionsSelectsWithoutStartingOne)
{
    EXPECT_TRUE(graphics.SelectVisualization(1));
    EXPECT_EQ(graphics.currentVisualization, 1u);
    EXPECT_EQ(graphics.currentTarget, 0);
    EXPECT_EQ(graphics.transitionStart, 0.0);
}

TEST_F(VisualizationSelection, ByNameNeedsTheExactName)
{
    EXPECT_TRUE(graphics.SelectVisualizationByName(u"Third"));
    EXPECT_EQ(graphics.currentVisualization, 2u);
    EXPECT_FALSE(graphics.SelectVisualizationByName(u"first"));
    EXPECT_FALSE(graphics.SelectVisualizationByName(u"Thir"));
    EXPECT_EQ(graphics.currentVisualization, 2u);
    EXPECT_EQ(graphics.CurrentVisualization()->GetName()->Text(), std::u16string(u"Third"));
}

TEST(StartTransition, RefusesAnIndexOutOfRange)
{
    AppClock time;
    Graphics graphics(&time);
    RegisterTransitions(&graphics);
    EXPECT_FALSE(graphics.StartTransition(13));
    EXPECT_EQ(graphics.currentTarget, 0);
    EXPECT_EQ(graphics.transitionStart, 0.0);
    time.clock = 77.5;
    EXPECT_TRUE(graphics.StartTransition(12));
    EXPECT_EQ(graphics.currentTransition, 12u);
    EXPECT_EQ(graphics.currentTarget, 1);
    EXPECT_EQ(graphics.transitionStart, 77.5);
}

} // namespace
