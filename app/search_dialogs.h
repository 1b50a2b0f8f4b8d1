// The Find and the Search And Replace dialogs. Their data records are the editor's FindRequest
// and ReplaceRequest (editor/search.h): each input line gives a length byte and 80 characters,
// the check-box cluster the whole 16-bit option word, so option bits the boxes do not show
// (eoBackups, eoReplacing) come back as they went in.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/dialogs/dialog.h"

// History lists shared by the two dialogs: the text to find and the replacement text.
inline constexpr uint16_t hlFindText = 10;
inline constexpr uint16_t hlReplaceText = 11;

// A new "Find Text" dialog, centred, with the focus on its text line.
std::unique_ptr<TDialog> MakeFindDialog();
// A new "Search And Replace Text" dialog, centred, with the focus on its text-to-find line.
std::unique_ptr<TDialog> MakeReplaceDialog();
