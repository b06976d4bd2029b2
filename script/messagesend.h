// The message sender and the send routines: what the engine calls to deliver one message to an
// object's message path.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/windows.h"

struct hier;
struct atom;
struct fred;
struct menuline;

// Send kinds.
enum : short { kSendEngine = 1, kSendStatement = 2, kSendExternal = 3, kSendDo = 5, kSendFunction = 6 };

// Lock kinds of the card and object sends: kind 2 is delivered while messages are locked, every
// other kind is not.
enum : short { kLockOrdinary = 0, kLockIgnored = 2 };

// Runs the message whose first token is `message` from the path entry on; a function call gets
// its result in `returnslot` (null for a command). 0, a script error number or a control code.
short sendmes(hier* path, atom* message, const char* text, Handle variables, fred* returnslot, short kind);
// sendmes of a statement of the running handler (kind 2), the same send made with its kind known:
// the runner's one route for every command statement.
short sendstatement(hier* path, atom* message, const char* text, Handle variables);

// Each send routine tokenizes the message (length-prefixed, or a text handle in the long forms),
// sends it with a fresh variable table and answers the handler's result: 0, a script error, a
// control code (-1000 when no handler took it and no built-in ran), 118 when the window is not
// open. A locked message answers 0 unsent.
short cardsend(ConstStr255Param message, short lockkind, WindowRef window);
short cardsendlong(Handle message, short lockkind, WindowRef window);
short spotsend(short lockkind, Handle spots, short index, ConstStr255Param message, WindowRef window);
short spotsendlong(short lockkind, Handle spots, short index, Handle message, WindowRef window);
short backsend(ConstStr255Param message, WindowRef window);
short backsendlong(Handle message, WindowRef window);
short windsend(ConstStr255Param message, WindowRef window);
short windsendlong(Handle message, WindowRef window);
short filesend(ConstStr255Param message, WindowRef window);
short filesendlong(Handle message, WindowRef window);
// 79 when no shared file is open.
short sharesend(ConstStr255Param message);
short sharesendlong(Handle message);
// `item` counts from 0 in the menu object's items.
short menusend(const menuline* menu, ConstStr255Param message, WindowRef window);
short menusendlong(const menuline* menu, Handle message, WindowRef window);
short itemsend(const menuline* menu, short item, ConstStr255Param message, WindowRef window);
short itemsendlong(const menuline* menu, short item, Handle message, WindowRef window);

// The message's text (ended by a return and a NUL) and its tokens, both new: the tokenizer's
// result.
short buildmess(ConstStr255Param message, Handle* text, Handle* tokens);
short buildlongmess(Handle message, Handle* text, Handle* tokens);

// Fills the error report's and the memory guard's routes into the message path.
void installmessagepath();
