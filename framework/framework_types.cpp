/*
 * Registers the view, dialog and stream types, in that order, through each layer's own function.
 */
#include "framework/framework_types.h"

void RegisterFrameworkTypes() {
    RegisterViewTypes();
    RegisterDialogTypes();
    RegisterStreamTypes();
}
