// The card history: the recent list (every card arrived at, newest first), the forward list (cards
// left by going back) and the push stack, each a list in the global record of entries
// {u16 length high byte first, long card reference text}, newest first.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;
struct form;

// Above this many bytes a list loses its oldest entry before each insertion.
inline constexpr long kHistoryCap = 10000;

// Inserts the text as the new first entry; a text of 65536 bytes or more is not inserted. False
// when memory is short (the list is unchanged).
bool handinsert(Handle list, Handle text);
// Removes the first entry into a new handle (*text); an empty or damaged list is emptied and gives
// null. When the new handle cannot be made the list is left as it was.
void handcut(Handle list, Handle* text);
// Removes the oldest entry when the list is above the cap.
void caphistory(Handle list);
// Records the current card's arrival unless the engine or the window locks the recent list, or
// the card is already the newest entry.
void addrecent();
// The arrival of a card by its long reference text (the caller keeps the text).
void addrecenttext(Handle reference);
// A new handle with the long reference of the card visited before the current one, or null when
// there is none.
void getrecent(Handle* text);
// go back / go recent and go forth: fill the form (its kinds stay 0 when there is nowhere to go);
// 0 or the error of parsing the stored reference.
short backcard(hier* context, Handle variables, form* f);
short forthcard(hier* context, Handle variables, form* f);
// Parses a stored long card reference into the form.
short historyform(hier* context, Handle variables, Handle reference, form* f);

short compush(hier* context, atom* atoms, const char* source, Handle variables);
short compop(hier* context, atom* atoms, const char* source, Handle variables);
