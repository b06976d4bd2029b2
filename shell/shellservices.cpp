// The shell's routes, empty until the shell fills them.
#include "shell/shellroutes.h"

shellroutes shellhooks{};
