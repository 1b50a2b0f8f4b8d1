// Feeds arbitrary bytes to the help file reader as a help file: it opens them, looks up several
// contexts (fixed ones and those of the index), lays every page out at several widths and walks
// its references. Whatever the bytes, reading must stay inside what was read, allocate in
// proportion to it, and end; the layout must agree with itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

#include "framework/streams/memory_stream.h"
#include "help/help_file_reader.h"
#include "help/help_types.h"

namespace {

// Bounds on the work per input, so that a large page does not make one run take minutes.
constexpr int kMaxLines = 2000;
constexpr int kMaxReferences = 32;
constexpr size_t kMaxIndexContexts = 4;

void Check(bool condition) {
    if (!condition) std::abort();
}

void LayOut(HelpPage& page, int16_t width) {
    page.SetWrapWidth(width);
    const int count = page.LineCount();
    Check(count >= 0 && count <= 32767);
    const int lines = std::min(count, kMaxLines);
    for (int n = 1; n <= lines; ++n) Check(page.LineText(n).size() <= 256);
    if (count < kMaxLines) Check(page.LineText(count + 1).empty());
    const int references = std::min(page.ReferenceCount(), kMaxReferences);
    for (int i = 1; i <= references; ++i) {
        const HelpReferencePlace place = page.LocateReference(i);
        Check(place.Line >= 1 && (place.Line <= count || count == 32767));
        Check(place.Column >= 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (RegisterHelpTypes(), true);
    (void)registered;

    HelpFileReader reader(std::make_unique<TMemoryStream>(std::span<const uint8_t>(data, size)));
    std::vector<uint16_t> contexts = {0, 5, 1005, 1049, 65535};
    const HelpIndexTable& index = reader.Index();
    for (size_t slot = 0; slot < std::min<size_t>(index.UsedCount, kMaxIndexContexts); ++slot) {
        contexts.push_back(index.ContextNumbers[slot]);
    }
    for (uint16_t context : contexts) {
        std::unique_ptr<HelpPage> page = reader.PageFor(context);
        Check(page != nullptr);
        for (int16_t width : {1, 7, 70, 300}) LayOut(*page, width);
    }
    return 0;
}
