// The table of text-engine operations not present yet, empty until their modules fill it.
#include "textengine/txservices.h"

textservices texthooks{};
