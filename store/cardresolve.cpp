// Resolving forms and trays: finding or opening the project, then numbering its window,
// background, card or menu.
#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "dialogs/projectpassword.h"
#include "platform/core/memory.h"
#include "shell/globals.h"
#include "shell/menusets.h"
#include "shell/windowlist.h"
#include "store/cardindex.h"
#include "store/cardrefs.h"
#include "store/fatal.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/storefile.h"
#include "system/filerefs.h"
#include "system/locate.h"
#include "system/pathforms.h"
#include "values/handlearrays.h"
#include "values/namekeys.h"
#include "values/runtime.h"
#include "values/strings.h"
#include "values/textcompare.h"

namespace {

constexpr short kNoCard = 51;
constexpr short kNoCards = 53;
constexpr short kNoBackground = 60;
constexpr short kNoWindow = 61;
constexpr short kNotLocated = 62;
constexpr short kNoMenu = 63;
constexpr short kPasswordRefused = 103;
constexpr short kStoreFailed = 57;
// The result of verifystar that lets a project be used; any other code is passed to verifystr,
// whose result becomes the error.
constexpr SInt32 kVerified = 1000;

// The view points into the handle's block and holds only while that block stays in place, so the
// callers here copy it at once with tostr255. A null handle gives an empty view.
std::string_view textof(Handle h) { return h != nullptr ? std::string_view(*h, size_t(GetHandleSize(h))) : std::string_view{}; }

// Builds a Pascal string, with the length in byte 0 and the text behind it. Longer text is cut at
// 255 bytes, the most that the length byte can hold.
void tostr255(std::string_view text, StringPtr out) {
  out[0] = UInt8(std::min<size_t>(text.size(), 255));
  std::memcpy(out + 1, text.data(), out[0]);
}

// A store error of a project opened for a reference: 100 and 101 become 57 (the caller closes
// the project); any other failure is fatal.
short storeerror(OSErr err, bool openedhere) {
  if (err == 0) return 0;
  if (openedhere && (err == 100 || err == 101)) return kStoreFailed;
  return short(checkerr(err));
}

// The n-th of n choices a positional selector names (1-based), 0 when it names none; previous
// and next wrap around.
SInt32 position(const selector& which, SInt32 n) {
  switch (which.kind) {
    case sellast: return n;
    // The middle rounds up for an even count: 5 choices give 3, and 4 also give 3.
    case selmiddle: return n > 0 ? n / 2 + 1 : 0;
    case selany: {
      if (n < 1) return 0;
      long r = 0;
      randomrange(n, &r);
      return SInt32(r);
    }
    // Here the value is the position to move from: with 5 choices, previous from 1 gives 5 and
    // next from 5 gives 1.
    case selprevious: return which.value - 1 < 1 ? n : which.value - 1;
    case selnext: return which.value + 1 > n ? 1 : which.value + 1;
    case selnumber: return which.value >= 1 && which.value <= n ? which.value : 0;
    default: return 0;
  }
}

// Whether a name key and the object's record name match the selector's name.
bool namematches(file* f, UInt32 key, SInt32 storeid, const selector& which) {
  Str255 wanted;
  tostr255(textof(which.name), wanted);
  UInt32 wantedkey = 0;
  getkey(wanted, &wantedkey);
  // Comparing keys first spares a read of the object's record for entries that cannot match. Equal
  // keys alone are not enough, so the stored name is compared as well, and a name that cannot be
  // read counts as no match.
  if (key != wantedkey) return false;
  Str255 own{};
  return namevir(f, storeid, own) == 0 && myequalstring(own, wanted) != 0;
}

// A book entry by selector: 1-based position or 0.
SInt32 choosebookentry(file* f, Handle book, const selector& which) {
  const SInt32 n = SInt32(bookcount(book));
  if (which.kind != selid && which.kind != selname) return position(which, n);
  for (SInt32 i = 1; i <= n; ++i) {
    bookentry e{};
    if (getbook(f, book, i, &e) != 0) break;
    if (which.kind == selid ? e.id == UInt32(which.value) : namematches(f, e.namekey, SInt32(e.storeid), which)) return i;
  }
  return 0;
}

bool ofbackground(file* f, Handle window, SInt32 card, UInt32 backstoreid) {
  cardentry e{};
  return getword(f, window, card, &e) == 0 && e.backstoreid == backstoreid;
}

bool cardmatches(file* f, const cardentry& e, const selector& which) {
  return which.kind == selid ? e.cardid == UInt32(which.value) : namematches(f, e.cardnamekey, SInt32(e.cardstoreid), which);
}

// The card of the background the selector names, 0 when none.
SInt32 choosebackgroundcard(file* f, Handle window, UInt32 backstoreid, const selector& which) {
  const SInt32 c = SInt32(recordsof<windowobject>(window)->cards);
  const std::vector<SInt32> cards = backgroundcards(f, window, backstoreid);
  const SInt32 k = SInt32(cards.size());
  if (k == 0) return 0;
  if (which.kind == selid || which.kind == selname) {
    for (const SInt32 card : cards) {
      cardentry e{};
      if (getword(f, window, card, &e) == 0 && cardmatches(f, e, which)) return card;
    }
    return 0;
  }
  if (which.kind == selprevious || which.kind == selnext) {
    // For previous and next the value is a card number in the window, which need not belong to the
    // background. From card 5 of 2, 5 and 9, previous gives 2 and next gives 9; from 2, previous
    // wraps to 9. The inner max keeps the upper bound from falling below 1, as std::clamp
    // requires.
    const SInt32 context = std::clamp<SInt32>(which.value, 1, std::max<SInt32>(c, 1));
    if (which.kind == selprevious) {
      for (auto it = cards.rbegin(); it != cards.rend(); ++it)
        if (*it < context) return *it;
      return cards.back();
    }
    for (const SInt32 card : cards)
      if (card > context) return card;
    return cards.front();
  }
  const SInt32 p = position(which, k);
  return p > 0 ? cards[size_t(p - 1)] : 0;
}

SInt32 choosecard(file* f, Handle window, const selector& which) {
  const SInt32 c = SInt32(recordsof<windowobject>(window)->cards);
  // The marker for "this" is handed back unchanged and not checked against the card count, so
  // callers must expect it in place of a real card number.
  if (which.kind == selnumber && which.value == kThisNumber) return kThisNumber;
  if (which.kind != selid && which.kind != selname) return position(which, c);
  for (SInt32 i = 1; i <= c; ++i) {
    cardentry e{};
    if (getword(f, window, i, &e) == 0 && cardmatches(f, e, which)) return i;
  }
  return 0;
}

// The background store id the selector names; 0 or an error.
short choosebackground(file* f, Handle window, const selector& which, const wind* open, UInt32* backstoreid) {
  const SInt32 b = SInt32(recordsof<windowobject>(window)->backgrounds);
  const SInt32 c = SInt32(recordsof<windowobject>(window)->cards);
  // Only an open window has a current background, so "this" without one gives 51.
  if (which.kind == selnumber && which.value == kThisNumber) {
    if (open == nullptr) return kNoCard;
    *backstoreid = UInt32(open->backstoreid);
    return 0;
  }
  // Backgrounds have no index of their own; they are found through the cards that use them. The
  // first card whose entry matches is enough, as its entry carries the background's store id.
  if (which.kind == selid || which.kind == selname) {
    for (SInt32 i = 1; i <= c; ++i) {
      cardentry e{};
      if (getword(f, window, i, &e) != 0) break;
      const bool match = which.kind == selid ? e.backid == UInt32(which.value)
                                             : namematches(f, e.backnamekey, SInt32(e.backstoreid), which);
      if (match) {
        *backstoreid = e.backstoreid;
        return 0;
      }
    }
    return kNoBackground;
  }
  // The position is chosen from the window's count of backgrounds, then backnumtoid turns that
  // number into a store id by walking the cards.
  const SInt32 number = position(which, b);
  if (number == 0) return kNoBackground;
  SInt32 storeid = 0;
  if (const short err = backnumtoid(f, window, number, &storeid); err != 0) return err;
  *backstoreid = UInt32(storeid);
  return 0;
}

// Opens the located project for the reference; with `shared` it becomes the shared-script project.
short openforreference(projectpart* part, file** out, SInt16 shared) {
  Str255 name;
  SInt16 volume = part->volume;
  SInt32 folder = part->folderid;
  // A part that hasfile located already has its volume, folder and bare name. One without a volume
  // must have its path taken apart first, and a null or unusable path gives 62.
  if (volume == 0) {
    if (part->path == nullptr || decomposepath(part->path, name, &volume, &folder, nullptr) != 0) return kNotLocated;
  } else {
    tostr255(textof(part->path), name);
  }
  if (const SInt32 code = verifystar(volume, folder, name); code != kVerified) return short(verifystr(code));
  file* f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  if (f == nullptr) return 37;
  f->referenceonly = shared != 0 ? 0 : 1;
  if (const OSErr err = openvir(volume, folder, name, f); err != 0) {
    DisposePtr(reinterpret_cast<Ptr>(f));
    return storeerror(err, true);
  }
  if (shared != 0) {
    Handle project = nullptr;
    if (const short err = storeerror(getvir(f, storeproject, &project), true); err != 0) {
      checkerr(closevir(f));
      return err;
    }
    // Set only after the project record could be fetched, so a project that fails there does not
    // become the shared one.
    mainglobals.sharedfile = f;
  }
  // This mark lets dumpreferenceproject close the project later and makes referencestoreerror turn
  // 100 and 101 into 57 for it. Projects without it are left open.
  f->forreference = 1;
  *out = f;
  return 0;
}

// hasfile has to run first, because it also replaces the path in the part with the location that
// openforreference opens. The openedhere flag tells the callers whether they must close the
// project when a later step fails.
short findoropen(projectpart* part, file** out, bool* openedhere, SInt16 shared) {
  SInt16 found = 0;
  *openedhere = false;
  if (const short err = hasfile(part, &found, out); err != 0) return err;
  if (found != 0) return 0;
  if (const short err = openforreference(part, out, shared); err != 0) return err;
  *openedhere = true;
  return 0;
}

// The window number a form without a window part means.
SInt32 defaultwindow(file* f) {
  if (f == mainglobals.current.project && mainglobals.current.windownumber > 0) return mainglobals.current.windownumber;
  Handle book = nullptr;
  if (getvir(f, storewindows, &book) != 0) return 1;
  const SInt32 n = SInt32(bookcount(book));
  putvir(f, storewindows);
  wind open{};
  for (SInt32 i = 1; i <= n; ++i)
    if (haswind(f, i, &open) != 0) return i;
  return 1;
}

// A background part narrows the choice to its own cards, otherwise all cards of the window count.
// A missing card part is filled into the reference itself, so the caller's form is changed.
short resolvecard(file* f, form* reference, Handle window, SInt32 windownumber, SInt32* cardnumber) {
  wind open{};
  const bool isopen = haswind(f, windownumber, &open) != 0;
  if (reference->background.kind != selnone) {
    UInt32 backstoreid = 0;
    if (const short err = choosebackground(f, window, reference->background, isopen ? &open : nullptr, &backstoreid);
        err != 0)
      return err;
    if (reference->card.kind == selnone) {
      // A background named without a card means the card now showing if it has that background,
      // else the background's first card.
      if (isopen && UInt32(open.backstoreid) == backstoreid) {
        *cardnumber = open.cardnumber;
        return 0;
      }
      reference->card = selector{selnumber, 1, nullptr};
    }
    *cardnumber = choosebackgroundcard(f, window, backstoreid, reference->card);
    return *cardnumber != 0 ? 0 : kNoCard;
  }
  const SInt32 c = SInt32(recordsof<windowobject>(window)->cards);
  if (c == 0) return kNoCards;
  if (reference->card.kind == selnone) reference->card = selector{selnumber, isopen ? open.cardnumber : 1, nullptr};
  *cardnumber = choosecard(f, window, reference->card);
  return *cardnumber != 0 ? 0 : kNoCard;
}

}  // namespace

