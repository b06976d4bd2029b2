// The theme-button table, empty until the native controls fill it.
#include "render/themebuttonroutes.h"

themebuttonroutes themebuttonhooks{};
