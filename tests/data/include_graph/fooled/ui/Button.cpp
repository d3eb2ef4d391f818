#include "Button.h"
