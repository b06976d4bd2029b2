// Title bars of windows.
#include "properties/titlebar.h"

#include <array>
#include <cstring>

#include "platform/gui/windows.h"
#include "properties/objectproperty.h"
#include "properties/sethead.h"
#include "render/screenlock.h"
#include "script/atom.h"
#include "script/keywords.h"
#include "script/tokens.h"
#include "shell/windowattributes.h"
#include "store/fatal.h"
#include "store/objectcache.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "values/fred.h"

namespace {

// Reads and changes the two title-bar bits in a window's flags, with one table that ties the words
// to the bits. Reading masks the bits and looks up their word. Setting turns the word into a
// token, finds its row, stores the bits, reports the change to the store and, if the window is
// open, brings its frame into line. Once the object reference has been resolved, writeobj must be
// called on every way out.
constexpr short kErrWrongKind = 2;
constexpr UInt32 kSideTitleBar = 0x10;
constexpr UInt32 kNoTitleBar = 0x20;
constexpr UInt32 kTitleBits = kSideTitleBar | kNoTitleBar;

// The set side looks rows up by token and the get side by bits, so both must stay unique within
// the table.
struct titleword {
  SInt16 token;
  UInt32 bits;
  const char* word;
};
// By bits first, so that a read finds the word; inv shares invisible's token.
constexpr std::array<titleword, 4> kTitleWords{{
    {4288, 0, "top"},
    {4154, kSideTitleBar, "left"},
    {11212, kNoTitleBar, "none"},
    {11155, kTitleBits, "invisible"},
}};

// Valid only for an object whose kind is refwindow; callers test the kind first.
windowobject& namedwindow(const objread& d) { return *recordsof<windowobject>(d.location.windowrecord); }

// The frame follows the bits: the attributes are changed under the floating class, and a resize
// by one pixel and back lays the frame out again.
void relayframe(WindowRef window, UInt32 bits) {
  // The lock spans the attribute change and both resizes, and must be matched by the unlock at the
  // end.
  lockscreen();
  constexpr WindowAttributes kTitleAttributes = kWindowSideTitlebarAttribute | kWindowNoTitleBarAttribute;
  // The no-title-bar bit is tested first, so "none" and "invisible" get the same frame here and
  // differ only in the stored flags. Bits of 0 ask for neither attribute.
  const WindowAttributes set = (bits & kNoTitleBar) != 0 ? kWindowNoTitleBarAttribute
                               : bits == kSideTitleBar  ? kWindowSideTitlebarAttribute
                                                        : kWindowNoAttributes;
  // What is not set is cleared in the same call. For "left" the side attribute is set and the
  // no-title-bar one cleared; for "top" both are cleared.
  changeattributeunder(window, kFloatingWindowClass, set, kTitleAttributes & ~set);
  Rect bounds{};
  GetWindowPortBounds(window, &bounds);
  const SInt16 width = SInt16(bounds.right - bounds.left), height = SInt16(bounds.bottom - bounds.top);
  SizeWindow(window, SInt16(width + 1), height, true);
  SizeWindow(window, width, height, true);
  unlockscreen();
}

}  // namespace

short proptitle(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  objread d{};
  if (const short err = referencedobject(context, atoms, source, variables, used, &d)) return err;
  const bool window = d.kind == refwindow;
  // The bits are copied out before writeobj gives the object back.
  const UInt32 bits = window ? namedwindow(d).flags & kTitleBits : 0;
  writeobj(&d);
  if (!window) return kErrWrongKind;
  // The two bits have four combinations (0, 0x10, 0x20 and 0x30) and each has a row, so a window
  // finds its word here.
  for (const titleword& w : kTitleWords)
    if (w.bits == bits) return textonewfred(w.word, value);
  return kErrWrongKind;
}

short setitle(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  Str255 text{};
  if (const short err = settextstatement(context, atoms, source, variables, &d, text)) return err;
  // The text is a Pascal string: its length is in the first byte and its characters start at the
  // second.
  const SInt16 token = stringtotoken(text + 1, text[0]);
  const titleword* chosen = nullptr;
  for (const titleword& w : kTitleWords)
    if (w.token == token) chosen = &w;
  if (d.kind != refwindow || chosen == nullptr) {
    writeobj(&d);
    return kErrWrongKind;
  }
  windowobject& w = namedwindow(d);
  w.flags = (w.flags & ~kTitleBits) | chosen->bits;
  checkerr(changevir(d.location.project, d.location.windowstoreid));
  // A closed window has only its record changed.
  if (d.location.window != nullptr) relayframe(d.location.window, chosen->bits);
  writeobj(&d);
  return 0;
}
