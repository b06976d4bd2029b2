// The movie route table, empty until the movie layer fills it.
#include "media/movieroutes.h"

movieroutes moviehooks{};
