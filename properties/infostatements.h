// What the pictureInfo and rulerInfo setters share: reading the value after `to` as a text of
// key lines or as keys written in the statement, and running a single property's statement as an
// info statement of one key.
#pragma once

#include <cstddef>
#include <functional>

#include "platform/core/mactypes.h"

struct hier;
struct atom;

// The keys at the atoms, textmode 1 for a tokenized text of lines (its own source), 0 for the
// statement's atoms.
using infokeyparser = std::function<short(atom* atoms, const char* source, SInt16 textmode)>;

// Reads one key's value at the atoms after the key (and its `=`), counting its atoms in *used.
using infokeyreader = std::function<short(SInt16 key, atom* value, long* used)>;
// Walks the keys at the atoms: a key word, an optional `=`, its value. In text mode an end of
// line after a value and blank lines count for nothing and the text's end ends the walk; else
// the statement's end does. 0 or the reader's first error.
short walkinfokeys(atom* atoms, SInt16 textmode, const infokeyreader& readkey);
// The end of the keys: the end of the text, or of the statement.
bool infokeysend(const atom* at, SInt16 textmode);

// The value at the atoms after `to`: an operand (or a whole expression) that ends the statement
// is a text of keys; anything else is keys written in the statement. 0 or the first error.
short parseinfovalue(hier* context, atom* value, const char* source, Handle variables, const infokeyparser& parse);

// set [the] property <reference> to <value> as "<head><reference> to <property>=<value>", cut at
// limit characters (0: no limit), run through the setter. With chunks, a chunk word's first `of`
// or `to` belongs to the chunk (line 2 to 4 of field 1). 7 without `to`, 37 without memory.
using infosetter = short (*)(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token);
short runasinfostatement(hier* context, atom* atoms, const char* source, Handle variables, SInt16 token,
                         const char* head, bool chunks, size_t limit, infosetter setter);
