#include "graphics/Graphics.h"
#include "SDL.h"
