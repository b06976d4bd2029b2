// The object cache double of the property tests: getvir and putvir answer from the resource
// book attached to a project file (the project's, the shared file's).
#pragma once

#include "tests/support/resourcebookdouble.h"

struct file;

// Attaches the book to the file (null detaches); files without a book answer "no file".
void attachbook(file* f, ResourceBookDouble* book);
