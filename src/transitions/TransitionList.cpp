#include "transitions/TransitionList.h"

void RegisterTransitions(Graphics*) {}
