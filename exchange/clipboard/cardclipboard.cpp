// The card clipboard and deleting the current card.
#include "exchange/clipboard/cardclipboard.h"

#include "exchange/clipboard/objectclipboard.h"
#include "fields/fieldediting.h"
#include "platform/core/files/privatefiles.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/cardindex.h"
#include "store/fatal.h"
#include "store/memoryguard.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/packedobjects.h"
#include "store/projectrecord.h"
#include "store/reftexts.h"
#include "store/storefile.h"
#include "system/handletext.h"
#include "values/fred.h"
#include "values/stringlists.h"
#include "values/strings.h"

#include <cstdio>
#include <string>

namespace {

// Copies the current card with its background, pastes the pair into a window, describes it as text
// and deletes cards. cardcopy packs both objects into one private scratch file, the card first,
// and keeps their lengths and origin in clip; cardpaste needs both the file and clip to rebuild
// them. mainglobals.cardclipboard tells whether there is a pair: cardcopy sets it last, cardpaste
// leaves it set so that the card can be pasted again, and clearcardclip resets it. cardpaste and
// cardclear change the objects and the card index first, then save the window record and flush.
constexpr short kNoMemory = 37, kCannotWrite = 107, kVolumeLocked = 108, kCannotRead = 108;
constexpr short kOnlyCard = 105, kCardRefuses = 106, kBackgroundRefuses = 109;
constexpr short kProjectLocked = 118;
constexpr short kMessages = 1000, kScratchName = 10;
constexpr UInt32 kRefusesDeletion = 0x1;
constexpr UInt64 kRoomBeyondCard = 10000;
// Pascal strings: the first byte is the length, 0x0A for the 10 letters of deleteCard and 0x10 for
// the 16 of deleteBackground.
const unsigned char kDeleteCard[] = "\x0A" "deleteCard", kDeleteBackground[] = "\x10" "deleteBackground";

// Where the card on the clipboard came from.
struct cardclipboardstate {
  // cardsize and backsize are packed lengths, which say where to split the scratch file; cardtotal
  // is the unpacked size of both, used for the memory check.
  UInt32 cardsize = 0, backsize = 0, cardtotal = 0;
  UInt32 cardwin = 0, cardback = 0, cardsave = 0, carduser = 0, winduser = 0;
  SInt16 cardvol = 0;
  UInt32 cardir = 0;
  std::string cardname;  // the source project's path
  std::string cardproj;  // its long reference text
  // The card's index entry as copied; cardpaste keeps it except for the ids and store ids of card
  // and background.
  cardentry cardword{};
};
cardclipboardstate clip;

std::string scratchname() {
  Str255 name{};
  GetIndString(name, kMessages, kScratchName);
  return MacRomanToUTF8(std::string_view(reinterpret_cast<const char*>(name + 1), name[0]));
}

void setresult(short n) {
  if (mainglobals.resulttext != nullptr) stringtohand(resultstr(n), mainglobals.resulttext);
}

// The packed bytes of an object; empty when memory is short.
bool packed(Handle object, std::string* out) {
  Handle h = NewHandle(0);
  if (h == nullptr) return false;
  const bool ok = fast(object, h) == noErr;
  if (ok) out->assign(*h, std::size_t(GetHandleSize(h)));
  DisposeHandle(h);
  return ok;
}

// A new unpacked object from packed bytes; null when they do not unpack.
Handle unpacked(const std::string& bytes) {
  Handle h = nullptr;
  if (PtrToHand(bytes.data(), &h, Size(bytes.size())) != noErr) return nullptr;
  if (unpack(h) != noErr) {
    DisposeHandle(h);
    return nullptr;
  }
  return h;
}

// How many cards of the window use the background, counting up to two.
int backgroundusers(const wind& w, UInt32 backstoreid) {
  const UInt32 cards = recordsof<windowobject>(w.windowrecord)->cards;
  int users = 0;
  for (UInt32 n = 1; n <= cards && users < 2; ++n) {
    cardentry e{};
    if (getword(w.project, w.windowrecord, SInt32(n), &e) == 0 && e.backstoreid == backstoreid) ++users;
  }
  return users;
}

// The message went to the card; a handler that went elsewhere ends the deletion (1).
short senddeletion(const unsigned char* message, UInt32 serial, bool* moved) {
  const short r = cardsend(message, kLockOrdinary, mainglobals.current.window);
  if (r > 0) return r;
  *moved = mainglobals.current.serial != serial;
  return 0;
}

// The source background is still in this window when the clipboard came from it.
bool reusablebackground(const wind& w) {
  const file* f = w.project;
  // The store id alone could match a window of another project, so volume, folder and path must
  // match too.
  if (UInt32(w.windowstoreid) != clip.cardwin || f->fs.volume != clip.cardvol || UInt32(f->fs.folderid) != clip.cardir ||
      !MacRomanEqualCaseless(handletext(f->fs.path), clip.cardname))
    return false;
  // The background may have been deleted since the copy, so a card must still use it.
  return backgroundusers(w, clip.cardback) > 0;
}

}  // namespace

