#pragma once
#include "common/Color.h"
#include "common/Geometry.h"

class Graphics;
class Transition;
struct Texture;

// A texture drawn into the rectangle the transition makes of rect at time
// (transition units); without a transition, into rect itself.
void DrawTextureTransition(Graphics& graphics, const Texture& texture, const Rect& rect, const Color& color,
                           Transition* transition, double time);
// The same with the texture's own size at pos.
void DrawTextureTransitionAt(Graphics& graphics, const Texture& texture, const Point& pos, const Color& color,
                             Transition* transition, double time);
