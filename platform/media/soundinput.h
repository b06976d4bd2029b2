// Sound input: recording from the default input device.
#pragma once

#include <string>
#include <vector>

bool hasinput();
bool recordstart(int rate);
std::string recordstop();
std::vector<std::string> inputdevices();
