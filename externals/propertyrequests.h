// The user-property requests of externals (4503, 4505, 5014 to 5022 and 5024 to 5032), served by
// the externals callbacks once they are built.
#pragma once

#include "externals/sdk/kvexternal.h"

// Serves the block's request when it is a user-property request; false for any other request.
bool propertyrequest(kvx_xcmdblock* block);
