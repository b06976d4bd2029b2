// The quit path's route to the message path's cardsend (script/messagesend.h), filled by the
// message path when it is built; empty: no handler can take the message (-1000).
#pragma once

#include "script/messagesend.h"

struct cardsendservices {
  // cardsend
  decltype(&::cardsend) send;
};

inline cardsendservices cardsendhooks{};
