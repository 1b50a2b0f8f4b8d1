// Memory for editor text. A plain editor takes one fixed block from the guarded allocator; a file
// editor takes a resizable block from the buffer manager. Both answer "no memory" (null / false)
// only when the system refuses, or while a test forces that answer.
#pragma once

#include <cstddef>

namespace editmem {

// A block of size bytes, or null when memory is short.
char* MemAlloc(size_t size);
void MemFree(char* block);

// A resizable block of size bytes (the buffer manager), or null.
char* NewBuffer(size_t size);
// Resizes the block in place or moves it, updating block; false (block unchanged) on failure.
bool SetBufferSize(char*& block, size_t size);
void DisposeBuffer(char*& block);

// Test hook: while set, every allocation and every growth answers "no memory".
void ForceNoMemory(bool on);

}  // namespace editmem
