#pragma once
#include "graphics/Font.h"
