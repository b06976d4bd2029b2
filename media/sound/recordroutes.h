// Route table `recordhooks`: called from media/; filled in media/movies/movieinstall.cpp,
//   media/pics/picturesequences.cpp.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// The recorders of picture sequences and movies, filled by their modules; an empty one answers
// 124 (not available).
struct recordroutes {
  short (*recordpics)(hier* context, atom* atoms, const char* source, Handle variables);
  short (*recordmovie)(hier* context, atom* atoms, const char* source, Handle variables);
};
inline recordroutes recordhooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array recordhookslist{
    route<&recordroutes::recordpics>("recordpics"),
    route<&recordroutes::recordmovie>("recordmovie"),
};
static_assert(listseverymember(recordhookslist));
