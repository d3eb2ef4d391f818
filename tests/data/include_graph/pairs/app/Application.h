/*
 * Holds its Font by pointer, so declaring the class is enough.
 */
#pragma once
#include "graphics/Graphics.h"

class Font;

class Application {
    Font* font;
};
