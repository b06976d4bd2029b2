// The message alert: one string of a string list, with the current parameter texts in place of ^0 to ^3.
#pragma once

#include "platform/core/mactypes.h"

void domessage(short list, short index);
