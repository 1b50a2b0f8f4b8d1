// Message boxes: a formatted text (FormatStr) in a dialog titled after its icon ("Warning",
// "Error", "Information", "Confirm") with the buttons named by the flags (Yes, No, OK, Cancel,
// in that order, the first one default). MessageBox centres a 40x9 box on the desktop;
// MessageBoxRect uses the given rectangle. The answer is the command of the button pressed;
// Esc and the close icon give cmCancel.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>

#include "framework/dialogs/dialog_consts.h"
#include "framework/dialogs/format_str.h"
#include "framework/views/geometry.h"

uint16_t MessageBox(std::string_view text, std::initializer_list<FormatArg> params, uint16_t flags);
uint16_t MessageBoxRect(const TRect& bounds, std::string_view text,
                        std::initializer_list<FormatArg> params, uint16_t flags);

class TDialog;
// Builds the dialog that MessageBoxRect runs (for tests and for callers that run it themselves).
std::unique_ptr<TDialog> MakeMessageBox(const TRect& bounds, std::string_view text,
                                        std::initializer_list<FormatArg> params, uint16_t flags);
