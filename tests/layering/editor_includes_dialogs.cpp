// Must not compile: the editor builds on the views, not on the dialogs.
#include "framework/dialogs/dialog.h"
