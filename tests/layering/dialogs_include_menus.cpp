// Must not compile: dialogs do not build on menus.
#include "framework/menus/menu_view.h"
