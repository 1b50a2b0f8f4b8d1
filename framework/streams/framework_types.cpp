#include "framework/streams/framework_types.h"

#include "framework/streams/collection.h"
#include "framework/streams/streamable.h"

void RegisterFrameworkTypes() {
    RegisterType<TStringCollection>(idStringCollection);
}
