// The user's home folder and configuration folder, as every part of the engine finds them.
#pragma once

#include <string>

// HOME when set, else the home folder of the user's entry in the password database; empty when
// neither names one.
std::string UserHomeFolder();

// XDG_CONFIG_HOME when it is an absolute path (a relative one is ignored, as the desktop's rules
// say), else ".config" in the home folder when that is absolute; empty when there is none.
std::string UserConfigFolder();
