// Cut, copy, clear and paste of the text that has the person's attention: the text graphic open
// for typing first, then the field open for editing, then the visible message box.
#pragma once

#include "platform/core/mactypes.h"

// Each answers 1 when it acted on a non-empty selection, else 0. A locked field refuses cut and
// clear (0, so the caller tries its next target); copying from it works.
short textcut();
short textcopy();
short textclear();
// Pastes the clipboard's 'TEXT' into the open field (with or without its styles) or, failing a
// field, into the visible message box, replacing all of an inactive box's text. *pasted tells
// whether it pasted; always 0.
short textpaste(short* pasted, short withstyle);
// Pastes whatever the text engine accepts of the clipboard into the open, unlocked field; *pasted
// tells whether it did. The result the embedded objects' handlers left.
short fieldpaste(short* pasted);
