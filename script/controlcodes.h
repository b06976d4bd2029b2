// Results of the script engine besides 0 and script error numbers: the control codes that tell
// an enclosing block, the handler call or the sender what to do next.
#pragma once

inline constexpr short kPass = -1000;        // the search goes on in the next script of the path
inline constexpr short kExitHandler = -999;  // the handler ends normally
inline constexpr short kExitToTop = -998;    // passed up to the sender of the outermost message
inline constexpr short kExitRepeat = -997;   // the loop lies outside the block that met it
inline constexpr short kNextRepeat = -996;
inline constexpr short kExitSwitch = -995;   // the end switch lies outside the block that met it
