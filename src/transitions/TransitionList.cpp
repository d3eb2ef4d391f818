#include "transitions/TransitionList.h"

#include "graphics/Graphics.h"
#include "transitions/SlideInTransitions.h"
#include "transitions/StretchInTransitions.h"
#include "transitions/StretchTransitions.h"
#include "transitions/TvTransitions.h"

namespace {
// A transition the list refuses stays with the caller, so it is deleted here.
void Register(Graphics* graphics, Transition* transition)
{
    if (!graphics->AddTransition(transition))
        delete transition;
}
} // namespace

void RegisterTransitions(Graphics* graphics)
{
    Register(graphics, new TvHorizontalTransition);
    Register(graphics, new TvVerticalTransition);
    Register(graphics, new TvCenterTransition);
    Register(graphics, new StretchLeftTransition);
    Register(graphics, new StretchTopTransition);
    Register(graphics, new StretchRightTransition);
    Register(graphics, new StretchBottomTransition);
    Register(graphics, new StretchInLeftTransition);
    Register(graphics, new StretchInTopTransition);
    Register(graphics, new SlideInTopTransition);
    Register(graphics, new SlideInBottomTransition);
    Register(graphics, new SlideInLeftTransition);
    Register(graphics, new SlideInRightTransition);
}
