// Popup menu contents of theme buttons: menus built from the magic user property "popupData"
// (items cut at semicolons and returns, their menu metacharacters shown as typed, except a
// trailing style such as "<B", a leading "(" that disables and a small-icon sign), the field
// splitter that keeps empty fields, and the member action that gives an icon suite copies of its
// own.
//
// "popupData" is either five bytes, 0xA8 and a resource type (one item per named resource of
// that type), or the item text. A small-icon sign is the byte 0xA0 followed by a digit 1-9.
#pragma once

#include "platform/gui/iconsuites.h"
#include "platform/gui/menus.h"

struct spot;

// The first menu id from 20000 upward that no menu has, 0 when every one up to 32767 is taken.
MenuID freecontrolmenuid();
// A new menu titled with the name (length-prefixed) holding the spot's items, with its id and the
// chosen item (1 unless the name or the spot's value picks one); null when no id is free.
MenuRef populateMenu(spot* s, ConstStr255Param name, SInt16* chosen, MenuID* menuid);
// Appends the items of a terminated text; at most 32767 items of 255 characters each. An item
// that is one metacharacter alone shows it.
void AppendSanitizedItems(MenuRef menu, const char* text);
// Cuts a small-icon sign off the item and answers its number; false when it has none.
bool SmallIcon(Str255 item, SInt16* number);
// Starts on a new text, or goes on with the remembered one when text is null: the next field up
// to a delimiter (replaced by a zero), empty fields included; null at the end.
char* myStrTok(char* text, const char* delimiters);
// An icon-suite member action (ForEachIconDo's form): a member that is set becomes a copy of its
// data, so that it outlives the block it was read from (a resource stays its file's); a member
// that cannot be copied is left out. Always 0.
OSErr DetachSuiteMembers(ResType type, Handle* member, void* data);
