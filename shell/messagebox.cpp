// The message box window: made once at start-up, placed on screen when shown, and the text that
// `put` writes into it.
#include "shell/messagebox.h"
#include "shell/messageboxdraw.h"

#include "platform/core/draw/region.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/application.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/pattern.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/shapes.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/screens.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "shell/globals.h"
#include "shell/windowfrontroutes.h"
#include "shell/windowkinds.h"
#include "shell/windowmanagement.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txhilite.h"
#include "textengine/editing/txselection.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txgeometry.h"
#include "textengine/txinfo.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"
#include "values/fred.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr SInt16 kBoxWidth = 550, kAboveBottom = 44, kBelowBottom = 7;
constexpr SInt16 kRuleV = 21, kRuleInset = 12, kStatusH = 15, kStatusV = 33, kStatusSize = 9;
constexpr Rect kTextArea{3, 14, 19, 1064};  // destination and view of the text record
constexpr UInt32 kCrOnly = 0x10000, kAutoScroll = 0x20000, kObjects = 0x40000;
constexpr OSType kOwner = 0x4A4F5652;  // 'JOVR'
constexpr OSType kDontWrap = 0x646F6E74, kFieldType = 0x66747970;  // 'dont', 'ftyp'

// Made when first needed: laying out text starts the font machinery, which a run that never
// shows the box to anyone does without. Until then `unshownline` holds what it would show.
TXHandle record = nullptr;
std::optional<std::string> unshownline;
Str255 statusstring{};

std::string wholetext(fred* value) {
  fred copy = *value;
  copy.fclass = kFredTemp;
  if (copy.format != kFredHand) copy.texthand = nullptr;
  if (formatfred(&copy, kFredHand) != 0) return {};
  std::string text(fredaddr(&copy), size_t(getfredsize(&copy)));
  if (copy.texthand != value->texthand) DisposeHandle(copy.texthand);
  return text;
}

// The text as lines of standard output: each return a line end, and one after the last line.
std::string outputlines(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '\n');
  return MacRomanToUTF8(text) + "\n";
}

void drawstatus() {
  Pattern white;
  BackPat(GetQDGlobalsWhite(&white));
  Rect bounds{};
  GetPortBounds(CurrentPort(), &bounds);
  const Rect area{SInt16(kRuleV + 1), bounds.left, bounds.bottom, bounds.right};
  EraseRect(&area);
  TextSize(kStatusSize);
  MoveTo(kStatusH, kStatusV);
  DrawString(statusstring);
  TextSize(0);
}

// The box in the screen's usable area: its bottom, right and left edges are moved onto it.
void placebox(WindowRef box) {
  Rect r{};
  windtorect(box, &r);
  Rect widths{};
  GetWindowStructureWidths(box, &widths);
  GDHandle device = nullptr;
  Rect bounds{};
  GetWindowGreatestAreaDevice(box, kWindowStructureRgn, &device, nullptr);
  GetAvailableWindowPositioningBounds(device, &bounds);
  InsetRect(&bounds, SInt16((widths.left + widths.right) / 2), SInt16((widths.top + widths.bottom) / 2));
  const SInt16 extrawidth = SInt16((r.right - r.left) - (bounds.right - bounds.left));
  const SInt16 extraheight = SInt16((r.bottom - r.top) - (bounds.bottom - bounds.top));
  if (extrawidth > 0) InsetRect(&r, SInt16(extrawidth / 2), 0);
  if (extraheight > 0) InsetRect(&r, 0, SInt16(extraheight / 2));
  OffsetRect(&bounds, SInt16((widths.left - widths.right) / 2), 0);
  if (r.bottom > bounds.bottom) OffsetRect(&r, 0, SInt16(bounds.bottom - r.bottom));
  if (r.right > bounds.right) OffsetRect(&r, SInt16(bounds.right - r.right), 0);
  if (r.left < bounds.left) OffsetRect(&r, SInt16(bounds.left - r.left), 0);
  rectowind(&r, box);
}

// The find template waits for its search text between the quotes.
bool findtemplate(const std::string& line) { return line == "Find \"\""; }

void showline(const std::string& line) {
  TXSetSelection(0, TXGetTextLength(record), record);
  TXDelete(record);
  TXInsert(line.data(), SInt32(line.size()), nullptr, nullptr, record);
  TXCalText(record);
  if (findtemplate(line)) {
    TXActivate(record);
    TXSetSelection(6, 6, record);
  } else {
    TXDeactivate(record);
  }
}

// The record as it would be had it been made with the box: the last line put, its selection and
// the box's focus; drawn when the box is shown. The caller has made the box's port current.
void makerecord() {
  LongRect area{};
  TXRectToLongRect(&kTextArea, &area);
  if (TXNew(&area, &area, 0, &record) != noErr) {
    record = nullptr;
    return;
  }
  TXInstallCrOnlyHook(record);  // one line: no word wrap
  if (unshownline) showline(*unshownline);
  unshownline.reset();
  if (mainglobals.msginactive) TXDeactivate(record);
  if (IsWindowVisible(mainglobals.msgwindow)) drawmessagebox();
}

// Whether the box's text can be drawn: its record is made, or is made now because a display
// shows the box. Without a display the box is drawn once its record is made.
bool drawable() {
  return mainglobals.msgwindow != nullptr && (record != nullptr || (guiondisplay() && messagerecord() != nullptr));
}

}  // namespace

TXHandle messagerecord() {
  if (record == nullptr && mainglobals.msgwindow != nullptr) {
    GrafPtr saved = messageport();
    makerecord();
    SetPort(saved);
  }
  return record;
}

void deactivatemessage() {
  mainglobals.msginactive = 1;
  if (record) TXDeactivate(record);
}

