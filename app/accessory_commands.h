// The accessory commands: each opens a new ASCII table, calculator or calendar window with its
// help context, or runs the mouse options dialog.
#pragma once

void ShowAsciiTable();
void ShowCalculator();
void ShowCalendar();
void ShowMouseSettings();