short cardcopy(wind* w) {
  if (putdownmodes() == 0) putdownfield();
  putdownwerecs(mainglobals.current.cardspots, 0);
  putdownwerecs(mainglobals.current.backspots, 0);
  updateword(&mainglobals.current);
  checkerr(savevir(w->project, w->cardstoreid));
  checkerr(savevir(w->project, w->backstoreid));
  checkerr(savevir(w->project, w->windowstoreid));
  const UInt32 cardbytes = getsize(w->cardrecord), backbytes = getsize(w->backrecord);
  std::uint64_t free = 0;
  bool readonly = false;
  // A card of 3000 bytes with a background of 5000 needs 18000 free. The unpacked sizes are used
  // because the packing has not been done yet.
  if (!PrivateVolumeSpace(&free, &readonly) || free < UInt64(cardbytes) + backbytes + kRoomBeyondCard) return kCannotWrite;
  if (readonly) return kVolumeLocked;
  std::string cardpacked, backpacked;
  if (!packed(w->cardrecord, &cardpacked) || !packed(w->backrecord, &backpacked)) return kNoMemory;
  cardentry word{};
  if (getword(w->project, w->windowrecord, w->cardnumber, &word) != 0) return kCannotWrite;
  Handle reference = NewHandle(0);
  if (reference == nullptr) return kNoMemory;
  buildfilename(w->project, stylelong, reference);
  if (!WritePrivateFile(scratchname(), cardpacked + backpacked)) {
    DisposeHandle(reference);
    return kCannotWrite;
  }
  // Nothing below returns an error, so clip changes as a whole, and only once the scratch file is
  // written.
  clip.cardsize = UInt32(cardpacked.size());
  clip.backsize = UInt32(backpacked.size());
  clip.cardtotal = cardbytes + backbytes;
  clip.cardwin = UInt32(w->windowstoreid);
  clip.cardback = UInt32(w->backstoreid);
  clip.cardsave = w->backid;
  clip.carduser = w->cardid;
  clip.winduser = w->windowid;
  clip.cardvol = w->project->fs.volume;
  clip.cardir = UInt32(w->project->fs.folderid);
  clip.cardname = handletext(w->project->fs.path);
  clip.cardproj = handletext(reference);
  clip.cardword = word;
  DisposeHandle(reference);
  mainglobals.cardclipboard = 1;
  return 0;
}

short cardclear() {
  wind& w = mainglobals.current;
  if (w.windowrecord == nullptr || recordsof<windowobject>(w.windowrecord)->cards < 2) return kOnlyCard;
  if (recordsof<card>(w.cardrecord)->flags & kRefusesDeletion) return kCardRefuses;
  if (islocked(w.project)) {
    setresult(kProjectLocked);
    return 0;
  }
  // Taken now because bumpcard moves mainglobals.current to another card, after which w no longer
  // describes the deleted one.
  const SInt32 n = w.cardnumber, cardstoreid = w.cardstoreid, backstoreid = w.backstoreid;
  ++mainglobals.changecount;
  const bool backgoes = backgroundusers(w, UInt32(backstoreid)) < 2;
  if (backgoes && (recordsof<back>(w.backrecord)->flags & kRefusesDeletion)) return kBackgroundRefuses;
  if (!mainglobals.lockmessages) {
    const UInt32 serial = w.serial;
    bool moved = false;
    if (const short r = senddeletion(kDeleteCard, serial, &moved); r != 0 || moved) return r;
    if (backgoes)
      if (const short r = senddeletion(kDeleteBackground, serial, &moved); r != 0 || moved) return r;
  }
  const SInt16 locked = mainglobals.lockmessages;
  // The messages of the move are held back unless allowed; the old lock returns before any exit.
  if (!mainglobals.allowdeletecardmessages) mainglobals.lockmessages = 1;
  const short moved = bumpcard();
  mainglobals.lockmessages = locked;
  if (moved != 0) return moved == kQuietStop ? 0 : moved;
  // The window now shows the card after the deleted one: its entry is current again.
  wind& now = mainglobals.current;
  file* f = now.project;
  // The card is deleted only after bumpcard succeeded, so a refused move leaves the project's
  // objects in place.
  checkerr(deletevir(f, cardstoreid));
  if (backgoes) {
    checkerr(deletevir(f, backstoreid));
    --recordsof<windowobject>(now.windowrecord)->backgrounds;
    checkerr(changevir(f, now.windowstoreid));
  }
  removeword(f, now.windowrecord, now.windowstoreid, n);
  // The entries after n move down one: deleting card 3 while card 4 shows makes the shown card 3.
  // If the window went to a lower number, as from the last card back to 1, it keeps its number.
  if (n < now.cardnumber) {
    --now.cardnumber;
    putwind(now.window, &now);
  }
  checkerr(savevir(f, now.windowstoreid));
  checkerr(flushstar(f));
  return 0;
}

