// Field editing: the one field open for editing (the open-field slot of the global record), its
// opening with "openField" and closing with "closeField" or "leaveField", the packing of changed
// field text back into spots, and the ending of text-graphic editing and painting.
#pragma once

#include "platform/core/mactypes.h"
#include "platform/gui/windows.h"
#include "textengine/txtypes.h"

struct objread;
struct spot;

// Whether the descriptor names the open field, the paint graphic being painted or the text
// graphic being edited (its index, spot list and window all match the slot's).
short readisfield(const objread* descriptor);
short readisbmap(const objread* descriptor);
short readisgraph(const objread* descriptor);
// A spot of the current card of an open window that is a text field with a live record.
short readhaswerec(const objread* descriptor);
// The live record of a text field the descriptor names, else null (no window test).
TXHandle getreadwerec(const objread* descriptor);

// The open field's spot in the list, or null when the slot's index is not one of the list.
spot* openfieldspot(Handle list);
// Opens the field and sends "openField"; 0 when a field was already open, 37 when no text record
// could be made for it (the field stays closed and nothing is sent), else the message's result.
short putupfield(WindowRef window, Handle list, SInt16 index);
// Opens without messages; 37 when no text record could be made, else 0.
short putupfieldutil(WindowRef window, Handle list, SInt16 index);
// Attaches or makes the text record of the spot being opened and makes it the slot's record;
// 37 when none could be made.
short loadfield(spot* s, WindowRef window, SInt16 index, Handle list);
// Closes the open field, sending "closeField" when its text changed, else "leaveField"; 0 or the
// message's result; 0 when no field is open.
short putdownfield();
// Closes without messages; nothing when no field is open.
void putdownfieldutil();
// Packs one text field's changed record into the spot (the caller writes the spot back); with
// dispose the record goes. 0, or the non-zero result of closing it as the open field.
short putdownspotwerec(spot* s, short dispose);
// The same for every text field of the list, in place; always 0.
short putdownwerecs(Handle list, short dispose);
// Flags a record as changed (the open field's changed flag only while its text is not locked).
void setfieldel(TXHandle rec, SInt16 value);
// Ends text-graphic editing: its text packed back, its record gone, the graphic redrawn.
void putdowngraph();
// Ends painting and text-graphic editing; the paint side's result, 0 when nothing was painted.
short putdownmodes();
