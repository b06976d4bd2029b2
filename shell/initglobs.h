// The defaults of the global record: every field start-up sets, and the reset of the script
// parameters.
#pragma once

// Fills every default of mainglobals, reading the settings resource STAT 0 and the Info.plist
// key "IsKestravoxStandalone". Called once, on a zero-filled record, after the routine table
// exists and before anything else reads the record.
void initglobs();

// The routes between the script engine and the subsystems it runs over, as initglobs fills them.
void installscriptengineroutes();

// Restores the script parameters alone, with the values initglobs gives them: the drawing
// defaults, the number format, the file type, the delimiters and the global switches scripts set.
void initparameters();
