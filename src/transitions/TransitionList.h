#pragma once
#include "common/AppClock.h"
#include "common/TypedArray.h"

#include <cstdint>

class Transition;

// The transitions and the running one, with the render target the new view
// draws into; the other target keeps the last picture of the old view.
class TransitionList {
public:
    explicit TransitionList(const AppClock* clock = nullptr);
    ~TransitionList();
    TransitionList(const TransitionList&) = delete;
    TransitionList& operator=(const TransitionList&) = delete;

    // The list owns what it takes; a refused transition stays with the caller.
    bool AddTransition(Transition* transition);
    bool StartTransition(unsigned index);
    // A random one, when there is any.
    void StartRandomTransition();
    Transition* CurrentTransition() const;

    OwningArray<Transition> transitions;
    uint32_t currentTransition = 0;
    int32_t currentTarget = 0;
    double transitionStart = 0;
    // Transitions started so far, each a view switch (or the first frame's).
    uint32_t starts = 0;
    const AppClock* time;
};

// Registers the thirteen transitions in their fixed order.
void RegisterTransitions(TransitionList* list);
