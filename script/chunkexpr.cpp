// Chunk expressions as sources and as destinations.
#include "script/chunkexpr.h"

#include <array>
#include <cstring>

#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/evalroutes.h"
#include "script/evaluator.h"
#include "script/hier.h"
#include "script/referencetext.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/chunks.h"
#include "values/conversions.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"
#include "values/runtime.h"
#include "values/strings.h"
#include "values/textgap.h"
#include "values/variables.h"

namespace {

constexpr short kErrNoSuchObject = 11;
constexpr short kErrNoChunk = 4;
constexpr short kErrNoOf = 5;
constexpr short kErrNegative = 6;
constexpr short kErrNoToOrOf = 7;
constexpr short kErrBadDestination = 45;
constexpr short kErrNoSelection = 52;

// Where a destination read stands: at the top of a command (an edit's or not), or at the
// container under a chunk. Under a chunk a variable's value is put into text form first; under an
// edit's chunk a variable's text keeps its gap. Passed down, so no read nested in the expressions
// of the chunks sees it.
enum class reach : SInt8 { command, edit, chunk, editschunk };

short resolvedestination(hier* h, atom* t, const char* text, Handle vars, long* count, objdest* dest, short create,
                         short itflag, reach at);
// destchunk; `edit` lets a variable's text keep its gap.
short chunkdestination(hier* h, atom* t, const char* text, Handle vars, long* count, objdest* dest, short create,
                       short itflag, bool edit);

bool ischunktype(SInt16 token) { return intokenrange(token, chunktokens); }
bool isordinal(SInt16 token) { return intokenrange(token, ordinaltokens); }
bool startschunk(const atom* t) { return ischunktype(t[0].token) || (isordinal(t[0].token) && ischunktype(t[1].token)); }
bool isfieldword(const atom* t) {
  return t[0].token == tkfield || ((t[0].token == tkcard || t[0].token == tkbkgnd) && t[1].token == tkfield);
}

using chunkparts = std::array<chunkspec, 4>;  // line, item, word, char

// Reads the chunk parts at the tokens; *used is their token count. 4 when there is none.
short readparts(hier* h, atom* t, const char* text, Handle vars, long* used, chunkparts* parts) {
  *parts = chunkparts{};
  long at = 0;
  while (startschunk(t + at)) {
    const SInt16 type = ischunktype(t[at].token) ? t[at].token : t[at + 1].token;
    if (const short err = buildchunk(h, t + at, text, vars, &at, &(*parts)[size_t(type - kChunkLine)])) return err;
  }
  *used = at;
  return at == 0 ? kErrNoChunk : 0;
}

// The chunk number at the tokens: a number literal whose number is kept in its token, followed by
// one of the words `stop` allows, is read from the token as the whole expression would convert it;
// anything else is evaluated as an expression and made an integer. *used is its token count.
short chunknumber(hier* h, atom* t, const char* text, Handle vars, bool tooralso, long* used, SInt32* number) {
  const SInt16 after = t[1].token;
  const bool literal = t[0].token == tknumber && t[0].link == 0 && (after == tkof || (tooralso && after == tkto));
  // In this range the integer is the number truncated, as fredtolong makes it.
  if (literal && t[0].number >= 0 && t[0].number < 2147483647.0) {
    *used = 1;
    *number = SInt32(t[0].number);
    return 0;
  }
  fred value{};
  if (literal) {
    *used = 1;
    doubletofred(t[0].number, &value);
  } else if (const short err = expression(h, t, text, vars, used, &value)) {
    return err;
  }
  const short err = fredtolong(&value, number);
  disposfred(&value);
  if (err != 0) return err;
  return *number < 0 ? kErrNegative : 0;
}

void applyparts(fred* value, const chunkparts& parts, long* start, long* end) {
  for (SInt16 type = kChunkLine; type <= kChunkChar; ++type) {
    const chunkspec& part = parts[size_t(type - kChunkLine)];
    if (part.mode != kChunkNone) chunkset(value, &part, type, start, end);
  }
}

// A variable (or `it`) as the container; `keepgap` leaves its text as the last edit left it, and
// `underchunk` puts a value into text form for the chunk to be found in.
void variablecontainer(const varentry& entry, objdest* dest, bool keepgap, bool underchunk) {
  fred* record = reinterpret_cast<fred*>(*entry.value);
  dest->gapped = keepgap && record->format == kFredHand && record->texthand != nullptr;
  if (dest->gapped) {
    dest->value = *record;
    dest->end = SInt32(gappedsize(record->texthand));
  } else {
    flattentext(record->texthand);
    if (underchunk) formatfred(record, kFredInline);
    dest->value = *record;
    dest->end = holdstext(record) ? SInt32(getfredsize(&dest->value)) : 0;
  }
  dest->kind = kDestVariable;
  dest->start = 0;
  dest->linestoadd = dest->itemstoadd = dest->delimiterstodelete = 0;
}

// The record of the variable that the container token names when its text has the gap: its
// chunk is then read where the last edit left it, without closing the gap. Null for any other.
const fred* gappedcontainer(atom* t, const char* text, Handle vars) {
  if (textgaps::open == 0 || vars == nullptr || t[0].token != tkvariable || t[1].token == tkleftparen) return nullptr;
  const gapkeeper keep(true);
  const fred* record = variablevalue(t, text, vars);
  if (record == nullptr || record->format != kFredHand || !hasgap(record->texthand)) return nullptr;
  return record;
}

// The own record of the variable that the container token names when its value is text: its
// chunk is read where the text lies, as from the working copy the factor would make. Null for
// any other container.
const fred* textcontainer(atom* t, const char* text, Handle vars) {
  if (vars == nullptr || t[0].token != tkvariable || t[1].token == tkleftparen) return nullptr;
  const fred* record = variablevalue(t, text, vars);
  return record != nullptr && holdstext(record) ? record : nullptr;
}

// A borrowed container text.
void borrowtext(Handle text, SInt16 kind, long start, long end, objdest* dest) {
  dest->value = fred{};
  dest->value.fclass = kFredBorrowed;
  dest->value.format = kFredHand;
  dest->value.texthand = text;
  dest->kind = kind;
  dest->start = SInt32(start);
  dest->end = SInt32(end);
  dest->linestoadd = dest->itemstoadd = dest->delimiterstodelete = 0;
  dest->gapped = false;
}

// A reference text tokenized and read as a field destination.
short referencedestination(hier* h, Handle reftext, Handle vars, objdest* dest) {
  return readreferencetext(reftext, [&](atom* tokens, const char* text) {
    long used = 0;
    return destobject(h, tokens, text, vars, &used, dest);
  });
}

}  // namespace

