// The field requests of externals, through the engine's own reading of a field's text and its
// put into a field.
#include "externals/fieldrequests.h"

#include "externals/requesttexts.h"
#include "externals/xcall.h"
#include "fields/fielddestination.h"
#include "fields/fieldput.h"
#include "platform/core/memory.h"
#include "script/chunkexpr.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/memoryguard.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/spotlookup.h"
#include "values/fred.h"
#include "values/strings.h"

namespace {

constexpr int16_t kFailed = 1;

// A descriptor of the spot at the index of the entry's list, as a reference to it would read.
objread spotdescriptor(Handle spots, SInt16 index, const wind& entry) { return spotobjread(entry, spots, index); }

// Null when memory is short; getfield then passes that null on, with its result already 1.
Handle emptyzerohand() {
  Handle h = NewHandle(1);
  if (h != nullptr) **h = 0;
  return h;
}

void setfield(kvx_xcmdblock* block, spotkey how) {
  Handle spots = nullptr;
  SInt16 index = 0;
  // The order of the tests matters: requestspot fills spots and index, and pututility may use them
  // only once it has succeeded. A null text is refused before any lookup.
  if (block->inArgs[2] == 0 || !requestspot(block, classfield, how, &spots, &index) ||
      pututility(spots, index, argpointer<char*>(block->inArgs[2])) != 0)
    block->result = kFailed;
}

}  // namespace

bool requestspot(const kvx_xcmdblock* block, SInt16 spotclass, spotkey how, Handle* spots, SInt16* index) {
  const wind& shown = mainglobals.current;
  if (shown.project == nullptr) return false;
  *spots = block->inArgs[0] != 0 ? shown.cardspots : shown.backspots;
  if (*spots == nullptr) return false;
  switch (how) {
    case spotkey::name:
      // inArgs[1] carries the key in all three cases: a pointer to the name here, a plain number
      // in the other two.
      return block->inArgs[1] != 0 &&
             getspotbyname(*spots, spotclass, argpointer<const unsigned char>(block->inArgs[1]), index) == 0;
    case spotkey::number: return getspotbynum(*spots, spotclass, int16_t(block->inArgs[1]), index) == 0;
    case spotkey::id:
      // A field's id is cut to its low 16 bits, so 65537 finds the field with id 1 and -1 the one
      // with id 65535. Other classes compare 32 bits.
      return getspotbyid(*spots, spotclass, spotclass == classfield ? uint16_t(block->inArgs[1]) : uint32_t(block->inArgs[1]),
                         index) == 0;
  }
  return false;
}

void getfield(kvx_xcmdblock* block, spotkey how) {
  Handle spots = nullptr;
  SInt16 index = 0;
  Handle answer = nullptr;
  // Three steps can fail here: finding the field, reading its value and turning that into text.
  // Each leaves answer null, so the one test below covers them all.
  if (requestspot(block, classfield, how, &spots, &index)) {
    const objread d = spotdescriptor(spots, index, mainglobals.current);
    fred value{};
    if (fieldvalue(&d, &value) == 0) answer = valuetozerohand(&value);
  }
  if (answer == nullptr) {
    block->result = kFailed;
    answer = emptyzerohand();
  }
  block->outArgs[0] = pointerword(answer);
}

// Works on a handle of its own made from the external's text and disposes only that one; the
// external's handle is not disposed here.
short pututility(Handle spots, SInt16 index, Handle value) {
  Handle text = makezerohand(value);
  const Size length = GetHandleSize(text);
  short result = kFailed;
  // Memory is asked for before the field is touched, so a refusal leaves the field alone and the
  // result at 1. Every error of lowput becomes 1 too, so the caller can't tell the causes apart.
  if (nomemory(length) == 0) result = lowput(spots, index, *text, length, &mainglobals.current) != 0 ? kFailed : 0;
  DisposeHandle(text);
  return result;
}

short lowput(Handle spots, SInt16 index, const char* text, long length, const wind* entry) {
  objdest dest{};
  // The object has to be set before spotdestination, which works from it; start and end are read
  // only after that call has succeeded, and they bound the text to be replaced.
  dest.object = spotdescriptor(spots, index, *entry);
  if (const short err = spotdestination(&dest)) return err;
  return putfieldtext(&dest, text, length, dest.start, dest.end, tkinto);
}

// Six requests, two operations by three kinds of key; true says only that the request was
// recognised, and failures go into block->result.
bool fieldrequest(kvx_xcmdblock* block) {
  switch (block->request) {
    case KVX_REQ_GET_FIELD_BY_NAME: getfield(block, spotkey::name); break;
    case KVX_REQ_GET_FIELD_BY_NUM: getfield(block, spotkey::number); break;
    case KVX_REQ_GET_FIELD_BY_ID: getfield(block, spotkey::id); break;
    case KVX_REQ_SET_FIELD_BY_NAME: setfield(block, spotkey::name); break;
    case KVX_REQ_SET_FIELD_BY_NUM: setfield(block, spotkey::number); break;
    case KVX_REQ_SET_FIELD_BY_ID: setfield(block, spotkey::id); break;
    default: return false;
  }
  return true;
}
