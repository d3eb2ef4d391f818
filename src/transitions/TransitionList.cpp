#include "transitions/TransitionList.h"

#include "transitions/EdgeTransition.h"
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
    for (const EdgeTransition::Rule& rule : EdgeTransition::rules)
        Register(list, new EdgeTransition(rule));
}
