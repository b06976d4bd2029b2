// Chunk expressions: *word 2 of line 3 of x* read from the tokens, as a source (a new text value)
// and as the destination of a command (a container and a byte range in it).
//
// The reading operations take the evaluator's four leading arguments and add the tokens they
// consume to the count the caller gives.
#pragma once

#include "platform/core/mactypes.h"
#include "store/objread.h"
#include "values/fred.h"

struct hier;
struct atom;

// One chunk part of a phrase.
enum : SInt16 { kChunkNone = 0, kChunkLast = 1, kChunkMiddle = 2, kChunkAny = 3, kChunkRange = 6 };
struct chunkspec {
  SInt16 mode;
  SInt32 first;  // from 1; for an ordinal word also its number 1-13
  SInt32 last;   // not below first, except first - 1 for an empty char range
};

// Container kinds of a destination.
enum : SInt16 { kDestObject = 0, kDestVariable = 1, kDestMessageBox = 2, kDestSelection = 3 };

// The destination of a command: the container, the range to replace and the delimiters that
// putting or deleting there must add or remove.
struct objdest {
  objread object;  // the field whose text is the container (kind 0); zeroed for the other kinds
  SInt16 kind;
  SInt16 chunkflag;  // 1 when a chunk narrowed the range
  SInt32 start;      // byte offsets of the range in the container text
  SInt32 end;
  // A variable's working copy (class 6), else a record borrowing the container's text (class 8).
  fred value;
  SInt32 linestoadd;   // line delimiters to put in front of the new text
  SInt32 itemstoadd;   // item delimiters to put in front of the new text
  // Positive: delimiters after the range that go with it on a delete; -1: the delimiter before it.
  SInt32 delimiterstodelete;
  // A variable's text that the edit may leave with a gap (values/textgap.h); its range reads in place.
  bool gapped;
};

// A chunk phrase and its container operand as a new temporary text.
short sourcechunk(hier* context, atom* tokens, const char* text, Handle variables, long* count, fred* value);
// One chunk part up to and including its `of`.
short buildchunk(hier* context, atom* tokens, const char* text, Handle variables, long* count, chunkspec* part);
// Narrows the byte range of the value's text to the chunk the chunkspec names.
void chunkset(fred* value, const chunkspec* part, SInt16 type, long* start, long* end);

// The target of a command. `create` lets a missing variable be made; `itflag` lets a quoted
// string stand for the variable `it`.
short destination(hier* context, atom* tokens, const char* text, Handle variables, long* count, objdest* dest,
                  short create, short itflag);
short destchunk(hier* context, atom* tokens, const char* text, Handle variables, long* count, objdest* dest,
                short create, short itflag);
// destination for a put or delete, which edit the range and read nothing else of the container:
// a chunk of a variable is found in its text as the last such edit left it, with a gap.
short editdestination(hier* context, atom* tokens, const char* text, Handle variables, long* count, objdest* dest,
                      short create);
// A field reference as a destination (through the object references); 11 while they are not present.
short destobject(hier* context, atom* tokens, const char* text, Handle variables, long* count, objdest* dest);
// Releases what a read destination holds: its container value and a field's descriptor; the
// second only the descriptor.
void releasedestination(objdest* dest);
void releasedescriptor(objdest* dest);
