// Must not compile: the views layer lies below the menus.
#include "framework/menus/menu_bar.h"
