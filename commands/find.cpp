// The find command: the search through the current card from the last match, then the other
// cards in order, then the current card again from its start.
#include "commands/find.h"

#include "commands/findmatch.h"
#include "commands/findstate.h"
#include "commands/foundmatch.h"
#include "commands/navigationstatus.h"
#include "commands/statementparts.h"
#include "fields/fieldediting.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/levels.h"
#include "script/tokens.h"
#include "shell/cardswitchroutes.h"
#include "script/scriptroutes.h"
#include "shell/globals.h"
#include "store/backtexts.h"
#include "store/cardindex.h"
#include "store/cardrefs.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/refparse.h"
#include "store/spotlookup.h"
#include "values/chunks.h"
#include "values/conversions.h"
#include "values/diagnostics.h"
#include "values/fred.h"
#include "values/stringlists.h"
#include "values/strings.h"
#include "values/textcompare.h"

namespace {

constexpr short kErrNoMemory = 37;
// Number of the result text that notfound stores once no card has matched.
constexpr short kResultNotFound = 9;
constexpr UInt8 kRunningHandler = 2;

using findmatch::findque;

// The bytes are borrowed from the text handle that comfind locks, so a searchtext must not outlive
// the call to search.
struct searchtext {
  SInt16 mode;
  const char* bytes;
  SInt32 length;
};

// Without a mode word the position stays where it is, because the token there already begins the
// text expression.
SInt16 readmode(atom** at) {
  const SInt16 token = (*at)->token;
  if (token != findmatch::modechars && token != findmatch::modeword && token != findmatch::modewhole &&
      token != findmatch::modestring)
    return findmatch::modewords;
  ++*at;
  return token;
}

// readfield hands the name handle over to findgive, so it is disposed before the selector is
// overwritten.
void forgetfield() {
  if (findglobals.findgive.name != nullptr) DisposeHandle(findglobals.findgive.name);
  findglobals.findgive = selector{};
  findglobals.findlook = 0;
}

// [in|of field]: the field the search keeps to, in findlook and findgive.
short readfield(hier* context, atom** at, const char* source, Handle variables) {
  // Cleared before the test for a field, so a find that names none runs without the previous
  // find's restriction.
  forgetfield();
  if ((*at)->token != tkin) return 0;
  SInt16 layer = 0, spotclass = 0;
  selector which{};
  long used = 0;
  if (const short err = viewspot(context, *at + 1, source, variables, &used, &layer, &spotclass, &which)) return err;
  // A reference to another class is refused before it reaches the find state, so its name has to
  // be released here.
  if (spotclass != classfield) {
    if (which.name != nullptr) DisposeHandle(which.name);
    return kErrUnexpectedWord;
  }
  findglobals.findlook = layer;
  findglobals.findgive = which;
  *at += 1 + used;
  return 0;
}

// Compares the handles without dereferencing them, as the last match's list may belong to a card
// that has since been left.
bool currentlist(Handle list) {
  return list != nullptr && (list == mainglobals.current.cardspots || list == mainglobals.current.backspots);
}

// The search in the current card: on from one byte after the last match's start when it lies
// here, else from the first card field.
void findcurrent(const searchtext& t) {
  // Read before clearfind, which sets findincard to 0. From here on, every return without a match
  // leaves it 0, which tells search to go on to the other cards.
  SInt16 previous = findglobals.findincard;
  if (previous != 0) clearfind();
  const wind& w = mainglobals.current;
  if (!currentlist(findglobals.findhand)) previous = 0;
  if (previous != 0) {
    Handle list = findglobals.findhand;
    if (findglobals.findoff < 0 || findglobals.findoff >= countof<spot>(list)) return;
    const spot& s = recordsof<spot>(list)[findglobals.findoff];
    if (!findmatch::searchable(s)) return;
    const char* text = nullptr;
    SInt32 length = 0;
    // Only one byte past the old start, so overlapping matches count: with chars, "ana" in
    // "banana" matches at 1, then the search goes on from 2 in "nana", finds 1 there, and findbeg
    // becomes 2 + 1 = 3, findend 2 + 4 = 6.
    const SInt32 from = findglobals.findbeg + 1;
    findmatch::matchrange found{};
    if (findmatch::fieldcharacters(s, &text, &length) && from <= length &&
        findmatch::searchcharacters(text + from, length - from, t.bytes, t.length, t.mode, twobytetext(), &found)) {
      findglobals.findbeg = from + found.tempbeg;
      findglobals.findend = from + found.tempend;
      findglobals.findincard = previous;
      return;
    }
    // A restricted find ends here as well: findque refuses a field whose index lies before next,
    // so the matched field is not searched again from its start.
    const SInt16 next = SInt16(findglobals.findoff + 1);
    // After a card field come the remaining card fields and then the background from index 0;
    // after a background field only the background fields behind it, since the card's own were
    // already passed.
    if (previous == 1 && findque(w.cardspots, next, refcard, t.mode, t.bytes, t.length))
      findglobals.findincard = 1;
    else if (findque(w.backspots, previous == 1 ? 0 : next, refbackground, t.mode, t.bytes, t.length))
      findglobals.findincard = 2;
    return;
  }
  if (findque(w.cardspots, 0, refcard, t.mode, t.bytes, t.length))
    findglobals.findincard = 1;
  else if (findque(w.backspots, 0, refbackground, t.mode, t.bytes, t.length))
    findglobals.findincard = 2;
}

// Card n searched through its packed texts: 1 when a field matches, 0 when none does (or the
// card cannot be held in memory), or the cache's error with nothing left held.
short findcard(SInt32 n, const UInt8* signature, const searchtext& t) {
  const wind& w = mainglobals.current;
  cardentry entry{};
  if (getword(w.project, w.windowrecord, n, &entry) != 0) return 0;
  // Asks for three times the card's stored size before loading; a card that fails this is passed
  // over as unmatched instead of ending the find.
  if (nomemory(Size(entry.size) * 3)) return 0;
  // The signatures can rule a card out without loading it. chars and string match anywhere inside
  // a word, so they skip this test and load the card.
  if (t.mode != findmatch::modechars && t.mode != findmatch::modestring &&
      !goodhint(signature, entry.signature.data()))
    return 0;
  Handle cardobject = nullptr, backobject = nullptr;
  if (const OSErr err = getvir(w.project, SInt32(entry.cardstoreid), &cardobject)) return err;
  if (const OSErr err = getvir(w.project, SInt32(entry.backstoreid), &backobject)) {
    // The card object is already held at this point, and each successful getvir needs its putvir.
    putvir(w.project, SInt32(entry.cardstoreid));
    return err;
  }
  const card& c = *recordsof<card>(cardobject);
  Handle backspots = recordsof<back>(backobject)->spots;
  // Background fields carry different texts on each card, so this card's texts go into the
  // background's list before findque reads it.
  putbacktext(backspots, c.backtexts);
  putbacktextextras(backspots, c.alts);
  short matched = 0;
  if (findque(c.spots, 0, refcard, t.mode, t.bytes, t.length)) {
    findglobals.findincard = 1;
    matched = 1;
  } else if (findque(backspots, 0, refbackground, t.mode, t.bytes, t.length)) {
    findglobals.findincard = 2;
    matched = 1;
  }
  // Both objects are let go even after a match; only the offsets and findincard survive, and
  // showmatch takes the list from the card once it is current.
  putvir(w.project, SInt32(entry.backstoreid));
  putvir(w.project, SInt32(entry.cardstoreid));
  return matched;
}

short gotocard(SInt32 n) {
  if (cardswitchhooks.gotowindow == nullptr) return kErrNotAvailable;
  form reference{};
  reference.card = selector{selnumber, n, nullptr};
  return cardswitchhooks.gotowindow(&reference);
}

// The other cards after the current one, then those before it; the current card's background
// texts are kept in its record meanwhile and put back before anything else happens. *found is
// the matching card's number, 0 for none.
short searchothercards(const searchtext& t, SInt32* found) {
  wind& w = mainglobals.current;
  *found = 0;
  card& here = *recordsof<card>(w.cardrecord);
  getbacktext(w.backspots, here.backtexts);
  getbacktextextras(w.backspots, &recordsof<card>(w.cardrecord)->alts);
  UInt8 signature[kSignatureBytes];
  // Hashed once, then compared with each card's stored signature in findcard.
  hash(signature, t.bytes, t.length);
  const SInt32 count = SInt32(recordsof<windowobject>(w.windowrecord)->cards);
  short err = 0;
  for (SInt32 step = 1; step < count && *found == 0 && err == 0; ++step) {
    // Wraps around without reaching the current card: from card 3 of 5, steps 1 to 4 give 4, 5, 1
    // and 2.
    const SInt32 n = (w.cardnumber - 1 + step) % count + 1;
    const short matched = findcard(n, signature, t);
    if (matched == 1)
      *found = n;
    else if (matched != 0)
      err = matched;
    else
      err = askabort();
  }
  // Reached on a match, an error and an abort alike, since the loop ends through its condition and
  // never returns from inside.
  putbacktext(w.backspots, recordsof<card>(w.cardrecord)->backtexts);
  putbacktextextras(w.backspots, recordsof<card>(w.cardrecord)->alts);
  return err;
}

// The field a find names is the field of the last match: in the list of its layer, at its index.
bool restrictedtothematch() {
  // The list must be the current card's as well as the index equal, so a match left behind on
  // another card does not count.
  const wind& w = mainglobals.current;
  Handle layerlist = findglobals.findlook == refcard ? w.cardspots : w.backspots;
  SInt16 index = 0;
  return layerlist != nullptr && findglobals.findhand == layerlist &&
         getspotoff(layerlist, classfield, &findglobals.findgive, &index) == 0 && index == findglobals.findoff;
}

// Not finding is no script error: the outcome goes into the result and 0 is returned. The beep
// sounds only when no handler is running.
short notfound() {
  const level* running = currentlevel();
  if (running == nullptr || running->kind != kRunningHandler) KVBeep(0);
  return stringtohand(resultstr(kResultNotFound), mainglobals.resulttext) == 0 ? 0 : kErrNoMemory;
}

short search(const searchtext& t) {
  findcurrent(t);
  if (findglobals.findincard != 0) {
    showmatch();
    return 0;
  }
  SInt32 found = 0;
  if (const short err = searchothercards(t, &found)) {
    findglobals.findincard = 0;
    return err;
  }
  if (found != 0) {
    // The match's place survives the card change: the go empties nothing of the find state.
    const findstate match = findglobals;
    // With findincard at 0, a clearfind during the card change returns at once, and a failed go
    // leaves no match behind.
    findglobals.findincard = 0;
    const short err = gotocard(found);
    if (err != 0) return quietwhenelsewhere(err);
    // Only the match's place is copied back, not the whole state: findhand would still name the
    // old card's list, and showmatch sets it anew.
    findglobals.findincard = match.findincard;
    findglobals.findoff = match.findoff;
    findglobals.findbeg = match.findbeg;
    findglobals.findend = match.findend;
    showmatch();
    return 0;
  }
  // findincard is 0 by now, so this pass starts at the first card field. It can reach the last
  // match again, which is how a text occurring once is found by every repeated find.
  findcurrent(t);
  if (findglobals.findincard == 0) return notfound();
  showmatch();
  return 0;
}

}  // namespace

