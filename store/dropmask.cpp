// The user-property drop mask.
#include "store/dropmask.h"

SInt32 userpropdropmask = 0;

short theyMustDie(SInt32 bit) { return (userpropdropmask & bit) != 0 ? 1 : 0; }
