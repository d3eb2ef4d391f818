// The Graphics operations that keep the list of transitions and start one.
#include "graphics/Graphics.h"
#include "transitions/Transition.h"

bool Graphics::AddTransition(Transition* transition)
{
    if (!transition)
        return false;
    for (int i = 0; i < transitions.Count(); ++i) {
        if (transitions.At<Transition>(i)->name.Equals(transition->name.Text()))
            return false;
    }
    return transitions.Add(transition);
}

bool Graphics::StartTransition(unsigned index)
{
    if (index >= unsigned(transitions.Count()))
        return false;
    currentTransition = index;
    // The new view draws into the other target; the old one keeps its last picture.
    currentTarget = 1 - currentTarget;
    transitionStart = Now();
    return true;
}
