#include "app/Application.h"
#include "graphics/Graphics.h"
#include "transitions/TransitionList.h"
#include "visualizations/Visualization.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

class NamedView : public Visualization {
public:
    explicit NamedView(const char16_t* text) { SetName(text); }
    bool Render() override { return true; }
};

class VisualizationSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        Application::Instance()->clock = 5000.25;
        for (const char16_t* name : {u"First", u"Second", u"Third"})
            ASSERT_TRUE(graphics.AddVisualization(new NamedView(name)));
    }
    Graphics graphics; // owns the views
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

    Application::Instance()->clock = 5001;
    EXPECT_TRUE(graphics.SelectVisualization(2));
    EXPECT_EQ(graphics.currentVisualization, 2u);
    EXPECT_EQ(graphics.currentTarget, target);
    EXPECT_EQ(graphics.transitionStart, 5001.0);
    ASSERT_EQ(graphics.messages.Count(), messages + 1);
    EXPECT_EQ(std::u16string(graphics.messages.At<OutputMessage>(messages)->text.Text()),
              u"visualization: \x02" u"Third\x01");
}

TEST_F(VisualizationSelection, EachSelectionDrawsItsTransitionAtRandomFromAllThirteen)
{
    RegisterTransitions(&graphics);
    std::srand(1);
    std::set<unsigned> started;
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(graphics.SelectVisualization(unsigned(i % 3)));
        started.insert(graphics.currentTransition);
    }
    // Missing one of 13 in 200 fair draws has a chance of about 1 in 700 000.
    EXPECT_EQ(started.size(), 13u);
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
    Graphics graphics;
    RegisterTransitions(&graphics);
    EXPECT_FALSE(graphics.StartTransition(13));
    EXPECT_EQ(graphics.currentTarget, 0);
    EXPECT_EQ(graphics.transitionStart, 0.0);
    Application::Instance()->clock = 77.5;
    EXPECT_TRUE(graphics.StartTransition(12));
    EXPECT_EQ(graphics.currentTransition, 12u);
    EXPECT_EQ(graphics.currentTarget, 1);
    EXPECT_EQ(graphics.transitionStart, 77.5);
}

} // namespace
