#include "editor/edit_memory.h"

#include <cstdlib>

namespace editmem {
namespace {
bool forceNoMemory = false;
}

void ForceNoMemory(bool on) {
    forceNoMemory = on;
}

char* MemAlloc(size_t size) {
    if (forceNoMemory) return nullptr;
    // A zero-size request still gets a distinct block, so "null" always means "no memory".
    return static_cast<char*>(std::malloc(size == 0 ? 1 : size));
}

void MemFree(char* block) {
    std::free(block);
}

char* NewBuffer(size_t size) {
    return MemAlloc(size);
}

bool SetBufferSize(char*& block, size_t size) {
    if (forceNoMemory) return false;
    void* moved = std::realloc(block, size == 0 ? 1 : size);
    if (moved == nullptr) return false;
    block = static_cast<char*>(moved);
    return true;
}

void DisposeBuffer(char*& block) {
    std::free(block);
    block = nullptr;
}

}  // namespace editmem
