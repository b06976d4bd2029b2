// Button and field creation: the kind-to-style table, the default sizes of the option drag, the
// user properties that item-taking buttons start with, and the records of new buttons and fields.
#include "tools/createbuttons.h"

#include <iterator>

#include "commands/define.h"
#include "fields/listfields.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/theme/metrics.h"
#include "render/spotfields.h"
#include "shell/shellutils.h"
#include "shell/windowmanagement.h"
#include "store/duplicates.h"
#include "store/memoryguard.h"
#include "store/objectrecords.h"
#include "tools/creategraphics.h"
#include "tools/draggeometry.h"
#include "tools/emptytext.h"
#include "tools/rubberband.h"
#include "tools/toolmessages.h"
#include "values/guardedalloc.h"

namespace {

constexpr Size kShapeMemory = 1000, kPolygonMemory = 32767;
constexpr UInt32 kColoursByIndex = 0x8000000, kFieldFlags = 0x100000 | 0x2000000;
constexpr SInt16 kScrollingField = 301, kListField = 302, kScrollingListField = 303, kRectField = 300;
// The highest kind with a case in defaultsize; buttonband does not ask for sizes above it, so a
// new size for a higher kind needs this raised too.
constexpr SInt16 kLastSizedKind = 23;
constexpr SInt16 kCentred = 1, kClassicTextSize = 12;

// Styles by kind 0-30; kinds without a button of their own are rectangles.
constexpr SInt16 kStyles[] = {200, 200, 201, 203, 204, 205, 206, 222, 207, 200, 209, 210, 211, 212, 213, 214, 215,
                              216, 217, 218, 219, 220, 221, 223, 224, 226, 225, 228, 229, 230, 200};

// The result of GetThemeMetric is not looked at: value starts at 0, so a metric that cannot be had
// and one that is 0 both give whenzero.
SInt16 metric(UInt32 which, SInt16 whenzero = 0) {
  SInt32 value = 0;
  GetThemeMetric(which, &value);
  return value == 0 ? whenzero : SInt16(value);
}

// Height comes first, so {20, 69} is 20 high and 69 wide.
struct buttonsize {
  SInt16 height, width;
};

// The default size of the option drag; zero for kinds without one.
buttonsize defaultsize(SInt16 kind) {
  switch (kind) {
    case 1: case 2: return {20, 69};
    case 3: return {metric(kThemeMetricRadioButtonHeight), 100};
    case 4: return {metric(kThemeMetricCheckBoxHeight), 100};
    case 5: return {32, 32};
    case 6: return {metric(kThemeMetricPopupButtonHeight), 100};
    case 7: return {11, 11};
    case 8: return {42, 42};
    case 10: return {SInt16(metric(kThemeMetricHSliderHeight) + metric(kThemeMetricHSliderTickHeight)), 100};
    case 11: case 12: case 21: case 22: return {100, 100};
    case 13:
      return {SInt16(metric(kThemeMetricDisclosureButtonHeight) + 2), SInt16(metric(kThemeMetricDisclosureButtonWidth) + 2)};
    case 14: return {metric(kThemeMetricScrollBarWidth), 100};
    case 15: case 16:
      return {SInt16(metric(kThemeMetricNormalProgressBarThickness) + metric(kThemeMetricProgressBarShadowOutset)), 100};
    case 17: return {metric(kThemeMetricRelevanceIndicatorHeight), 100};
    case 18: {
      const SInt16 h = metric(kThemeMetricLittleArrowsHeight), w = metric(kThemeMetricLittleArrowsWidth);
      // The 2 is added only to a metric that was found: a height of 23 gives 25, a missing one
      // gives 22.
      return {SInt16(h ? h + 2 : 22), SInt16(w ? w + 2 : 14)};
    }
    case 19: return {18, 18};
    case 20: return {metric(kThemeMetricDisclosureTriangleHeight, 14), metric(kThemeMetricDisclosureTriangleWidth, 14)};
    case 23: return {20, 100};
    default: return {0, 0};
  }
}

// The styles whose names are drawn by the engine in its own text size rather than the control's.
bool classictext(SInt16 style) {
  for (SInt16 classic : {200, 202, 221, 224, 228, 229})
    if (style == classic) return true;
  return false;
}

// The user property a new button of the style starts with, empty for none.
const char* itemproperty(SInt16 style) {
  // The result is never null; newbutton tests its first character to see whether there is a
  // property to define.
  switch (style) {
    case 206: case 222: return "popupData";
    case 210: return "tabData";
    case 230: return "segmentData";
    default: return "";
  }
}

// With Option held, a kind that has a default size gets a rectangle of that size centred on the
// sample, and the press point plays no part. Kind 1 at v 100, h 200 gives top 90, left 166, bottom
// 110, right 235, since 69 / 2 is cut to 34. The key is read on each call, so the answer can
// change from one sample to the next. Otherwise the rectangle spans press and sample.
Rect buttonband(Point press, Point sample, SInt16 kind) {
  if (kind <= kLastSizedKind && optionheld()) {
    const buttonsize size = defaultsize(kind);
    if (size.height != 0 || size.width != 0) {
      const SInt16 top = SInt16(sample.v - size.height / 2), left = SInt16(sample.h - size.width / 2);
      return Rect{top, left, SInt16(top + size.height), SInt16(left + size.width)};
    }
  }
  return shiftspan(press, sample);
}

// A button record of the style with the rectangle: its id, new script and text fields.
short newbutton(Handle spots, SInt16 style, const Rect& r, spot* s) {
  *s = spot{};
  s->type = style;
  s->spotclass = classbutton;
  // The assignments below have the last word over the defaults, so they must stay after this call.
  defaultspot(*s);
  s->id = newspotid(spots);
  s->rect = r;
  s->flags |= kColoursByIndex;
  s->script = newscript(1);
  // The record is not in the list yet at this point, so the caller only has to give up what it
  // holds itself.
  if (s->script == nullptr) return kErrNoMemory;
  s->textfont = 0;
  s->textsize = classictext(style) ? kClassicTextSize : 0;
  s->word74 = 0;
  s->word76 = kCentred;
  s->word78 = 0;
  if (const char* property = itemproperty(style); *property) {
    Str255 name{};
    CopyCStringToPascal(property, name);
    // Without memory for the property the button is made without it.
    lowdefineprop(&s->userprops, name);
  }
  return 0;
}

// Frees the script, data and user properties only when lastcreate reports no memory; after any
// other result the handles are left alone. For a polygon button, data is the polygon, so it is
// covered here as well.
SInt32 addbutton(Handle spots, spot& s) {
  const SInt32 result = lastcreate(spots, s);
  if (result == kErrNoMemory) {
    for (Handle h : {s.script, s.data, s.userprops})
      if (h) DisposeHandle(h);
  }
  return result;
}

}  // namespace

