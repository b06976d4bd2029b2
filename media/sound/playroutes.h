// Route table `playhooks`: called from media/; filled in media/films/filmlist.cpp,
//   media/movies/movieinstall.cpp, media/pics/picturesequences.cpp, media/pics/poof.cpp.
#pragma once

#include "platform/core/routelist.h"

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// The players of picture sequences, poofs, movies and films, filled by their modules; an empty
// one answers 124 (not available).
struct playroutes {
  short (*playpoof)(hier* context, atom* atoms, const char* source, Handle variables);
  short (*playpics)(hier* context, atom* atoms, const char* source, Handle variables);
  short (*playmovie)(hier* context, atom* atoms, const char* source, Handle variables);
  short (*playfilm)(hier* context, atom* atoms, const char* source, Handle variables);
};
inline playroutes playhooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array playhookslist{
    route<&playroutes::playpoof>("playpoof"),
    route<&playroutes::playpics>("playpics"),
    route<&playroutes::playmovie>("playmovie"),
    route<&playroutes::playfilm>("playfilm"),
};
static_assert(listseverymember(playhookslist));
