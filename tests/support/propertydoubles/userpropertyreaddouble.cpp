// The user-property readers the window code calls, for suites that bring none of their own: no
// object has user properties and none can be defined.
#include "properties/userpropseams.h"

short proputil(Handle, ConstStr255Param, fred*) { return 68; }
short lowdefineprop(Handle*, ConstStr255Param) { return 124; }
