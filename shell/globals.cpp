// The engine's one global record.
#include "shell/globals.h"

globalrecord mainglobals{};
