/*
 * Carries a Graphics pointer, null by default, for which a forward declaration suffices.
 */
#pragma once

class Graphics;

struct FrameContext {
    Graphics* graphics = nullptr;
};
