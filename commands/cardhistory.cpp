// The card history lists, push and pop, and the history forms of go.
#include "commands/cardhistory.h"

#include <cstring>

#include "commands/navigationstatus.h"
#include "commands/statementparts.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/tokenizer.h"
#include "shell/cardswitchroutes.h"
#include "shell/globals.h"
#include "store/cardrefs.h"
#include "store/objectrecords.h"
#include "store/objref.h"
#include "store/reftexts.h"
#include "values/fred.h"
#include "values/guardedalloc.h"
#include "values/pututil.h"
#include "values/textcompare.h"

namespace {

// Keeps the card lists as packed bytes in handles held by mainglobals, and turns a stored
// reference back into a form by tokenizing and parsing its text again. Going back moves the newest
// recent entry to the forward list and uses up the one behind it; going forth uses up the newest
// forward entry; push and pop work on a separate stack. Each length stands before its text, so a
// list can be walked only from its newest end. Texts are copied in and out, and each caller
// disposes its own handles.
constexpr UInt32 kWindowLocksRecent = 0x20000;
constexpr long kLongestEntry = 65535;

// The length of the entry at the offset, or -1 when the list cannot hold it.
long entrylength(Handle list, long at) {
  // Both the length bytes and the text must fit. In a 12-byte list whose first length is 10,
  // offset 0 gives 10 and offset 12 gives -1, which is how a walk ends.
  const long size = list ? GetHandleSize(list) : 0;
  if (at + 2 > size) return -1;
  const long length = getbe16(*list + at);
  return at + 2 + length > size ? -1 : length;
}

// The first entry's text as a new handle without removing it, or null.
Handle copyentry(Handle list, long at) {
  // Works for the entry at whichever offset is passed, not just the first; the caller disposes the
  // copy.
  const long length = entrylength(list, at);
  return length < 0 ? nullptr : guardedptrtohand(*list + at + 2, Size(length));
}

// The engine's lock is tested first. The window's flags are read only once kindof shows that the
// record is a window's, since the cast is valid for no other kind.
bool recentlocked() {
  if (mainglobals.lockrecent != 0) return true;
  const Handle record = mainglobals.current.windowrecord;
  return record != nullptr && kindof(record) == kindwindow &&
         (reinterpret_cast<const windowobject*>(*record)->flags & kWindowLocksRecent) != 0;
}

// The long reference of the descriptor's card as a new handle, or null when memory is short.
Handle longcardreference(const objread* d) {
  Handle text = NewHandle(0);
  if (text != nullptr) buildcardid(d, stylelong, text);
  return text;
}

bool nonempty(Handle h) { return h != nullptr && GetHandleSize(h) > 0; }

// Cap the list and insert; the text stays the caller's.
void record(Handle list, Handle text) {
  // Capping comes first, so the entry dropped is never the one being added. A list may therefore
  // stand above the cap until the next insertion: 9,990 bytes plus a 60-byte text makes 10,052.
  caphistory(list);
  handinsert(list, text);
}

}  // namespace

bool handinsert(Handle list, Handle text) {
  // A null text goes in as an entry of length 0. True is also returned when nothing is inserted
  // because the list is null or the length would not fit its two bytes.
  const long length = text ? GetHandleSize(text) : 0;
  if (list == nullptr || length > kLongestEntry) return true;
  const long size = GetHandleSize(list);
  if (!guardedsethandlesize(list, size + 2 + length)) return false;
  // The ranges overlap, hence memmove. With 20 bytes held and a 5-byte text, the list has grown to
  // 27 and the old bytes move up by 7. The handle is dereferenced only after the resize, which may
  // move its block.
  std::memmove(*list + 2 + length, *list, size_t(size));
  putbe16(*list, UInt16(length));
  if (length > 0) std::memcpy(*list + 2, *text, size_t(length));
  return true;
}

void handcut(Handle list, Handle* text) {
  *text = nullptr;
  if (list == nullptr) return;
  const long length = entrylength(list, 0);
  if (length < 0) {
    SetHandleSize(list, 0);
    return;
  }
  *text = guardedptrtohand(*list + 2, Size(length));
  // The copy is made before the list is touched, so a failure here loses no entry.
  if (*text == nullptr) return;
  const long size = GetHandleSize(list);
  // Closes the gap: in a 27-byte list whose first text has 5 bytes, the 20 bytes from offset 7
  // move to 0.
  std::memmove(*list, *list + 2 + length, size_t(size - 2 - length));
  SetHandleSize(list, size - 2 - length);
}

void caphistory(Handle list) {
  if (list == nullptr || GetHandleSize(list) <= kHistoryCap) return;
  long at = 0;
  long last = -1;
  // Walks to the start of the last readable entry and cuts there, which also drops any unreadable
  // bytes behind it. Entries at 0, 4000 and 8000 in a 10,050-byte list leave 8,000 bytes. If not
  // even the first can be read, last stays -1 and the list is left alone.
  for (long length; (length = entrylength(list, at)) >= 0; at += 2 + length) last = at;
  if (last >= 0) SetHandleSize(list, last);
}

// The card visited before the current one (the recent list's second entry): the first entry is
// the current card itself, which a script naming the recent card never means.
void getrecent(Handle* text) {
  // The second entry starts past the first one's length bytes and text: a first text of 30 bytes
  // puts it at offset 32.
  const long first = entrylength(mainglobals.recentlist, 0);
  *text = first < 0 ? nullptr : copyentry(mainglobals.recentlist, 2 + first);
}

void addrecenttext(Handle reference) {
  const Handle list = mainglobals.recentlist;
  const Handle newest = copyentry(list, 0);
  // Compares with the newest entry alone, so visiting A, B, A keeps three entries. An empty list
  // gives a null copy, and the reference is recorded.
  const bool same = newest != nullptr && equalhands(newest, reference) != 0;
  DisposeHandle(newest);
  if (!same) record(list, reference);
}

