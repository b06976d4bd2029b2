// The engine without the selected-rows text of list fields: not available in this version.
#include "properties/lowcellsseams.h"

#include "properties/propertygroups.h"

short lowcells(spot*, fred*) { return kErrGroupUnavailable; }
