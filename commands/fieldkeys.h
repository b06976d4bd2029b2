// The default actions of the keys sent to the open field (returnInField, keyInField,
// enterInField, tabKey): what runs when no handler takes the message.
#pragma once

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// Types a return, or moves on as tabKey does at the end of an auto-tab field.
short comweretin(hier* context, atom* atoms, const char* source, Handle variables);
// keyInField <text>: the text's first character (two for a two-byte one) typed into the open field.
short comwekeyinfield(hier* context, atom* atoms, const char* source, Handle variables);
// Closes the open field.
short comenter(hier* context, atom* atoms, const char* source, Handle variables);
// Closes the open field and opens the next tabbable one (the previous with shift), all its text
// selected; without an open field in browsing, opens the first one.
short comtab(hier* context, atom* atoms, const char* source, Handle variables);
