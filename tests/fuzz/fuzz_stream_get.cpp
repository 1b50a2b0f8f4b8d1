// Feeds arbitrary bytes to Get on a memory stream with every framework type registered, and
// then through the desktop file's closing parts. Whatever the bytes, reading must stay inside the
// stream, allocate in proportion to it, and end.
#include <cstddef>
#include <cstdint>
#include <span>

#include "framework/framework_types.h"
#include "framework/history/history_stream.h"
#include "framework/streams/color_indexes.h"
#include "framework/streams/memory_stream.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterFrameworkTypes(), true);
    (void)registered;

    TMemoryStream s(std::span<const uint8_t>(data, size));
    // Objects until the null object or an error, as the desktop file holds its views.
    for (int i = 0; i < 64 && s.Ok(); ++i) {
        if (!s.Get()) break;
    }
    LoadIndexes(s);
    LoadHistory(s);
    return 0;
}
