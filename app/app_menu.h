// The application's menu bar on the top screen line.
#pragma once

#include "framework/menus/menu_bar.h"

TMenuBar* MakeMenuBar(const TRect& applicationExtent);
