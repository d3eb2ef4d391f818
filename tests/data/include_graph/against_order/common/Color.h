#pragma once
#include "graphics/Batch.h"