short buildchunk(hier* h, atom* t, const char* text, Handle vars, long* count, chunkspec* part) {
  part->mode = kChunkRange;
  const SInt16 token = t[0].token;
  if (isordinal(token)) {
    if (!(t[1].token >= 8000 && t[1].token <= 8005)) return kErrNoChunk;
    if (t[2].token != tkof) return kErrNoOf;
    part->first = part->last = token - 7000;
    part->mode = token == tklast ? kChunkLast : token == tkmiddle ? kChunkMiddle : token == tkany ? kChunkAny : kChunkRange;
    *count += 3;
    return 0;
  }
  if (!(token >= 8000 && token <= 8005)) return kErrNoChunk;
  long at = 1;
  long used = 0;
  SInt32 first = 0;
  if (const short err = chunknumber(h, t + at, text, vars, true, &used, &first)) return err;
  at += used;
  if (t[at].token == tkof) {
    part->first = part->last = first;
    *count += at + 1;
    return 0;
  }
  if (t[at].token != tkto) return kErrNoToOrOf;
  ++at;
  SInt32 last = 0;
  if (const short err = chunknumber(h, t + at, text, vars, false, &used, &last)) return err;
  at += used;
  if (t[at].token != tkof) return kErrNoOf;
  if (last < first) last = token == kChunkChar ? first - 1 : first;
  part->first = first;
  part->last = last;
  *count += at + 1;
  return 0;
}

