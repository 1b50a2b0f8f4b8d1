// Stream type ids of the framework's views, and their registration.
#pragma once

#include <cstdint>

inline constexpr uint16_t idView = 1;
inline constexpr uint16_t idFrame = 2;
inline constexpr uint16_t idScrollBar = 3;
inline constexpr uint16_t idScroller = 4;
inline constexpr uint16_t idGroup = 6;
inline constexpr uint16_t idWindow = 7;
inline constexpr uint16_t idBackground = 30;
inline constexpr uint16_t idDesktop = 31;

// Registers the views' types; calling it again changes nothing.
void RegisterViewTypes();
