// The card clipboard: a whole card and its background packed into a scratch file of this run,
// pasted as a new card into any window, and the deletion of the current card.
//
// Scratch file (in the run's private folder, named by item 10 of string list 1000): the card's
// packed record, then its background's, back to back with no header; their sizes are kept in
// memory only, so the file serves only the run that wrote it.
#pragma once

#include "platform/core/mactypes.h"

struct wind;
struct fred;

// Copies the entry's current card: 0, 37 (memory), 107 (the file cannot be written, or too
// little free space) or 108 (the volume takes no writes). A failure leaves the clipboard as it was.
short cardcopy(wind* w);
// Deletes the current card of the current window (and its background when no other card uses
// it): 0, 105 (the window's only card), 106 (the card refuses), 109 (the background refuses) or a
// handler's error. A locked project deletes nothing and says so in the result.
short cardclear();
// Pastes the card clipboard after the current card: 0, 37, 108 (the file cannot be read) or the
// card change's result. A locked project pastes nothing and says so in the result.
short cardpaste();
// "Card ID <n> of window ID <n> of project "<path>"", or empty text when the clipboard holds no card.
short cardclip(fred* value);
// Deletes the scratch file and forgets the card.
void clearcardclip();
