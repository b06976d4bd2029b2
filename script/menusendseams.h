// The message sends of menu choices: declared here for the message path, which defines them
// (tests bring doubles). Each sends the message with a fresh variable table and answers its result.
#pragma once

#include "platform/core/mactypes.h"

struct menuline;
struct wind;

enum : short { kLockOrdinary = 0, kLockIgnored = 2 };  // cardsend: kind 2 goes while messages are locked

short cardsend(ConstStr255Param message, short lockkind, wind* window);
short menusend(const menuline* menu, ConstStr255Param message, wind* window);
// `item` counts from 0 in the menu object's items.
short itemsend(const menuline* menu, short item, ConstStr255Param message, wind* window);
