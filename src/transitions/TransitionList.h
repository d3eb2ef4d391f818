#pragma once

class Graphics;

// Registers the thirteen transitions in their fixed order.
void RegisterTransitions(Graphics* graphics);
