// The style of a window set: stored in its window object and, while it is open, shown by a new
// system window built in the old one's place.
#include <algorithm>

#include "properties/propertyconverters.h"
#include "properties/styleproperty.h"
#include "properties/windowflagbits.h"
#include "properties/windowrebuild.h"
#include "properties/windowrestriction.h"
#include "shell/globals.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"

namespace {

constexpr short kErrWrongKind = 2;
constexpr short kErrNoWord = 43;
constexpr short kErrRestricted = 177;
constexpr SInt16 kPlainStyle = 4;

windowobject* objectof(const objread& d) { return recordsof<windowobject>(d.location.windowrecord); }

void storestyle(const objread& d, SInt16 style) {
  objectof(d)->style = style;
  checkerr(changevir(d.location.project, d.location.windowstoreid));
}

short setwindowstyle(objread& d, ConstStr255Param word) {
  if (windowrestricted() != 0) return kErrRestricted;
  const auto found = std::find_if(kWindowStyleWords.begin(), kWindowStyleWords.end(),
                                  [&](std::string_view w) { return sameword(word, w); });
  SInt16 style = kPlainStyle;
  if (found != kWindowStyleWords.end()) style = SInt16(found - kWindowStyleWords.begin());
  else if (!sameword(word, "selReset")) return kErrNoWord;
  if (objectof(d) == nullptr) return kErrWrongKind;
  const SInt16 before = objectof(d)->style;
  storestyle(d, style);
  const WindowRef window = openwindowof(d);
  if (window == nullptr) return 0;
  // The window stays open to scripts through the rebuild: no message goes meanwhile.
  const SInt16 locked = mainglobals.lockmessages;
  mainglobals.lockmessages = 1;
  const short err = rebuildopenwindow(window);
  mainglobals.lockmessages = locked;
  // A window that could not be rebuilt keeps the style it shows.
  if (err != 0) storestyle(d, before);
  return err;
}

}  // namespace

void installwindowstylebranch() { windowstylebranch = setwindowstyle; }
