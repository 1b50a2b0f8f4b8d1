/*
 * Registers the stream layer's own types under their fixed ids; repeating the call changes
 * nothing.
 */
#include "framework/streams/stream_types.h"

#include "framework/streams/collection.h"
#include "framework/streams/streamable.h"

void RegisterStreamTypes() {
    RegisterType<TStringCollection>(idStringCollection);
}
