/*
 * Asks the running application's terminal for the local time, otherwise localtime_r of the current
 * time.
 */
#include "accessories/local_time.h"

#include "framework/views/program.h"

std::tm AccessoryLocalTime() {
    if (TProgram::Application) return TProgram::Application->GetTerminal().LocalTime();
    std::time_t now = std::time(nullptr);
    std::tm result{};
    localtime_r(&now, &result);
    return result;
}