// After resolution the forreference mark takes the place of the local openedhere flag. A null file
// counts as not opened for a reference, so its errors take the fatal way.
short referencestoreerror(file* f, OSErr err) {
  return storeerror(err, f != nullptr && f->forreference != 0);
}

void dumpreferenceproject(file* f) {
  if (f != nullptr && f->forreference != 0) dumpfile(f);
}

short backnumtoid(file* f, Handle window, SInt32 number, SInt32* backstoreid) {
  const SInt32 b = SInt32(recordsof<windowobject>(window)->backgrounds);
  const SInt32 c = SInt32(recordsof<windowobject>(window)->cards);
  // Room for one 4-byte id per background is checked before the list grows, so short memory ends
  // in 37 here.
  if (nomemory(Size(4) * b) != 0) return 37;
  std::vector<UInt32> seen;
  UInt32 previous = 0;
  for (SInt32 i = 1; i <= c; ++i) {
    cardentry e{};
    if (getword(f, window, i, &e) != 0) break;
    // Neighbouring cards with the same background skip the search of the list. With background ids
    // 7, 7, 9, 7, 12 along the cards, the list grows to 7, 9, 12, so number 3 gives 12.
    if (e.backstoreid != previous && std::find(seen.begin(), seen.end(), e.backstoreid) == seen.end()) {
      seen.push_back(e.backstoreid);
      if (SInt32(seen.size()) == number) {
        *backstoreid = SInt32(e.backstoreid);
        return 0;
      }
    }
    previous = e.backstoreid;
  }
  return kNoBackground;
}

