// Deleting the current window: its delete messages, closing it, then removing its records and its
// entry from the project's book of windows, reopening the project from disk when the window was
// its last open one.
#include "exchange/clipboard/windowdeletion.h"

#include <string>
#include <string_view>

#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "system/handletext.h"
#include "store/cardindex.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/projectrecord.h"
#include "store/storefile.h"
#include "store/windowclose.h"
#include "store/windowtrash.h"
#include "values/resulttext.h"
#include "values/stringlists.h"

namespace {

constexpr short kRestricted = 175;
constexpr short kProjectLocked = 118;
constexpr SInt32 kVerified = 1000;

// Where the project lies, kept across the closing that may release its record.
struct projectplace {
  SInt16 volume;
  SInt32 folderid;
  std::string path;
  std::string name;
};

// Messages stay locked while the window closes, on every way out.
class messageslocked {
 public:
  messageslocked() : saved_(mainglobals.lockmessages) { mainglobals.lockmessages = 1; }
  ~messageslocked() { mainglobals.lockmessages = saved_; }
  messageslocked(const messageslocked&) = delete;
  messageslocked& operator=(const messageslocked&) = delete;

 private:
  SInt16 saved_;
};

// "deleteCard", "deleteBackground", "deleteWindow" to the current card; a handler going elsewhere
// stops the deletion (moved).
short senddeletemessages(bool* moved) {
  static const unsigned char card[] = "\x0A" "deleteCard", back[] = "\x10" "deleteBackground",
                             window[] = "\x0C" "deleteWindow";
  for (const unsigned char* message : {card, back, window}) {
    const UInt32 serial = mainglobals.current.serial;
    if (const short r = cardsend(message, kLockOrdinary, mainglobals.current.window); r > 0) return r;
    if (mainglobals.current.serial != serial) {
      *moved = true;
      return 0;
    }
  }
  return 0;
}

void makefrontcurrent() {
  WindowRef front = nullptr;
  topwindow(&front);
  wind entry{};
  if (front != nullptr && getwind(front, &entry)) makecurrent(&entry);
}

file* openproject(const projectplace& place) {
  for (file* f = mainglobals.openfiles; f != nullptr; f = f->next)
    if (f->fs.volume == place.volume && f->fs.folderid == place.folderid && MacRomanEqualCaseless(handletext(f->fs.path), place.path))
      return f;
  return nullptr;
}

// Removes the window's records and book entry; the position it had, 0 when it was not listed.
SInt32 removewindow(file* f, SInt32 windowstoreid) {
  Handle book = nullptr;
  checkerr(getvir(f, storewindows, &book));
  const SInt32 position = bookposition(f, book, windowstoreid);
  if (position > 0) {
    trashobjects(f, windowstoreid);
    deleteobj(f, book, position - 1);
    checkerr(changevir(f, storewindows));
  }
  checkerr(savevir(f, storewindows));
  checkerr(putvir(f, storewindows));
  checkerr(flushstar(f));
  return position;
}

// The open windows of the project listed after the deleted one move up a place: in the list and
// in the current entry, which is written back to the list when another becomes current.
void renumberwindows(const file* f, SInt32 position) {
  for (SInt16 i = 0;; ++i) {
    wind entry{};
    if (!getnthwind(i, &entry)) break;
    if (entry.project != f || entry.windownumber <= position) continue;
    --entry.windownumber;
    putwind(entry.window, &entry);
  }
  wind& current = mainglobals.current;
  if (current.project == f && current.windownumber > position) --current.windownumber;
}

short removefromdisk(const projectplace& place, SInt32 windowstoreid) {
  Str255 name;
  SetPascal(name, place.name);
  if (const SInt32 code = verifystar(place.volume, place.folderid, name); code != kVerified)
    return short(verifystr(code));
  file* f = reinterpret_cast<file*>(NewPtrClear(sizeof(file)));
  if (f == nullptr) return 37;
  checkerr(openvir(place.volume, place.folderid, name, f));
  removewindow(f, windowstoreid);
  checkerr(closevir(f));
  return 0;
}

}  // namespace

short deletewindow() {
  wind& w = mainglobals.current;
  if (w.restricted) return kRestricted;
  if (w.project == nullptr) return 0;
  if (islocked(w.project)) {
    setresult(std::string_view(PascalView(resultstr(kProjectLocked))));
    return 0;
  }
  ++mainglobals.changecount;
  const projectplace place{w.project->fs.volume, w.project->fs.folderid, handletext(w.project->fs.path),
                           handletext(w.project->fs.name)};
  const SInt32 windowstoreid = w.windowstoreid;
  if (!mainglobals.lockmessages) {
    bool moved = false;
    if (const short r = senddeletemessages(&moved); r != 0 || moved) return r;
  }
  short closed = 0;
  {
    const messageslocked locked;
    closed = closewindow();
  }
  if (closed == kMovedElsewhere) return 0;
  if (closed != 0) return closed;
  makefrontcurrent();
  hilitewindows();
  file* f = openproject(place);
  if (f == nullptr) return removefromdisk(place, windowstoreid);
  if (const SInt32 position = removewindow(f, windowstoreid); position > 0) renumberwindows(f, position);
  makefrontcurrent();
  return 0;
}
