// Statuses the navigation commands share.
#pragma once

// A handler reached while leaving or opening cards went elsewhere: the command is over, quietly.
inline constexpr short kWentElsewhere = -991;
// A handler ran `exit to kestravox`: a quit or grab is vetoed.
inline constexpr short kExitToEngine = -998;
// The user cancelled the search for a missing project or a printing dialog.
inline constexpr short kUserCancelled = 62;
// A service that is not part of this build.
inline constexpr short kErrNotAvailable = 124;
inline constexpr short kErrUnexpectedWord = 2;

inline short quietwhenelsewhere(short status) { return status == kWentElsewhere ? 0 : status; }