short hasfile(projectpart* part, SInt16* found, file** out) {
  *found = 1;
  // A part with a volume is already located, so only open projects at the same volume, folder and
  // name match; the disk is not searched again.
  if (part->volume != 0) {
    for (file* f = mainglobals.openfiles; f != nullptr; f = f->next)
      if (f->fs.volume == part->volume && f->fs.folderid == part->folderid && equalhands(f->fs.name, part->path) != 0) {
        *out = f;
        return 0;
      }
    *found = 0;
    return 0;
  }
  if (part->path == nullptr) {
    *out = mainglobals.current.project;
    return *out != nullptr ? 0 : kNotLocated;
  }
  if (posixnametohfs(part->path) != 0) return kNotLocated;
  const bool ispath = handispath(part->path) != 0;
  if (ispath) resolvepath(part->path);
  // A full path is compared with the open projects' paths, but a bare name with their names alone,
  // so it matches an open project in any folder, ahead of a search on disk.
  for (file* f = mainglobals.openfiles; f != nullptr; f = f->next)
    if (equalhands(ispath ? f->fs.path : f->fs.name, part->path) != 0) {
      *out = f;
      return 0;
    }
  Str255 name;
  SInt16 volume = 0;
  SInt32 folder = 0;
  OSType type = 0;
  OSType creator = fourcc("TQAx");
  if (findfile(part->path, name, &volume, &folder, &type, &creator, nullptr) == 0) return kNotLocated;
  Handle bare = NewHandle(name[0]);
  // The new name is allocated before the old path is released, so on 37 the part still holds its
  // own path.
  if (bare == nullptr) return 37;
  BlockMoveData(name + 1, *bare, name[0]);
  DisposeHandle(part->path);
  *part = projectpart{volume, bare, folder};
  if (const SInt32 code = verifystar(volume, folder, name); code != kVerified) return short(verifystr(code));
  // The first search compared only text. The file found on disk may be open under a path written
  // differently, so the open projects are compared once more by volume, folder and name.
  for (file* f = mainglobals.openfiles; f != nullptr; f = f->next)
    if (f->fs.volume == volume && f->fs.folderid == folder && equalhands(f->fs.name, bare) != 0) {
      *out = f;
      return 0;
    }
  *found = 0;
  return 0;
}

