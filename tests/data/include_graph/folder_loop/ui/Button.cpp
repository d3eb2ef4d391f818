#include "ui/Button.h"
#include "menus/Menu.h"
