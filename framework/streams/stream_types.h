// Stream type ids of the stream layer's own classes, and their registration.
#pragma once

#include <cstdint>

inline constexpr uint16_t idStringCollection = 50;

// Registers the stream layer's types; calling it again changes nothing.
void RegisterStreamTypes();
