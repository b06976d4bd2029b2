// The fields subsystem's routes, empty until it fills them.
#include "fields/fieldservices.h"

fieldservices fieldhooks{};
