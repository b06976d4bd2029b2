// Test doubles of what the renderers reach of modules built elsewhere: the object cache holding
// one project's resource book (the icons' resources), and the spot mover and card redraw the
// picture objects and card geometry reach.
#pragma once

#include "tests/support/resourcebookdouble.h"

struct file;

// The project the double's book belongs to; other projects have no resources.
file* doubleproject();
// The book of the double's project, emptied by resetrendererdoubles.
ResourceBookDouble& doublebook();
void resetrendererdoubles();
