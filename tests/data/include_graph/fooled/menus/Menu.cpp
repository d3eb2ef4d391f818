#include "menus/Menu.h"
#include "../app/Application.h"
