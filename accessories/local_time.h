// The local date and time for the accessories: the running application's terminal answers it (so
// tests set the date on their in-memory terminal); without an application, the system's.
#pragma once

#include <ctime>

std::tm AccessoryLocalTime();