void chunkset(fred* value, const chunkspec* part, SInt16 type, long* start, long* end) {
  static const auto chunkfun = twobytetext() ? intlchunkchar : domestchunkchar;
  switch (part->mode) {
    case kChunkRange:
      chunkfun(value, part->first, part->last, start, end, type);
      return;
    case kChunkLast: {
      const long n = countchar(value, *start, *end, type);
      chunkfun(value, n, n, start, end, type);
      return;
    }
    case kChunkMiddle: {
      const long n = countchar(value, *start, *end, type) / 2 + 1;
      chunkfun(value, n, n, start, end, type);
      return;
    }
    case kChunkAny: {
      long n = 0;
      randomrange(countchar(value, *start, *end, type), &n);
      chunkfun(value, n, n, start, end, type);
      return;
    }
    default:
      return;
  }
}

short sourcechunk(hier* h, atom* t, const char* text, Handle vars, long* count, fred* value) {
  chunkparts parts;
  long at = 0;
  if (const short err = readparts(h, t, text, vars, &at, &parts)) return err;
  fred container{};
  long used = 0;
  long start = 0;
  long end = 0;
  const fred* gapped = gappedcontainer(t + at, text, vars);
  const fred* inplace = gapped != nullptr ? nullptr : textcontainer(t + at, text, vars);
  if (gapped != nullptr) {
    container = *gapped;
    container.fclass = kFredBorrowed;
    used = 1;
    end = gappedsize(container.texthand);
  } else if (inplace != nullptr) {
    container = *inplace;  // the variable's working copy, which has nothing to write back
    used = 1;
    end = long(fredtextview(&container).size());
  } else {
    if (const short err = factor(h, t + at, text, vars, &used, &container)) return err;
    end = getfredsize(&container);
  }
  applyparts(&container, parts, &start, &end);
  if (gapped != nullptr) readthrough(container.texthand, end);
  // A chunk under the inline size is inline.
  const short err = bytestonewfred(fredaddr(&container) + start, end - start, value);
  if (inplace == nullptr) disposfred(&container);
  if (err != 0) {
    *value = fred{};
    return err;
  }
  *count += at + used;
  return 0;
}

short destination(hier* h, atom* t, const char* text, Handle vars, long* count, objdest* dest, short create, short itflag) {
  return resolvedestination(h, t, text, vars, count, dest, create, itflag, reach::command);
}

short destchunk(hier* h, atom* t, const char* text, Handle vars, long* count, objdest* dest, short create, short itflag) {
  return chunkdestination(h, t, text, vars, count, dest, create, itflag, false);
}

short editdestination(hier* h, atom* t, const char* text, Handle vars, long* count, objdest* dest, short create) {
  return resolvedestination(h, t, text, vars, count, dest, create, 0, reach::edit);
}

