// Closing the open field, for suites that bring no double of their own: no field is open.
#include "fields/openfieldseams.h"

short putdownfield() { return 0; }
