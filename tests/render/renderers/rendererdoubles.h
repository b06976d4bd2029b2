// What the renderer tests bring of their own: a fixture project holding the icons' resources, made
// the current window's project.
#pragma once

#include <string>

#include "platform/core/mactypes.h"

// Adds a resource to the current window's project: a fixture project written with every resource
// added since the last reset, open through the object cache.
void addprojectresource(OSType type, SInt32 id, const std::string& data);
// Closes that project; the current window has none again.
void resetrendererdoubles();
