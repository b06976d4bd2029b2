// The words of the film statements that the shared token list does not name.
#pragma once

#include "platform/core/mactypes.h"

enum : SInt16 {
  tkfilmas = 11006,
  tkfilmcontainer = 11054,
  tkfilmdata = 11068,
  tkfilmdissolve = 11079,
  tkfilmkeep = 11166,
  tkfilmmousetrack = 11205,
  tkfilmpalindrome = 11230,
  tkfilmpause = 11236,
  tkfilmink = 4147,
};
