// A project's resource fork (the sidecar's) and the fonts it carries, opened and closed with it.
#pragma once

#include "platform/core/mactypes.h"

struct file;

// open 1: opens the fork (read-write, else read-only) unless it is open, activates its 'sfnt'
// fonts and redraws the project's open windows with fresh controls; an open fork becomes the
// current resource file. open 0: deactivates the fonts and closes the fork. Nothing for a project
// whose file is an application.
void doresources(file* f, short open);
