// The sound recording dialog on a display.
#pragma once

#include <string>

int recorddialog(const std::string& name, int left, int top, int rate, std::string* samples);
