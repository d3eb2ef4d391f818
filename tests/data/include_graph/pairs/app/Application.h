#pragma once
#include "graphics/Graphics.h"
