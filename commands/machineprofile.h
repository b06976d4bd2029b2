// The machine profile: the hardware report of the profile helper beside the program, asked once
// per form and kept, and the values picked from it.
#pragma once

#include "platform/core/mactypes.h"

// Kinds of value: 3 the machine in the text report; from the property-list report 4 machine,
// 5 machine family, 6 processor, 7 processor count, 8 processor speed, 9 memory, 10 bus speed,
// 11 firmware version, 12 serial number.
enum : short { profilemachinetext = 3, profilemachine = 4, profileprocessor = 6, profileserial = 12 };

// Replaces the text (holding the caller's default) with the value of that kind where the report
// has one; a key missing from the report's hardware section gives "Unknown". 0; 37 for memory;
// 212 when the helper cannot be started for the text form. Other kinds answer 0 and leave the text.
short hardware_profiler(short kind, Str255 text);
