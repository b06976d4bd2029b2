// Message paths: the ordered compiled scripts a message travels (the editor's and the user's
// front scripts, the receiving object and its containers, the back scripts, the shared file),
// built afresh for every send, walked by sendmes and released when the send ends.
//
// The builders that take a window make its entry current for the send, make the receiver the
// target, count the send depth and, as the outermost send, report a script error; a window that
// is not open answers 118 with nothing sent and nothing changed.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/windows.h"

struct atom;
struct fred;
struct hier;
struct menuline;
struct objread;
struct wind;

constexpr short kErrNotOpen = 118;
constexpr short kErrNoSharedFile = 79;
// The object of a send is not reachable: no such menu item, not in an open window.
constexpr short kErrUnreachable = 79;

// The work handle of reference texts, at start-up: 0 or 37.
short initface();
// The transition origin (transitionLoc) at the object the descriptor names: a card object's
// centre, else the centre of the object's window; (0, 0) for menus, items and no descriptor.
void setranloctoread(const objread* descriptor);

short cardeval(atom* tokens, const char* text, Handle vars, fred* returnslot, WindowRef window, short kind);
// The spot at that index of the list; `holder`, when given, is the location of the card holding it,
// which need not be the card the window shows.
short spoteval(Handle spots, short index, atom* tokens, const char* text, Handle vars, fred* returnslot,
               WindowRef window, short kind, const wind* holder = nullptr);
short backeval(atom* tokens, const char* text, Handle vars, fred* returnslot, WindowRef window, short kind);
short windeval(atom* tokens, const char* text, Handle vars, fred* returnslot, WindowRef window, short kind);
short fileval(atom* tokens, const char* text, Handle vars, fred* returnslot, WindowRef window, short kind);
// The shared file alone: 79 when none is open.
short shareval(atom* tokens, const char* text, Handle vars, fred* returnslot, short kind);
// `item` counts from 0 in the menu's items.
short menueval(const menuline* menu, atom* tokens, const char* text, Handle vars, fred* returnslot,
               WindowRef window, short kind);
short itemeval(const menuline* menu, short item, atom* tokens, const char* text, Handle vars, fred* returnslot,
               WindowRef window, short kind);
// Build the menu (item -1) or item path over the current window entry and send; the target is
// what targhand holds. No window is taken, no depth counted, nothing reported.
short lowmenueval(const menuline* menu, atom* tokens, const char* text, Handle vars, fred* returnslot, short kind);
short lowitemeval(const menuline* menu, short item, atom* tokens, const char* text, Handle vars,
                  fred* returnslot, short kind);

// The card path of the current window entry into `path` (cleared, 27 entries), optionally with
// one more level after the front slots: 0 or 37 (the path is then released already).
short buildcardpath(hier* path, const hier* extra);

// Levels of their own: the current window's background; the shared file (empty when none is
// open or it is the current window's project); an external's text wrapped as a handler.
short buildback(hier* out);
short buildhome(hier* out);
short buildhandle(hier* out, Handle text);
