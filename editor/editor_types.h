// Stream type ids of the editor's classes and their registration.
#pragma once

#include <cstdint>

inline constexpr uint16_t idEditorView = 70;
inline constexpr uint16_t idMemoView = 71;
inline constexpr uint16_t idFileEditorView = 72;
inline constexpr uint16_t idPositionIndicator = 73;
inline constexpr uint16_t idEditorWindow = 74;

// Registers the five editor classes. Called once at start-up, before any stream is read; calling
// it again changes nothing.
void RegisterEditorClasses();