namespace {

short resolvedestination(hier* h, atom* t, const char* text, Handle vars, long* count, objdest* dest, short create,
                         short itflag, reach at) {
  *count = 0;
  dest->chunkflag = 0;
  dest->gapped = false;
  const SInt16 token = t[0].token;
  const long skip = token == tkthe ? 1 : 0;  // `the` before the message box, selection or target
  const SInt16 word = t[skip].token;
  if (intokenrange(token, constanttokens)) return kErrBadDestination;
  if (startschunk(t)) return chunkdestination(h, t, text, vars, count, dest, create, itflag, at == reach::edit);
  if (isfieldword(t) || (isordinal(token) && isfieldword(t + 1))) return destobject(h, t, text, vars, count, dest);
  if (word == tkmessage) {
    const Handle box = evalhooks.messageboxtext ? evalhooks.messageboxtext() : nullptr;
    if (box == nullptr) return kErrNoSuchObject;
    borrowtext(box, kDestMessageBox, 0, GetHandleSize(box), dest);
    *count = skip + 1 + (t[skip + 1].token == tkbox || t[skip + 1].token == tkwindow ? 1 : 0);
    return 0;
  }
  if (word == tkselection) {
    Handle field = nullptr;
    long selstart = 0;
    long selend = 0;
    if (evalhooks.editedfield == nullptr || evalhooks.editedfield(&field, &selstart, &selend) == 0 || field == nullptr) {
      return kErrNoSelection;
    }
    borrowtext(field, kDestSelection, selstart, selend, dest);
    *count = skip + 1;
    return 0;
  }
  if (word == tktarget) {
    if (const short err = referencedestination(h, mainglobals.targettext, vars, dest)) return err;
    *count = skip + 1;
    return 0;
  }
  if (token == tkme && h != nullptr && h->kind == 2) {
    if (const short err = referencedestination(h, h->reftext, vars, dest)) return err;
    *count = 1;
    return 0;
  }
  // Where no variable table is given (a reference read outside a handler), no variable is.
  if (vars == nullptr) return kErrBadDestination;
  const bool keepgap = at == reach::editschunk;
  const gapkeeper keep(keepgap);
  varentry entry{};
  if (token == tkstring) {
    if (itflag == 0) return kErrBadDestination;
    if (const short err = getitvars(vars, &entry)) return err;
  } else if (create != 0 && mainglobals.explicitvariables == 0) {
    if (const short err = createvars(t, text, vars, &entry)) return err;
  } else if (findvars(t, text, vars, &entry) != 0) {
    return kErrBadDestination;
  }
  if (entry.value == nullptr) return kErrNoMemory;
  variablecontainer(entry, dest, keepgap, at == reach::chunk || keepgap);
  *count = 1;
  return 0;
}

short chunkdestination(hier* h, atom* t, const char* text, Handle vars, long* count, objdest* dest, short create,
                       short itflag, bool edit) {
  chunkparts parts;
  long at = 0;
  if (const short err = readparts(h, t, text, vars, &at, &parts)) return err;
  long used = 0;
  const reach container = edit ? reach::editschunk : reach::chunk;
  if (const short err = resolvedestination(h, t + at, text, vars, &used, dest, create, itflag, container)) return err;
  dest->chunkflag = 1;
  long start = dest->start;
  long end = dest->end;
  // The container text as the finders read it; a variable's copy is already in text form.
  addcount = 0;
  delcount = 0;
  chunkset(&dest->value, &parts[0], kChunkLine, &start, &end);
  dest->linestoadd = addcount;
  addcount = 0;
  chunkset(&dest->value, &parts[1], kChunkItem, &start, &end);
  dest->itemstoadd = addcount;
  chunkset(&dest->value, &parts[2], kChunkWord, &start, &end);
  chunkset(&dest->value, &parts[3], kChunkChar, &start, &end);
  if (start != dest->start || delcount > 0) dest->delimiterstodelete = delcount;
  dest->start = SInt32(start);
  dest->end = SInt32(end);
  if (dest->gapped) readthrough(dest->value.texthand, end);
  *count = at + used;
  return 0;
}

}  // namespace

short destobject(hier* h, atom* t, const char* text, Handle vars, long* count, objdest* dest) {
  if (evalhooks.fielddestination == nullptr) return kErrNoSuchObject;
  return evalhooks.fielddestination(h, t, text, vars, count, dest);
}

void releasedescriptor(objdest* dest) {
  if (dest->object.kind != refnone && evalhooks.releaseobject != nullptr) evalhooks.releaseobject(&dest->object);
  dest->object = objread{};
}

void releasedestination(objdest* dest) {
  disposfred(&dest->value);
  releasedescriptor(dest);
}
