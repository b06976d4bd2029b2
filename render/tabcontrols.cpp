// The controls of tabs (210), segmented views (230) and data browsers (229), built from their
// item texts "tabData", "segmentData" and "columnData", and the data browser's callbacks: the
// engine gives a browser its columns only, so every callback answers as for a browser without
// rows.
#include "render/tabcontrols.h"

#include "platform/core/bigendian.h"
#include "platform/core/pstring.h"
#include "platform/gui/controls/tabbedcontrols.h"
#include "render/controlbuilders.h"
#include "render/controlsettings.h"
#include "render/iconcontent.h"
#include "render/itemtexts.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "shell/userproptext.h"
#include "store/objectrecords.h"
#include "values/runtime.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Turns a spot's item texts into live controls. Each builder parses its text, creates the control
// in the current window, fills parts numbered from 1 and writes the maximum and value back to the
// spot; null means there is no control. Icons and pictures are handed to tabs and segments as
// content records. ReleaseTabbedContents takes them out again, so it has to run while the control
// still exists.
constexpr SInt16 kTabsNorth = 128;

WindowRef window() { return mainglobals.current.window; }

std::string itemtext(const spot* s, const char* property) {
  std::string text;
  userproptext(s->userprops, property, &text);
  return text;
}

// What tab content type 0, 1 and 5 fall back to: the icon suite resource of that id.
ControlButtonContentInfo suiteid(SInt32 icon) {
  ControlButtonContentInfo content{};
  content.contentType = kControlContentIconSuiteRes;
  // The low 16 bits are kept: 65664 becomes 128.
  content.u.resID = SInt16(icon & 0xFFFF);
  return content;
}

// A tab's content by the spot's content type; kind 0 when none is found.
ControlButtonContentInfo tabcontent(const spot* s, SInt32 icon) {
  // The zeroed record is of the text-only kind, which is how BuildTabs recognises that nothing was
  // found.
  ControlButtonContentInfo content{};
  const SInt16 type = getContentType(s);
  switch (type) {
    case 0:
    case 5:
      // Both types try an icon reference first. When there is none, type 0 falls back to the icon
      // suite, while type 5 leaves the content empty.
      if (void* ref = lookupicon(icon)) {
        content.contentType = kControlContentIconRef;
        content.u.iconRef = ref;
      } else if (type == 0) {
        content = suiteid(icon);
      }
      return content;
    case 1:
      return suiteid(icon);
    case 2:
      if (CIconHandle made = colouricon(icon)) {
        content.contentType = kControlContentCIconHandle;
        content.u.handle = reinterpret_cast<Handle>(made);
      }
      return content;
    case 3:
      if (PicHandle made = resourcepicture(icon, pictureframe::uninverted)) {
        content.contentType = kControlContentPictHandle;
        content.u.handle = reinterpret_cast<Handle>(made);
      }
      return content;
    default:
      return content;
  }
}

void settabinfo(ControlRef c, SInt16 tab, std::string_view name) {
  // The record's own icon suite field stays 0; a tab's icon is set separately through the content
  // tag.
  ControlTabInfoRec info{0, 0, {}};
  SetPascal(info.name, name);
  SetControlData(c, tab, kControlTabInfoTag, sizeof info, &info);
}

// Tabs face north, south, east or west; small tabs (any size code but normal) are the odd
// variants.
SInt16 tabvariant(const spot* s) {
  // North is 128, south 130, east 132 and west 134, so small east tabs are 133. An orientation
  // outside 0 to 3 is clamped, 7 giving west.
  const SInt16 direction = SInt16(std::clamp<SInt16>(getOrientation(s), 0, 3));
  return SInt16(kTabsNorth + 2 * direction + (controlsizecode(s) != 0 ? 1 : 0));
}

void settle(spot* s, SInt32 count) {
  // The maximum is at least 1 even for an empty list, matching the single placeholder part the
  // callers make then.
  setcontrolmax(s, SInt16(std::clamp<SInt32>(count, 1, 32767)));
  if (getcontrolvalue(s) < 1) setcontrolvalue(s, 1);
}

// The view's best rectangle centred in the spot's.
Rect centredbest(ControlRef view, const Rect& home) {
  Rect best{};
  GetBestControlRect(view, &best, nullptr);
  const int w = best.right - best.left, h = best.bottom - best.top;
  // A best width of 80 in a home from 10 to 110 gives left 20 and right 100. A best size larger
  // than the home overhangs it on both sides.
  const int left = home.left + (home.right - home.left - w) / 2;
  const int top = home.top + (home.bottom - home.top - h) / 2;
  return Rect{SInt16(top), SInt16(left), SInt16(top + h), SInt16(left + w)};
}

