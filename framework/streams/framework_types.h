// Stream type ids of the framework's own classes, and their registration.
//
// The program's classes use ids from 70 on; the framework keeps 1-7, 10-20, 27, 30, 31 and 40-43
// for its views and 50 for the string collection.
#pragma once

#include <cstdint>

inline constexpr uint16_t idView = 1;
inline constexpr uint16_t idFrame = 2;
inline constexpr uint16_t idScrollBar = 3;
inline constexpr uint16_t idScroller = 4;
inline constexpr uint16_t idListViewer = 5;
inline constexpr uint16_t idGroup = 6;
inline constexpr uint16_t idWindow = 7;
inline constexpr uint16_t idDialog = 10;
inline constexpr uint16_t idInputLine = 11;
inline constexpr uint16_t idButton = 12;
inline constexpr uint16_t idRadioButtons = 14;
inline constexpr uint16_t idCheckBoxes = 15;
inline constexpr uint16_t idListBox = 16;
inline constexpr uint16_t idStaticText = 17;
inline constexpr uint16_t idLabel = 18;
inline constexpr uint16_t idHistory = 19;
inline constexpr uint16_t idBackground = 30;
inline constexpr uint16_t idDesktop = 31;
inline constexpr uint16_t idStringCollection = 50;

// Registers every framework type that has a stream record. Called once at start-up, before any
// stream is read; calling it again changes nothing.
void RegisterFrameworkTypes();
