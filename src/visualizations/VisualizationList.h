#pragma once

class Graphics;

// Registers the eight views in their fixed order.
void RegisterVisualizations(Graphics* graphics);
