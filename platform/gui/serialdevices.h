// The serial devices of the machine, as the system lists them.
#pragma once

#include <string>
#include <vector>

enum class serialkind { modem, plain };

// The callout paths of the devices of the kind, in the system's order: modems are the USB modems
// (ttyACM), plain ports the RS-232 and USB serial ports (ttyS, ttyUSB, ttyAMA).
std::vector<std::string> SerialDevicePaths(serialkind kind);
