// Sound input: recording from the default input device.
#pragma once

#include <string>

bool hasinput();
bool recordstart(int rate);
std::string recordstop();