namespace {

// findoropen, then the password hook for a project opened here: one it refuses is closed again.
short openchecked(projectpart* part, file** out, bool* openedhere, SInt16 shared) {
  if (const short err = findoropen(part, out, openedhere, shared); err != 0) return err;
  // Only a project opened by this call is put to checkpassword; one that was already open is used
  // without asking.
  if (*openedhere && checkpassword(*out) != 0) {
    dumpreferenceproject(*out);
    return kPasswordRefused;
  }
  return 0;
}

}  // namespace

// Book and window record are each given back before the next step, on failure too, so that no hold
// from here remains when the project is closed. The file and window number are written only on
// success, but the card number may already be 0 after a failure.
short formtonums(form* reference, file** out, SInt32* cardnumber, SInt32* windownumber, SInt16 shared) {
  file* f = nullptr;
  bool openedhere = false;
  if (const short err = openchecked(&reference->project, &f, &openedhere, shared); err != 0) return err;
  Handle book = nullptr;
  short err = storeerror(getvir(f, storewindows, &book), openedhere);
  SInt32 window = 0;
  bookentry entry{};
  if (err == 0) {
    // The default must be filled in before the book is searched, as a selector of no kind would
    // select nothing.
    if (reference->window.kind == selnone) reference->window = selector{selnumber, defaultwindow(f), nullptr};
    window = choosebookentry(f, book, reference->window);
    if (window == 0 || getbook(f, book, window, &entry) != 0) err = kNoWindow;
    checkerr(putvir(f, storewindows));
  }
  Handle windowrecord = nullptr;
  if (err == 0) err = storeerror(getvir(f, SInt32(entry.storeid), &windowrecord), openedhere);
  if (err == 0) {
    err = resolvecard(f, reference, windowrecord, window, cardnumber);
    checkerr(putvir(f, SInt32(entry.storeid)));
  }
  if (err != 0) {
    // A project that was open before the call stays open after a failure.
    if (openedhere) dumpreferenceproject(f);
    return err;
  }
  if (openedhere) addir(f->fs.volume, f->fs.folderid);
  *out = f;
  *windownumber = window;
  return 0;
}

