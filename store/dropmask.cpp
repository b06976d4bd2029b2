// The user-property drop mask.
#include "store/dropmask.h"

#include "shell/globals.h"

short theyMustDie(SInt32 bit) { return (mainglobals.userpropdropmask & bit) != 0 ? 1 : 0; }
