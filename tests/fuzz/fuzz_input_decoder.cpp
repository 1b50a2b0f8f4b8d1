// Feeds arbitrary terminal input to the input decoder in reads of varying size, with pauses
// (timeouts) between some of them. Whatever the bytes, decoding must end, produce well-formed
// events, and leave the decoder ready for the next key once a pause has settled it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "framework/platform/input_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using term::InputDecoder;
    using term::InputEvent;
    using term::InputKind;

    InputDecoder decoder;
    std::vector<InputEvent> events;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    size_t step = 1;
    while (at < bytes.size()) {
        // The read sizes and the pauses follow from the data, so the fuzzer explores both.
        const size_t length = std::min(step, bytes.size() - at);
        decoder.Feed(bytes.substr(at, length), events);
        at += length;
        step = static_cast<size_t>(data[at - 1] % 7) + 1;
        if (data[at - 1] % 5 == 0 && decoder.Waiting() != InputDecoder::Wait::None) {
            decoder.Timeout(events);
        }
    }
    for (const InputEvent& event : events) {
        if (event.kind == InputKind::None || event.x < 0 || event.y < 0) std::abort();
    }
    if (decoder.Waiting() != InputDecoder::Wait::None) decoder.Timeout(events);
    if (decoder.Waiting() != InputDecoder::Wait::None) std::abort();
    events.clear();
    decoder.Feed("q", events);
    if (events.size() != 1 || events[0].kind != InputKind::Key || events[0].keyCode != 0x1071) {
        std::abort();
    }
    return 0;
}
