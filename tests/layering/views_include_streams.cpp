// Compiles: the views build on the streams (the check itself works).
#include "framework/streams/stream.h"
