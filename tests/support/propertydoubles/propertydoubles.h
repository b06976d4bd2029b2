// Stand-ins for what the object properties call of the set-head, user-property, field and native
// control modules, with a record of the calls that have effects.
#pragma once

#include <string>
#include <vector>

#include "platform/core/mactypes.h"

struct propertydoublecalls {
  int lowflush = 0;
  int docontrolup = 0;
  std::vector<std::string> definitions;  // names given to comodproperty with define
  std::vector<std::string> dropped;      // names given to propkillifempty
  SInt16 parentfound = 0;                // what spotparent answers
};
extern propertydoublecalls propertycalls;