OSStatus MyGetSetItemData(ControlRef, DataBrowserItemID, DataBrowserPropertyID, void*, Boolean setValue) {
  // Reads report success without supplying data; writes are refused.
  return setValue ? errDataBrowserPropertyNotSupported : OSStatus(noErr);
}
// False for either order of two items means that neither sorts before the other.
Boolean MyItemComparison(ControlRef, DataBrowserItemID, DataBrowserItemID, DataBrowserPropertyID) { return false; }
void MyItemNotification(ControlRef, DataBrowserItemID, UInt32) {}
// The browser holds no rows a drop could go to.
Boolean MyAcceptDrag(ControlRef, DragRef, DataBrowserItemID) { return false; }
Boolean MyReceiveDrag(ControlRef, DragRef, DataBrowserItemID) { return true; }
Boolean MyAddDragItem(ControlRef, DragRef, DataBrowserItemID, UInt32*) { return true; }
void MyItemHelpContent(ControlRef, DataBrowserItemID, DataBrowserPropertyID, SInt16, SInt16*, void*) {}
void MyGetContextualMenu(ControlRef, MenuRef*, UInt32*, void*) {}
void MySelectContextualMenu(ControlRef, MenuRef, UInt32, SInt16, MenuItemIndex) {}

DataBrowserListViewColumnDesc columndesc(const columnitem& item, UInt32 number) {
  DataBrowserListViewColumnDesc desc{};
  char id[16];
  // The property id is the column number as four digit characters: column 1 gives "0001", read as
  // 0x30303031. The remainder keeps the text at four digits, so ids repeat after 10000 columns.
  std::snprintf(id, sizeof id, "%04u", unsigned(number % 10000));
  desc.propertyDesc.propertyID = getbe32(id);
  desc.propertyDesc.propertyType = item.type;
  desc.propertyDesc.propertyFlags = 0x70001 | (item.relative ? 0x100 : 0);
  DataBrowserListViewHeaderDesc& header = desc.headerBtnDesc;
  // Negative widths become 0 first, since the unsigned cast would turn -1 into 65535.
  header.minimumWidth = UInt16(std::max<SInt16>(item.minimumwidth, 0));
  header.maximumWidth = UInt16(std::max<SInt16>(item.maximumwidth, 0));
  SetPascal(header.titleString, item.title);
  header.btnFontStyle.flags = kControlUseFontMask | kControlUseJustMask;
  header.btnFontStyle.font = kControlFontViewSystemFont;
  header.btnFontStyle.just = item.justification;
  return desc;
}

}  // namespace

ControlRef BuildTabs(spot* s) {
  Str255 title{};
  // The name is used just when the spot shows it. The handle's size gives its length, so no
  // terminator is expected.
  if ((s->flags & spotflagshowname) && s->name) SetPascal(title, std::string_view(*s->name, size_t(GetHandleSize(s->name))));
  const std::vector<labelleditem> tabs = parselabelleditems(itemtext(s, "tabData"), getContentType(s) == 5);
  const SInt16 count = SInt16(std::min<size_t>(tabs.size(), 32767));
  // The control is made with one tab even when the text lists none; that tab is set up below.
  ControlRef c = NewTabControl(window(), &s->rect, title, std::max<SInt16>(count, 1), tabvariant(s));
  if (!c) return nullptr;
  for (SInt16 i = 1; i <= count; ++i) {
    const labelleditem& tab = tabs[size_t(i - 1)];
    settabinfo(c, i, tab.label);
    if (tab.icon != 0) {
      const ControlButtonContentInfo content = tabcontent(s, tab.icon);
      // Without a usable icon the tab keeps its label alone.
      if (content.contentType != kControlContentTextOnly)
        SetControlData(c, i, kControlContentTag, sizeof content, &content);
    }
    SetTabEnabled(c, i, tab.enabled);
  }
  // The placeholder tab gets an empty name and is disabled, so it cannot be chosen.
  if (count == 0) {
    settabinfo(c, 1, {});
    SetTabEnabled(c, 1, false);
  }
  settle(s, count);
  return c;
}

ControlRef BuildSegmentedControl(spot* s) {
  const std::string text = itemtext(s, "segmentData");
  const std::vector<labelleditem> segments = parselabelleditems(text, true);
  // Never below 1, so the loop below also has to test for an empty list before it indexes
  // segments. The upper limit fits the 16-bit control maximum.
  const UInt32 count = UInt32(std::max<size_t>(std::min<size_t>(segments.size(), 32767), 1));
  ControlRef view = nullptr;
  if (CreateSegmentedView(window(), &s->rect, &view) != noErr) return nullptr;
  SetSegmentCount(view, count);
  if (segments.empty()) {
    SetSegmentEnabled(view, 1, true);
    // A Pascal string: the length byte 10, then ten spaces, which give the placeholder segment
    // some width.
    SetSegmentLabel(view, 1, reinterpret_cast<ConstStr255Param>("\x0A          "));
    SetSegmentBehavior(view, 1, kSegmentBehaviorRadio);
  }
  for (UInt32 i = 1; i <= count && !segments.empty(); ++i) {
    const labelleditem& item = segments[i - 1];
    SetSegmentEnabled(view, i, item.enabled);
    // An icon id takes the place of the label: a segment is given one or the other, not both.
    if (item.icon != 0) {
      if (void* icon = lookupicon(item.icon)) {
        ControlButtonContentInfo image{};
        image.contentType = kControlContentIconRef;
        image.u.iconRef = icon;
        SetSegmentImage(view, i, &image);
      }
    } else {
      Str255 label{};
      SetPascal(label, item.label);
      SetSegmentLabel(view, i, label);
    }
    SetSegmentBehavior(view, i, kSegmentBehaviorRadio);
  }
  settle(s, SInt32(count));
  // The best size depends on labels and images, so it is asked for after the segments are filled.
  const Rect best = centredbest(view, s->rect);
  if (best.top != s->rect.top || best.left != s->rect.left || best.bottom != s->rect.bottom ||
      best.right != s->rect.right) {
    // The fitted rectangle is kept in the spot and marked as a change. Once the sizes agree,
    // centring returns the same rectangle, so building again does not mark another.
    s->rect = best;
    setdirtyflag(1);
    SetControlBounds(view, &best);
  }
  // The view starts out hidden and is shown when complete; the last argument asks for no immediate
  // drawing.
  SetControlVisibility(view, true, false);
  return view;
}

