// Size limits of card windows from the global limits, the size properties and the card.
#include "shell/windowlimits.h"

#include "shell/userproptext.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/savemark.h"
#include "values/textcompare.h"

#include <algorithm>
#include <string>

namespace {

constexpr SInt16 kLeastSide = 20;
constexpr UInt32 kLimitToCard = 0x4000;

// Fails both when the property is missing and when its text is no point, and then leaves *size
// alone so that the caller can try elsewhere.
bool fromlist(Handle list, const char* name, Point* size) {
  std::string text;
  Point p{};
  if (!userproptext(list, name, &text) || !textopoint(text.c_str(), &p)) return false;
  *size = p;
  return true;
}

}  // namespace

// The background wins for each property separately, and a background text that does not parse
// falls through to the window object. Both the handle and its master pointer are tested, since a
// handle can be empty.
bool sizeproperty(const wind& entry, const char* name, Point* size) {
  if (entry.backrecord && *entry.backrecord && fromlist(recordsof<back>(entry.backrecord)->userprops, name, size))
    return true;
  return entry.windowrecord && *entry.windowrecord &&
         fromlist(recordsof<windowobject>(entry.windowrecord)->userprops, name, size);
}

Rect windowsizelimits(const wind& entry) {
  Rect limits = mainglobals.growlimit;
  Point p{};
  // A property replaces the global limit rather than being combined with it, so a maximumSize may
  // exceed the global maximum.
  if (sizeproperty(entry, "minimumSize", &p)) {
    limits.top = p.v;
    limits.left = p.h;
  }
  if (sizeproperty(entry, "maximumSize", &p)) {
    limits.bottom = p.v;
    limits.right = p.h;
  }
  // Minima are settled before the maxima are raised to them. A minimum width of 5 becomes 20; a
  // minimum of 300 with a maximum of 200 gives 300 for both, so the minimum wins a conflict.
  limits.top = std::max(limits.top, kLeastSide);
  limits.left = std::max(limits.left, kLeastSide);
  limits.bottom = std::max(limits.bottom, limits.top);
  limits.right = std::max(limits.right, limits.left);
  return limits;
}

// A zero dontlimitwindows limits every window; otherwise only those whose object carries the flag.
bool limitedtocard(const wind& entry) {
  const bool flagged = entry.windowrecord && *entry.windowrecord &&
                       (recordsof<windowobject>(entry.windowrecord)->flags & kLimitToCard);
  return mainglobals.dontlimitwindows == 0 || flagged;
}

UInt32 backgroundflags(const wind& entry) {
  return entry.backrecord && *entry.backrecord ? recordsof<back>(entry.backrecord)->flags : 0;
}

void storewindowrect(const wind& entry, const Rect& r) {
  if (!entry.windowrecord || !*entry.windowrecord) return;
  recordsof<windowobject>(entry.windowrecord)->rect = r;
  // The size is kept for the run; only the project's copy misses it.
  markforsaving(entry.project, entry.windowstoreid, "The window's new rectangle is");
}

void pullscrollvalues(const wind& entry) {
  if (!entry.backrecord || !*entry.backrecord || !IsValidWindowPtr(entry.window)) return;
  const back* background = recordsof<back>(entry.backrecord);
  Rect content{};
  GetWindowPortBounds(entry.window, &content);
  // Only a visible scroll bar takes room from the view.
  const bool vbar = IsControlVisible(entry.vscroll), hbar = IsControlVisible(entry.hscroll);
  const int width = content.right - content.left - (vbar ? mainglobals.scrollbarwidth : 0);
  const int height = content.bottom - content.top - (hbar ? mainglobals.scrollbarwidth : 0);
  const SInt32 h = GetControl32BitValue(entry.hscroll), v = GetControl32BitValue(entry.vscroll);
  // With a card 600 wide, a view of 400 and a value of 250, the view would end at 650, so the
  // value drops to 200. A card narrower than the view gives 0, not a negative value.
  if (h + width > background->cardwidth) SetControl32BitValue(entry.hscroll, std::max(0, background->cardwidth - width));
  if (v + height > background->cardheight)
    SetControl32BitValue(entry.vscroll, std::max(0, background->cardheight - height));
  // The view sizes are set even when no value changed, because the window's size may have.
  SetControlViewSize(entry.vscroll, height + 1);
  SetControlViewSize(entry.hscroll, width + 1);
}
