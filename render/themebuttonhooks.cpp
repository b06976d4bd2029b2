// The theme-button table, empty until the native controls fill it.
#include "render/themebuttonhooks.h"

themebuttonservices themebuttonhooks{};
