// What importing a colour table calls of the picture export code still to come: the colour table
// a picture draws with. Its module fills the route when it is built; while it is empty the import
// answers 124 ("Not available in this version").
#pragma once

#include "platform/core/mactypes.h"

struct clutservices {
  // Draws the picture in a scratch port and gives the colour table it used (a new handle), or null
  // when it used none.
  Handle (*extractclut)(Handle picture);
};
extern clutservices cluthooks;