short traytonums(tray* reference, file** out, SInt32* menunumber) {
  file* f = nullptr;
  bool openedhere = false;
  if (const short err = openchecked(&reference->project, &f, &openedhere, 0); err != 0) return err;
  Handle book = nullptr;
  short err = storeerror(getvir(f, storemenus, &book), openedhere);
  if (err == 0) {
    // Without a menu part the lowest-numbered menu of this project in the current menu line is
    // meant: with its menus 4 and 2 there, number 2. If it has none there, menu 1 is taken.
    if (reference->menu.kind == selnone) {
      SInt32 lowest = 0;
      for (const menuline& line : currentline())
        if (line.file == f && (lowest == 0 || line.menunumber < lowest)) lowest = line.menunumber;
      reference->menu = selector{selnumber, lowest != 0 ? lowest : 1, nullptr};
    }
    if (bookcount(book) == 0) {
      err = kNoMenu;
    } else if (reference->menu.kind != selprevious && reference->menu.kind != selnext) {
      *menunumber = choosebookentry(f, book, reference->menu);
      if (*menunumber == 0) err = kNoMenu;
    }
    checkerr(putvir(f, storemenus));
  }
  if (err != 0) {
    if (openedhere) dumpreferenceproject(f);
    return err;
  }
  *out = f;
  return 0;
}

// The numbers come out in ascending order, which the previous and next scans of
// choosebackgroundcard depend on. Cards whose entry cannot be read are left out, and a background
// without cards gives an empty list.
std::vector<SInt32> backgroundcards(file* f, Handle window, UInt32 backstoreid) {
  const SInt32 c = SInt32(recordsof<windowobject>(window)->cards);
  std::vector<SInt32> cards;
  for (SInt32 i = 1; i <= c; ++i)
    if (ofbackground(f, window, i, backstoreid)) cards.push_back(i);
  return cards;
}
