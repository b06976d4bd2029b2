// The engine state the file services read.
#include "system/filecontext.h"

filecontext fileglobals{};
