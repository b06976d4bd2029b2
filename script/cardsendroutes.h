// Route table `cardsendhooks`: called from commands/; filled in shell/enginehooks.cpp.
// The quit path's route to the message path's cardsend (script/messagesend.h), filled by the
// message path when it is built; empty: no handler can take the message (-1000).
#pragma once

#include "platform/core/routelist.h"

#include "script/messagesend.h"

struct cardsendroutes {
  // cardsend
  decltype(&::cardsend) send;
};

inline cardsendroutes cardsendhooks{};

// Every entry, once: the build checks the list is whole, the route walk that each is filled.
inline constexpr std::array cardsendhookslist{
    route<&cardsendroutes::send>("send"),
};
static_assert(listseverymember(cardsendhookslist));
