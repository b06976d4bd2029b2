// The movie code's hooks, empty until the movie layer fills them.
#include "media/movieroutes.h"

movieroutes moviehooks{};
