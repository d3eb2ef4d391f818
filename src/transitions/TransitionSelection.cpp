// The list of transitions and the start of one.
#include "transitions/Transition.h"
#include "transitions/TransitionList.h"

#include <cstdlib>

// Out of line, where the transitions' type is complete.
TransitionList::TransitionList(const AppClock* clock) : time(clock) {}

TransitionList::~TransitionList() = default;

bool TransitionList::AddTransition(Transition* transition)
{
    if (!transition)
        return false;
    for (int i = 0; i < transitions.Count(); ++i) {
        if (transitions.Get(i)->name.Equals(transition->name.Text()))
            return false;
    }
    return transitions.Add(transition);
}

bool TransitionList::StartTransition(unsigned index)
{
    if (index >= unsigned(transitions.Count()))
        return false;
    currentTransition = index;
    // The new view draws into the other target; the old one keeps its last picture.
    currentTarget = 1 - currentTarget;
    transitionStart = time ? time->clock : 0;
    ++starts;
    return true;
}

void TransitionList::StartRandomTransition()
{
    if (transitions.Count() > 0)
        StartTransition(unsigned(std::rand()) % unsigned(transitions.Count()));
}

Transition* TransitionList::CurrentTransition() const { return transitions.Get(int(currentTransition)); }
