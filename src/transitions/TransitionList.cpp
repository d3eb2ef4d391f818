#include "transitions/TransitionList.h"

#include "transitions/SlideInTransitions.h"
#include "transitions/StretchInTransitions.h"
#include "transitions/StretchTransitions.h"
#include "transitions/TvTransitions.h"

namespace {
// A transition the list refuses stays with the caller, so it is deleted here.
void Register(TransitionList* list, Transition* transition)
{
    if (!list->AddTransition(transition))
        delete transition;
}
} // namespace

void RegisterTransitions(TransitionList* list)
{
    Register(list, new TvHorizontalTransition);
    Register(list, new TvVerticalTransition);
    Register(list, new TvCenterTransition);
    Register(list, new StretchLeftTransition);
    Register(list, new StretchTopTransition);
    Register(list, new StretchRightTransition);
    Register(list, new StretchBottomTransition);
    Register(list, new StretchInLeftTransition);
    Register(list, new StretchInTopTransition);
    Register(list, new SlideInTopTransition);
    Register(list, new SlideInBottomTransition);
    Register(list, new SlideInLeftTransition);
    Register(list, new SlideInRightTransition);
}
