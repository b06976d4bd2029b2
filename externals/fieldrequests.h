// The field requests of externals: a field's text read as a handle, and text stored into a field.
#pragma once

#include "externals/sdk/kvexternal.h"
#include "platform/core/mactypes.h"

struct wind;

// How a request names its object: by name, by number among its class, by id.
enum class spotkey { name, number, id };

// Finds the spot of the class that the request names in the spot list its card flag chooses:
// the card's ([0] non-zero) or the background's of the current window; false when there is none.
bool requestspot(const kvx_xcmdblock* block, SInt16 spotclass, spotkey how, Handle* spots, SInt16* index);
// Answers the text of the field the request names as a handle of zero-terminated text; a missing
// field gives result 1 and a handle of one zero byte.
void getfield(kvx_xcmdblock* block, spotkey how);
// Stores the external's text (up to its first zero byte) into the field at the index of the
// current window's list; 0, or 1 when memory is short or the store failed.
short pututility(Handle spots, SInt16 index, Handle value);
// Replaces the whole text of the field at the index of the entry's list: the field being edited
// is put down (closing it), any other field rewritten in its packed form, a list field's rows
// reloaded, the card flagged changed and the field drawn again. 0, or the error of the put.
short lowput(Handle spots, SInt16 index, const char* text, long length, const wind* entry);
// Serves the block's request when it is one of the field requests; false for any other request.
bool fieldrequest(kvx_xcmdblock* block);
