// Every stream type of the framework: the ids of each layer and one registration for them all.
//
// The program's classes use ids from 70 on; the framework keeps 1-7, 10-20, 27, 30, 31 and 40-43
// for its views and 50 for the string collection.
#pragma once

#include "framework/dialogs/dialog_types.h"
#include "framework/streams/stream_types.h"
#include "framework/views/view_types.h"

// Registers every framework type that has a stream record. Called once at start-up, before any
// stream is read; calling it again changes nothing.
void RegisterFrameworkTypes();
