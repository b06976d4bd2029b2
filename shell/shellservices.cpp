// The shell's routes, empty until the shell fills them.
#include "shell/shellservices.h"

shellservices shellhooks{};
