// Background fields per card: the texts, attachments and button states a card keeps for the
// fields and buttons of its background.
//
// Card slot 36: entries {u32 spot id, u32 length L, L bytes of packed text} (packedtext.h).
// Card attachment 200: entries {u32 spot id, u32 L, L bytes of a packed attachment list}, one per
// text field (style 300 or 301) that has attachments.
// Card attachment 201: entries {u32 spot id, u32 8, i16 state (0x40 hilited), i16 control value,
// u32 0}, one per button whose hilite is kept per card (flag 0x800000).
// Entries are read only where their head and bytes fit the handle.
#pragma once

#include "platform/core/mactypes.h"

enum : SInt32 { altbacktextextras = 200, altbackbuttonstates = 201 };
enum : UInt32 { spotflagcardhilite = 0x800000 };

// Collects the texts of the list's fields into the entries (0).
short getbacktext(Handle spots, Handle out);
// Gives each field its text from the entries, or the empty text when it has none (0).
short putbacktext(Handle spots, Handle entries);
// The entries of a new card: every text emptied, its style kept.
OSErr cleanbacktext(Handle entries, Handle out);
// Replaces the card's types 200 and 201 by the present state of the background: 0, or 1 when
// memory ran out.
short getbacktextextras(Handle spots, Handle* cardalts);
// Replaces the card's type 201 by the hilite states of the background's buttons (none: no entry):
// 0, or 1 when memory ran out.
short getbackbuttonstates(Handle spots, Handle* cardalts);
// Gives the background's text fields and buttons the state stored in the card (0).
short putbacktextextras(Handle spots, Handle cardalts);