short cardpaste() {
  wind& w = mainglobals.current;
  if (!mainglobals.cardclipboard || w.project == nullptr) return 0;
  if (islocked(w.project)) {
    setresult(kProjectLocked);
    return 0;
  }
  file* f = w.project;
  SInt32 growth = 0;
  totalstar(f, 20, &growth);
  if (nodiskspace(f, growth + SInt32(clip.cardsize + clip.backsize) + 60000)) return 0;
  // Room for both objects twice over plus 60000: a cardtotal of 8000 asks for 76000.
  if (nomemory(Size(2) * Size(clip.cardtotal) + 60000)) return kNoMemory;
  ++mainglobals.changecount;
  std::string bytes;
  // The length must equal both packed lengths together; a file that does not fit clip would be
  // split in the wrong place.
  if (!ReadPrivateFile(scratchname(), &bytes) || bytes.size() != std::size_t(clip.cardsize) + clip.backsize)
    return kCannotRead;
  Handle cardobject = unpacked(bytes.substr(0, clip.cardsize));
  Handle backobject = unpacked(bytes.substr(clip.cardsize));
  if (cardobject == nullptr || backobject == nullptr || kindof(cardobject) != kindcard ||
      kindof(backobject) != kindbackground) {
    dump(cardobject);
    dump(backobject);
    return kCannotRead;
  }
  windowobject& wo = *recordsof<windowobject>(w.windowrecord);
  cardentry entry = clip.cardword;
  if (reusablebackground(w)) {
    // The entry points at the background already in the window, so the unpacked second copy is
    // dropped and the count of backgrounds stays.
    dump(backobject);
    entry.backstoreid = clip.cardback;
    entry.backid = clip.cardsave;
  } else {
    SInt32 backstoreid = 0;
    checkerr(addvir(f, &backstoreid, backobject));
    ++wo.backgrounds;
    entry.backstoreid = UInt32(backstoreid);
    entry.backid = wo.nextid++;
    checkerr(changevir(f, w.windowstoreid));
  }
  SInt32 cardstoreid = 0;
  checkerr(addvir(f, &cardstoreid, cardobject));
  windowobject& grown = *recordsof<windowobject>(w.windowrecord);
  ++grown.cards;
  entry.cardstoreid = UInt32(cardstoreid);
  // Cards and backgrounds draw ids from one counter: from nextid 12, a new background takes 12 and
  // the card 13, while with a reused background the card takes 12.
  entry.cardid = grown.nextid++;
  checkerr(changevir(f, w.windowstoreid));
  sumutil(f, w.windowrecord, w.windowstoreid, w.cardnumber, &entry);
  bumpage(f, w.windowrecord, w.windowstoreid);
  checkerr(savevir(f, w.windowstoreid));
  checkerr(flushstar(f));
  // The pasted card is already saved, so a quiet stop during the move still counts as success.
  const short r = bumpcard();
  return r == kQuietStop ? 0 : r;
}

short cardclip(fred* value) {
  if (!mainglobals.cardclipboard) return charstonewfred("", 0, value);
  char head[80];
  std::snprintf(head, sizeof head, "Card ID %lu of window ID %lu of ", static_cast<unsigned long>(clip.carduser),
                static_cast<unsigned long>(clip.winduser));
  // The project text has no fixed length, so it is joined outside the buffer, whose own part stays
  // under 80 even with two ten-digit ids.
  const std::string text = head + clip.cardproj;
  return charstonewfred(text.data(), long(text.size()), value);
}

void clearcardclip() {
  if (!mainglobals.cardclipboard) return;
  DeletePrivateFile(scratchname());
  mainglobals.cardclipboard = 0;
}
