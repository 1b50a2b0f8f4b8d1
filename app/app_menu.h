// The application's menu bar on the top screen line.
#pragma once

#include <memory>

#include "framework/menus/menu_bar.h"

std::unique_ptr<TMenuBar> MakeMenuBar(const TRect& applicationExtent);
