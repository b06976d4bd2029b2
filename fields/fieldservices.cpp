// The fields subsystem's routes, empty until it fills them.
#include "fields/fieldroutes.h"

fieldroutes fieldhooks{};