ControlRef BuildDataBrowser(spot* s, const Rect* bounds) {
  // Column view needs both type 229 and isColumnView; other spots built here get a list view.
  const OSType style = s->type == 229 && isColumnView(s) ? kDataBrowserColumnView : kDataBrowserListView;
  ControlRef browser = nullptr;
  if (CreateDataBrowserControl(window(), bounds, style, &browser) != noErr) return nullptr;
  const UInt8 framed = (s->flags & spotflagshowframe) ? 1 : 0;
  SetControlData(browser, 0, kControlDataBrowserIncludesFrameAndFocusTag, sizeof framed, &framed);
  const std::vector<columnitem> columns = parsecolumnitems(itemtext(s, "columnData"));
  // These column calls belong to list views, so a column view skips them, though its maximum below
  // still follows the parsed count.
  if (style == kDataBrowserListView)
    for (size_t i = 0; i < columns.size(); ++i) {
      const DataBrowserListViewColumnDesc desc = columndesc(columns[i], UInt32(i + 1));
      AddDataBrowserListViewColumn(browser, &desc, kDataBrowserListViewAppendColumn);
    }
  AutoSizeDataBrowserListViewColumns(browser);
  const SInt16 maximum = SInt16(std::clamp<size_t>(columns.size(), 1, 32767));
  setcontrolmax(s, maximum);
  // With 3 columns a value of 7 becomes 3; with none, both maximum and value are 1. The maximum is
  // never below 1, as std::clamp needs its limits in order.
  setcontrolvalue(s, std::clamp(getcontrolvalue(s), SInt16(1), maximum));
  DataBrowserCallbacks callbacks{};
  // Fills in the defaults first, so callbacks not assigned below keep them.
  InitDataBrowserCallbacks(&callbacks);
  callbacks.itemDataCallback = MyGetSetItemData;
  callbacks.itemCompareCallback = MyItemComparison;
  callbacks.itemNotificationCallback = MyItemNotification;
  callbacks.acceptDragCallback = MyAcceptDrag;
  callbacks.receiveDragCallback = MyReceiveDrag;
  callbacks.addDragItemCallback = MyAddDragItem;
  callbacks.itemHelpContentCallback = MyItemHelpContent;
  callbacks.getContextualMenuCallback = MyGetContextualMenu;
  callbacks.selectContextualMenuCallback = MySelectContextualMenu;
  if (SetDataBrowserCallbacks(browser, &callbacks) != noErr) {
    // The caller gets null and could not dispose of the browser itself. The spot's maximum and
    // value have already been updated by then.
    DisposeControl(browser);
    return nullptr;
  }
  return browser;
}

// Goes through the parts twice, as tabs by the control maximum and as segments by the segment
// count, so one call serves both kinds.
void ReleaseTabbedContents(ControlRef c) {
  for (SInt32 part = 1; part <= GetControl32BitMaximum(c); ++part) {
    ControlButtonContentInfo content{};
    Size size = 0;
    if (GetControlData(c, SInt16(part), kControlContentTag, sizeof content, &content, &size) == noErr &&
        size == sizeof content) {
      const ControlButtonContentInfo none{};
      // The control is given empty content before the old one is released, so it is not left
      // holding a released icon or picture.
      SetControlData(c, SInt16(part), kControlContentTag, sizeof none, &none);
      releasecontent(&content);
    }
  }
  for (UInt32 segment = 1; segment <= GetSegmentCount(c); ++segment) {
    SegmentState state{};
    // Segments without an image have nothing to release.
    if (GetSegmentState(c, segment, &state) != noErr || state.image.contentType == kControlContentTextOnly) continue;
    // Same order as for tabs: detach the image first, then release the copy held in state.
    SetSegmentImage(c, segment, nullptr);
    releasecontent(&state.image);
  }
}