void keepmessagetext() {
  if (record == nullptr || mainglobals.messagetext == nullptr) return;
  const Handle text = TXGetText(record);
  PtrToXHand(*text, mainglobals.messagetext, GetHandleSize(text));
}

GrafPtr messageport() {
  GrafPtr saved = CurrentPort();
  GrafPtr port = GetWindowPort(mainglobals.msgwindow);
  SetPort(port);
  Rect bounds{};
  GetPortBounds(port, &bounds);
  ClipRect(&bounds);
  Pattern white;
  BackPat(GetQDGlobalsWhite(&white));
  return saved;
}

void drawmessagebox() {
  Rect bounds{};
  GetPortBounds(CurrentPort(), &bounds);
  EraseRect(&bounds);
  TXUpdate(nullptr, record);
  PenState pen;
  GetPenState(&pen);
  Pattern gray;
  PenPat(GetQDGlobalsGray(&gray));
  MoveTo(kRuleInset, kRuleV);
  LineTo(SInt16(bounds.right - kRuleInset), kRuleV);
  SetPenState(&pen);
  drawstatus();
}

void initmes() {
  if (mainglobals.msgwindow != nullptr) return;
  const Rect screen = GetMainScreenBounds();
  const SInt16 centre = SInt16((screen.left + screen.right) / 2);
  const Rect r{SInt16(screen.bottom - kAboveBottom), SInt16(centre - kBoxWidth / 2), SInt16(screen.bottom - kBelowBottom),
               SInt16(centre + kBoxWidth / 2)};
  WindowDefSpec definition{};
  definition.defType = kWindowDefProcID;
  definition.u.procID = kWindowFloatProc;
  WindowRef box = nullptr;
  const WindowAttributes attributes = kWindowCloseBoxAttribute | kWindowCollapseBoxAttribute | kWindowSideTitlebarAttribute;
  if (CreateCustomWindow(&definition, kFloatingWindowClass, attributes, &r, &box) != noErr) return;
  SetWindowKind(box, windkindmessagebox);
  mainglobals.msgwindow = box;
  mainglobals.msginactive = 1;
  statusstring[0] = 0;
}

void showmes() {
  WindowRef box = mainglobals.msgwindow;
  if (box == nullptr || IsWindowVisible(box)) return;
  if (guiondisplay()) messagerecord();  // made before the box shows, drawn below
  placebox(box);
  deactivatemessage();
  ShowWindow(box);
  if (windowfronthooks.selectwindow) windowfronthooks.selectwindow(box);
  GrafPtr saved = messageport();
  if (record) drawmessagebox();
  SetPort(saved);
  if (windowfronthooks.hilitewindows) windowfronthooks.hilitewindows();
}

void selectmessage(SInt32 start, SInt32 end) {
  if (messagerecord() == nullptr) return;
  mainglobals.msginactive = 0;
  GrafPtr saved = messageport();
  TXActivate(record);
  TXSetSelection(start, end, record);
  drawmessagebox();
  QDFlushPortBuffer(GetWindowPort(mainglobals.msgwindow), nullptr);
  SetPort(saved);
}

void redrawmes() {
  if (!drawable()) return;
  GrafPtr saved = messageport();
  drawmessagebox();
  QDFlushPortBuffer(GetWindowPort(mainglobals.msgwindow), nullptr);
  SetPort(saved);
}

void drawmessage(fred* value, short flag) {
  const std::string text = wholetext(value);
  // Without a display nobody sees the box: the whole text goes to standard output.
  if (flag == 0 && !guiondisplay()) {
    std::fputs(outputlines(text).c_str(), stdout);
    std::fflush(stdout);
  }
  std::string line = text.substr(0, text.find('\r'));
  if (mainglobals.msgwindow == nullptr || (guiondisplay() && messagerecord() == nullptr)) return;
  showmes();
  GrafPtr saved = messageport();
  if (flag != 0) {
    SetPascal(statusstring, line);
    drawstatus();
  } else {
    mainglobals.msginactive = findtemplate(line) ? 0 : 1;
    if (record == nullptr) {
      unshownline = std::move(line);
    } else {
      showline(line);
      Rect bounds{};
      GetPortBounds(CurrentPort(), &bounds);
      const Rect area{bounds.top, bounds.left, kRuleV, bounds.right};
      EraseRect(&area);
      TXUpdate(nullptr, record);
    }
  }
  QDFlushPortBuffer(GetWindowPort(mainglobals.msgwindow), nullptr);
  SetPort(saved);
}

void weconfigure(short crOnly, short autoScroll, long objects, short readOnly, short monoStyled, TXHandle rec) {
  if (rec == nullptr) return;
  UInt32& flags = (*rec)->refCon;
  if (crOnly) {
    flags |= kCrOnly;
    const SInt32 on = 1;
    TXSetProperty(kOwner, kDontWrap, sizeof on, &on, rec);
    TXInstallCrOnlyHook(rec);
  } else if (flags & kCrOnly) {
    flags &= ~kCrOnly;
    const SInt32 off = 0;
    TXSetProperty(kOwner, kDontWrap, sizeof off, &off, rec);
    TXRemoveCrOnlyHook(rec);
  }
  TXFeatureFlag(featureAutoScroll, autoScroll ? 1 : 0, rec);
  flags = autoScroll ? flags | kAutoScroll : flags & ~kAutoScroll;
  const SInt32 type = (objects & 0xFFFF) ? 2 : 1;
  flags = type == 2 ? flags | kObjects : flags & ~kObjects;
  TXSetProperty(kOwner, kFieldType, sizeof type, &type, rec);
  if (readOnly) TXFeatureFlag(featureReadOnly, 1, rec);
  if (monoStyled) TXFeatureFlag(featureMonoStyled, 1, rec);
}
