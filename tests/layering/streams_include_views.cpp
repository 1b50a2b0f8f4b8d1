// Must not compile: streams lie below the views.
#include "framework/views/view.h"