void addrecent() {
  if (recentlocked() || mainglobals.current.project == nullptr) return;
  objread d{};
  d.kind = refcard;
  d.location = mainglobals.current;
  const Handle reference = longcardreference(&d);
  if (reference == nullptr) return;
  addrecenttext(reference);
  DisposeHandle(reference);
}

short historyform(hier* context, Handle variables, Handle reference, form* f) {
  // Tokenized texts end with a NUL.
  const long length = GetHandleSize(reference);
  // The stored text has no terminator, so a copy one byte longer is tokenized and the caller's
  // handle stays unchanged.
  Handle text = guardednewhandle(Size(length + 1));
  if (text == nullptr) return kErrNoMemory;
  if (length > 0) std::memcpy(*text, *reference, size_t(length));
  (*text)[length] = 0;
  Handle tokens = nullptr;
  short err = tokenize(text, &tokens);
  if (err == 0) {
    long used = 0;
    // The old form is released only after tokenizing succeeds, so f must hold a valid or zeroed
    // form on entry.
    disposeform(f);
    err = buildform(context, atoms(tokens), *text, variables, &used, f, 1);
  }
  DisposeHandle(tokens);
  DisposeHandle(text);
  return err;
}

short backcard(hier* context, Handle variables, form* f) {
  disposeform(f);
  *f = form{};
  Handle current = nullptr;
  // The newest entry stands for the card being left, so two entries are cut. From recent C, B, A
  // the form gets B, the recent list keeps A, and C goes to the forward list.
  handcut(mainglobals.recentlist, &current);
  if (!nonempty(current)) {
    DisposeHandle(current);
    return 0;
  }
  Handle previous = nullptr;
  handcut(mainglobals.recentlist, &previous);
  if (!nonempty(previous)) {
    DisposeHandle(previous);
    // There is nothing to go back to, so the single entry is put back.
    handinsert(mainglobals.recentlist, current);
    DisposeHandle(current);
    return 0;
  }
  record(mainglobals.forwardlist, current);
  DisposeHandle(current);
  const short err = historyform(context, variables, previous, f);
  DisposeHandle(previous);
  return err;
}

short forthcard(hier* context, Handle variables, form* f) {
  disposeform(f);
  *f = form{};
  Handle next = nullptr;
  handcut(mainglobals.forwardlist, &next);
  short err = 0;
  // The entry has already left the forward list, whether or not its text parses.
  if (nonempty(next)) err = historyform(context, variables, next, f);
  DisposeHandle(next);
  return err;
}

short compush(hier* context, atom* atoms, const char* source, Handle variables) {
  // The recent card comes from the history as text, so no object is scanned. Having none to push
  // is not an error.
  if (atoms[1].token == tkrecent && atoms[2].token == tkcard && statementends(tokenahead(atoms, 3))) {
    Handle recent = nullptr;
    getrecent(&recent);
    if (recent != nullptr) record(mainglobals.pushstack, recent);
    DisposeHandle(recent);
    return 0;
  }
  objread d{};
  long used = 0;
  if (const short err = scanobj(context, atoms + 1, source, variables, &used, &d)) return err;
  if (d.kind < refcard || d.kind > refprogram) {
    writeobj(&d);
    return kErrUnexpectedWord;
  }
  const Handle reference = longcardreference(&d);
  writeobj(&d);
  if (reference == nullptr) return kErrNoMemory;
  // Checked before recording, so a statement with words left over leaves the push stack unchanged.
  if (!statementends(atoms[1 + used].token)) {
    DisposeHandle(reference);
    return kErrWordsLeft;
  }
  record(mainglobals.pushstack, reference);
  DisposeHandle(reference);
  return 0;
}

namespace {

// The caller passes atoms advanced by two: atoms[0] is the preposition, handed on to pututil, and
// the container starts at atoms[1].
short popinto(hier* context, atom* atoms, const char* source, Handle variables, Handle entry) {
  objdest dest{};
  long used = 0;
  if (const short err = destination(context, atoms + 1, source, variables, &used, &dest, 1, 0)) return err;
  if (!statementends(atoms[1 + used].token)) {
    releasedestination(&dest);
    return kErrWordsLeft;
  }
  fred value{};
  if (const short err = handtonewfred(entry, &value)) {
    releasedestination(&dest);
    return err;
  }
  return pututil(&dest, &value, atoms[0].token);
}

short popgo(hier* context, Handle variables, Handle entry) {
  // Popping with an empty stack does nothing and succeeds.
  if (!nonempty(entry)) return 0;
  form f{};
  short err = historyform(context, variables, entry, &f);
  if (err == 0) {
    err = cardswitchhooks.gotowindow ? quietwhenelsewhere(cardswitchhooks.gotowindow(&f)) : kErrNotAvailable;
  }
  disposeform(&f);
  return err;
}

}  // namespace

short compop(hier* context, atom* atoms, const char* source, Handle variables) {
  if (atoms[1].token != tkcard) return kErrUnexpectedWord;
  Handle entry = nullptr;
  // The entry is cut before the rest of the statement is read, so a later error still uses it up;
  // a missing `card` has already returned without touching the stack.
  handcut(mainglobals.pushstack, &entry);
  const SInt16 next = tokenahead(atoms, 2);
  short err = kErrUnexpectedWord;
  if (statementends(next)) {
    err = popgo(context, variables, entry);
  } else if (next == tkinto || next == tkbefore || next == tkafter) {
    err = popinto(context, atoms + 2, source, variables, entry);
  }
  DisposeHandle(entry);
  return err;
}