// The last four tools are out of step with the kinds: 427 is kind 30, while 428 to 430 are kinds
// 27 to 29. The rest subtract 400, so 405 is kind 5. The result is not range-checked here;
// buttonstyle takes care of kinds outside its table.
SInt16 buttonkind(SInt16 tool) {
  switch (tool) {
    case 427: return 30;
    case 428: return 27;
    case 429: return 28;
    case 430: return 29;
    default: return SInt16(tool - 400);
  }
}

// Kinds index kStyles directly, so the order of that table must not change. Kind 29 gives style
// 230, for which itemproperty names "segmentData"; a negative kind or one above 30 falls back to
// the rectangle style.
SInt16 buttonstyle(SInt16 kind) {
  return kind >= 0 && kind < SInt16(std::size(kStyles)) ? kStyles[kind] : SInt16(stylerectbutton);
}

SInt32 createbutrect(Handle spots, Point press, SInt16 kind) {
  if (nomemory(kShapeMemory)) return kErrNoMemory;
  // The first function turns a mouse sample into the button's rectangle and the second draws it,
  // so the outline shown and the rectangle stored both come from buttonband.
  const Rect r = rubberband<Rect>(
      [&](Point sample) { return buttonband(press, sample, kind); },
      [&](const Rect& band) {
        if (kind == 2) {
          // Half the height, so a band 20 high is framed with corner ovals of 10 by 10.
          const SInt16 corner = SInt16((band.bottom - band.top) / 2);
          FrameRoundRect(&band, corner, corner);
        } else {
          FrameRect(&band);
        }
      });
  spot s{};
  if (const short err = newbutton(spots, buttonstyle(kind), r, &s)) {
    if (s.userprops) DisposeHandle(s.userprops);
    return err;
  }
  return addbutton(spots, s);
}

SInt32 createbutpoly(Handle spots, Point press) {
  if (nomemory(kPolygonMemory)) return kErrNoMemory;
  SInt32 err = 0;
  PolyHandle poly = linepoly(press, 1, &err);
  // No polygon means no button; the reason is whatever linepoly left in err.
  if (poly == nullptr) return err;
  spot s{};
  if (const short made = newbutton(spots, stylepolygonbutton, (*poly)->polyBBox, &s)) {
    // The record does not hold the polygon yet, so it is freed here. Once it is stored in s.data,
    // addbutton frees it if the list cannot grow.
    DisposeHandle(reinterpret_cast<Handle>(poly));
    return made;
  }
  s.data = reinterpret_cast<Handle>(poly);
  return addbutton(spots, s);
}

SInt32 createfieldrect(Handle spots, Point press, SInt16 tool) {
  if (nomemory(kShapeMemory)) return kErrNoMemory;
  Point release = press;
  const Rect r = rubberband<Rect>(
      [&](Point sample) {
        // Keeps the latest sample, because the test for a real drag below needs the point itself
        // and not the rectangle.
        release = sample;
        return shiftspan(press, sample);
      },
      [&](const Rect& band) { FrameRect(&band); });
  FrameRect(&r);
  // A release that localpt finds close to the press makes no field. The test stands before the
  // text is allocated, so there is nothing to free.
  if (localpt(16, release, press)) return kMadeNothing;
  spot s{};
  // Tools 502 and 503 start as plain rectangle fields too; setlistmode turns them into list fields
  // once their text exists.
  s.type = tool == 501 ? kScrollingField : kRectField;
  s.spotclass = classfield;
  defaultspot(s);
  s.hilite = 0;
  s.id = newspotid(spots);
  s.rect = r;
  s.flags |= kFieldFlags;
  s.display[displayshowpen] = 0;
  s.data = newemptytext();
  if (s.data == nullptr) return kErrNoMemory;
  if (tool == 502 || tool == 503) setlistmode(&s, 1, tool == 502 ? kListField : kScrollingListField);
  const SInt32 result = lastcreate(spots, s);
  // The new field is in no list then, so its list data and its text are released here, the list
  // data first while the record is still whole.
  if (result == kErrNoMemory) {
    disposefieldlist(&s);
    DisposeHandle(s.data);
  }
  return result;
}