short comfind(hier* context, atom* atoms, const char* source, Handle variables) {
  // A changed serial means the stored offsets may no longer fit the texts, so the find starts over
  // instead of resuming.
  if (mainglobals.changeserial != findglobals.findbail) {
    clearfind();
    findglobals.findhand = nullptr;
  }
  findglobals.findbail = mainglobals.changeserial;
  if (const short err = putdownmodes()) return err;
  if (const short err = putdownfield()) return err;
  const wind& w = mainglobals.current;
  if (w.cardrecord == nullptr || w.windowrecord == nullptr) return 0;
  // findque reads the packed texts, so live records of both layers are put down before the search.
  putdownwerecs(w.cardspots, 0);
  putdownwerecs(w.backspots, 0);
  // Emptied before the search text is evaluated, so an error from here on leaves no found texts of
  // an earlier find.
  emptyfoundtexts();
  atom* at = atoms + 1;
  const SInt16 mode = readmode(&at);
  fred value{};
  long used = 0;
  if (const short err = expression(context, at, source, variables, &used, &value)) return err;
  at += used;
  short err = readfield(context, &at, source, variables);
  if (err == 0 && !statementends(at->token)) err = kErrWordsLeft;
  Handle text = nullptr;
  if (err == 0) err = fredtonewh(&value, &text);
  // Released before the error test, so both outcomes free the value.
  disposfred(&value);
  if (err != 0) return err;
  // findcurrent resumes in the matched field without looking at the restriction. Dropping the list
  // makes it start over when another field is named.
  if (findglobals.findlook != 0 && !restrictedtothematch()) findglobals.findhand = nullptr;
  // The search keeps a plain pointer into this handle while cards are loaded, so the block must
  // not move.
  HLock(text);
  err = search(searchtext{mode, *text, SInt32(GetHandleSize(text))});
  DisposeHandle(text);
  return err;
}
