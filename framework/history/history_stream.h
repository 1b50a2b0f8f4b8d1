// The history lists on a stream: a 16-bit byte count C, then the C bytes of the history block
// (layout in history_list.h). C never exceeds the block size when written.
#pragma once

class TStream;

void StoreHistory(TStream& s);
// Replaces all lists by the stored ones. At most the block size is copied from a damaged record
// whose count is larger (the rest is skipped); a failed stream leaves the lists empty.
void LoadHistory(TStream& s);
