// Dialogs: windows made of item lists, their drawing, their events and the modal wait.
#include "platform/gui/dialogs/dialogs.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/controlparts.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/dialogs/dialogtextroutes.h"
#include "platform/gui/dialogs/textbox.h"
#include "platform/gui/draw/quickdraw.h"
#include "platform/gui/lists.h"
#include "platform/gui/paramtext.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"

namespace {

// Builds dialogs from item lists and keeps a record for each dialog window, with its items,
// default and cancel items and focus. NewDialog reads the list, opens the window, makes the
// controls and edit texts and files the record, which later calls reach by window and item numbers
// counted from 1. An edit text is held either by the engine's record, through the lent routines,
// or by the text and selection kept here, so most text operations have two branches. ModalDialog
// waits for events, offers each to the filter and then to DialogSelect, which draws, tracks clicks
// and edits the focused text.
constexpr size_t kLongestItemText = 255;
constexpr char kBackspace = 8, kTab = 9, kReturn = 13, kLeftArrow = 28, kRightArrow = 29, kDownArrow = 31;

// At most one of control and text is set, by the item's kind. While text is set, the engine's
// record holds the live text and selection; item.text is only what was last put in from here, and
// selstart and selend are not what the user sees.
struct dialogitem {
  DialogItemTemplate item;
  ControlRef control = nullptr;
  SInt16 selstart = 0, selend = 0;  // edit text in the dialog's own box
  DialogTextRef text = nullptr;     // edit text in the engine's record
};

struct dialogrecord {
  std::vector<dialogitem> items;
  // Item numbers from 1; 0 means none.
  DialogItemIndex defaultitem = 0, cancelitem = 0, focus = 0;
};

std::map<WindowRef, std::unique_ptr<dialogrecord>>& records() {
  static std::map<WindowRef, std::unique_ptr<dialogrecord>> all;
  return all;
}

// The clipboard of edit texts kept here; items with an engine record cut, copy and paste through
// the engine's routines.
std::string& scrap() {
  static std::string text;
  return text;
}

DialogDriver testdriver = nullptr;
const dialogtextroutes* texts = nullptr;  // the engine's records for edit text, when lent

// The window's port is current while it lives; the one before comes back after.
class inportof {
 public:
  explicit inportof(WindowRef window) {
    GetPort(&saved_);
    SetPort(GetWindowPort(window));
  }
  ~inportof() { SetPort(saved_); }
  // A copy would put the saved port back a second time, at a moment nobody chose.
  inportof(const inportof&) = delete;
  inportof& operator=(const inportof&) = delete;

 private:
  GrafPtr saved_ = nullptr;
};

// A view into the handle's own block, not a copy: use it before the handle can move or go, and
// only with a handle that is not null.
std::string_view bytesof(Handle h) { return {*h, size_t(GetHandleSize(h))}; }

// A window that has gone without DisposeDialog still has its entry in the map, so the window is
// checked as well and such a dialog counts as none.
dialogrecord* recordof(DialogRef dialog) {
  const auto found = records().find(dialog);
  return found != records().end() && IsValidWindowPtr(dialog) ? found->second.get() : nullptr;
}

// Null for an unknown dialog or a number outside 1 to the item count. The pointer leads into the
// vector, so it does not survive AppendDITL, which may move the items.
dialogitem* itemof(DialogRef dialog, DialogItemIndex item) {
  dialogrecord* record = recordof(dialog);
  if (record == nullptr || item < 1 || item > DialogItemIndex(record->items.size())) return nullptr;
  return &record->items[size_t(item - 1)];
}

// The focused edit text's record, when the engine lends one.
DialogTextRef focusedtext(DialogRef dialog) {
  const dialogrecord* record = recordof(dialog);
  return record != nullptr && record->focus != 0 ? record->items[size_t(record->focus - 1)].text : nullptr;
}

bool isedit(const dialogitem& i) { return itemkind(i.item.type) == kEditTextDialogItem; }
// There is no separate flag: a hidden item is one whose rectangle has been moved right by
// kHiddenItemOffset. Any rectangle that far right therefore reads as hidden.
bool hidden(const dialogitem& i) { return i.item.rect.left >= kHiddenItemOffset; }

// A list box's scroll bar is a control of its own, so it is hidden and shown with the box.
void setcontrolshown(ControlRef control, bool shown) {
  const auto set = [shown](ControlRef c) { shown ? ShowControl(c) : HideControl(c); };
  set(control);
  if (ListHandle list = GetControlListBox(control); list != nullptr && (*list)->vScroll != nullptr) set((*list)->vScroll);
}

// The item's live control for the control kinds; none for the others.
ControlRef makecontrol(WindowRef window, const DialogItemTemplate& item) {
  Str255 title;
  SetPascal(title, item.text);
  ControlRef control = nullptr;
  switch (itemkind(item.type)) {
    case kButtonDialogItem: CreatePushButtonControl(window, &item.rect, title, &control); break;
    case kCheckBoxDialogItem: CreateCheckBoxControl(window, &item.rect, title, 0, true, &control); break;
    case kRadioButtonDialogItem: CreateRadioButtonControl(window, &item.rect, title, 0, true, &control); break;
    case kResourceControlDialogItem:
      // The control of the item's 'CNTL', placed in the item's rectangle.
      control = GetNewControl(item.resourceid, window);
      if (control != nullptr) SetResourceControlBounds(control, &item.rect);
      // Returns before the third state is set up below, so a control from a resource keeps its own
      // minimum.
      return control;
    default: break;
  }
  // Dialog code keeps −1 in check boxes and radio buttons for their third state.
  if (control != nullptr && itemkind(item.type) != kButtonDialogItem) SetControl32BitMinimum(control, -1);
  return control;
}

// The edit text's record, in the window's port, when the engine lends one.
DialogTextRef maketext(WindowRef window, const DialogItemTemplate& item) {
  if (texts == nullptr) return nullptr;
  const inportof port(window);
  DialogTextRef text = texts->make(&item.rect);
  if (text != nullptr) texts->settext(text, item.text);
  return text;
}

void additems(WindowRef window, dialogrecord* record, std::vector<DialogItemTemplate> items) {
  for (DialogItemTemplate& item : items) {
    dialogitem added{std::move(item)};
    added.control = makecontrol(window, added.item);
    if (isedit(added)) added.text = maketext(window, added.item);
    record->items.push_back(std::move(added));
    // The first edit text takes the focus; items appended later do not take it from one that
    // already has it.
    if (record->focus == 0 && isedit(record->items.back())) record->focus = DialogItemIndex(record->items.size());
  }
}

// ^0 to ^3 replaced by the parameter texts.
std::string withparamtexts(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    // Any other use of '^', such as "^4" or one at the end, stays as written. With "Memo" as text
    // 0, "Save ^0?" becomes "Save Memo?". The inserted text is not scanned again, so a "^1" inside
    // it stays.
    if (text[i] == '^' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '3') {
      Str255 param;
      GetParamText(SInt16(text[i + 1] - '0'), param);
      out.append(PascalView(param));
      ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// The caret's or a selection edge's place in an edit box: its line and horizontal offset.
Point placeof(const dialogitem& i, SInt32 offset) {
  const std::vector<TextBoxLine> lines = TextBoxLines(i.item.text, SInt16(i.item.rect.right - i.item.rect.left));
  size_t line = 0;
  while (line + 1 < lines.size() && offset > lines[line].start + lines[line].length) ++line;
  // The clamp catches an offset that falls between two lines: offset 6, when the next line starts
  // at 7, gives -1 and becomes 0.
  const SInt32 within = std::clamp<SInt32>(offset - lines[line].start, 0, lines[line].length);
  const SInt16 h = TextWidth(i.item.text.data(), SInt16(lines[line].start), SInt16(within));
  return Point{SInt16(i.item.rect.top + SInt16(line) * TextBoxLineHeight()), SInt16(i.item.rect.left + h)};
}

void drawedit(const dialogitem& i, bool focused) {
  Rect frame = i.item.rect;
  InsetRect(&frame, -3, -3);
  FrameRect(&frame);
  // The engine's record draws its text and its own caret or selection, so nothing is added here.
  if (i.text != nullptr) {
    texts->draw(i.text);
    return;
  }
  TETextBox(i.item.text.data(), SInt32(i.item.text.size()), &i.item.rect, 0);
  if (!focused) return;
  const SInt16 height = TextBoxLineHeight();
  const Point from = placeof(i, i.selstart);
  const Point to = placeof(i, i.selend);
  if (i.selstart == i.selend) {
    Rect caret{from.v, from.h, SInt16(from.v + height), SInt16(from.h + 1)};
    InvertRect(&caret);
  } else if (from.v == to.v) {
    Rect span{from.v, from.h, SInt16(from.v + height), to.h};
    InvertRect(&span);
  } else {
    // First line from the start, whole lines between, the last line to the end.
    Rect first{from.v, from.h, SInt16(from.v + height), i.item.rect.right};
    InvertRect(&first);
    // Whole lines lie between only when the end is more than one line down. With a height of 12
    // and a start at 100, an end at 112 has none; an end at 136 inverts 112 to 136 here and 136 to
    // 148 as the last line.
    if (to.v > from.v + height) {
      Rect middle{SInt16(from.v + height), i.item.rect.left, to.v, i.item.rect.right};
      InvertRect(&middle);
    }
    Rect last{to.v, i.item.rect.left, SInt16(to.v + height), to.h};
    InvertRect(&last);
  }
}

DialogItemDrawer itemdrawer = nullptr;

void drawitem(DialogRef dialog, const dialogrecord& record, DialogItemIndex n) {
  const dialogitem& i = record.items[size_t(n - 1)];
  if (hidden(i)) return;
  switch (itemkind(i.item.type)) {
    case kStaticTextDialogItem: {
      // Replaced at each drawing, while the item keeps its markers, so a parameter text changed
      // later shows the next time the item is drawn.
      const std::string text = withparamtexts(i.item.text);
      TETextBox(text.data(), SInt32(text.size()), &i.item.rect, 0);
      break;
    }
    case kEditTextDialogItem: drawedit(i, record.focus == n); break;
    case kPictureDialogItem:
      if (Handle picture = GetResource(fourcc("PICT"), i.item.resourceid))
        DrawPicture(reinterpret_cast<PicHandle>(picture), &i.item.rect);
      break;
    case kResourceControlDialogItem:
      if (ListHandle list = GetControlListBox(i.control)) LUpdate(nullptr, list);
      break;
    case kIconDialogItem:
    case kUserDialogItem:
      // Icons and user items are drawn by the installed drawer alone; without one they stay blank.
      if (itemdrawer != nullptr) itemdrawer(dialog, n, itemkind(i.item.type), i.item.resourceid, &i.item.rect);
      break;
    default: break;  // controls draw themselves
  }
}

// Redraws one item in its dialog's port.
void redrawitem(DialogRef dialog, DialogItemIndex n) {
  dialogrecord* record = recordof(dialog);
  if (record == nullptr) return;
  const inportof port(dialog);
  drawitem(dialog, *record, n);
}

// The engine keeps its own rectangle, so each change of the item's must be passed on, including
// the shift that hides or shows it.
void movetext(DialogRef dialog, const dialogitem& i) {
  if (i.text == nullptr) return;
  const inportof port(dialog);
  texts->move(i.text, &i.item.rect);
}

// The focus moves to an edit text: the one it leaves is drawn without its selection.
void setfocus(DialogRef dialog, dialogrecord& record, DialogItemIndex n) {
  const DialogItemIndex before = record.focus;
  // Set before the redraw below: drawitem compares the focus with the item number, and with the
  // old value it would draw the selection again in the item being left.
  record.focus = n;
  if (before != 0 && before != n) {
    if (DialogTextRef left = record.items[size_t(before - 1)].text) texts->activate(left, false);
    redrawitem(dialog, before);
  }
  // Needs n to be a real item number. The item taking the focus is not redrawn here; that is left
  // to the caller.
  if (DialogTextRef taken = record.items[size_t(n - 1)].text) texts->activate(taken, true);
}

void replaceselection(dialogitem& i, std::string_view with) {
  // Either end of the selection may come first, so the two are put in order.
  const SInt16 from = std::min(i.selstart, i.selend);
  const SInt16 to = std::max(i.selstart, i.selend);
  std::string text = i.item.text.substr(0, size_t(from)) + std::string(with) + i.item.text.substr(size_t(to));
  // A replacement that would not fit is refused whole, with text and selection untouched. In a
  // text of 250 characters, 10 pasted over 3 would make 257, so nothing happens.
  if (text.size() > kLongestItemText) return;  // a box holds no more
  i.item.text = std::move(text);
  i.selstart = i.selend = SInt16(from + SInt16(with.size()));
}

// A key for the focused edit text: true when it was an editing key.
bool editkey(dialogrecord& record, char c, EventModifiers modifiers) {
  dialogitem& i = record.items[size_t(record.focus - 1)];
  if (i.text != nullptr) {
    // The cast matters: accented Mac Roman characters are above 127 and would be negative as a
    // signed char, below 32. The arrows are 28 to 31, up among them.
    const bool editing = UInt8(c) >= 32 || c == kBackspace || c == kReturn || (c >= kLeftArrow && c <= kDownArrow);
    if (editing) texts->key(i.text, c, modifiers);
    return editing;
  }
  const SInt16 size = SInt16(i.item.text.size());
  switch (c) {
    case kBackspace:
      // With only a caret, the selection is first widened over the character before it, and then
      // deleted. At offset 0 there is nothing to delete, but the key still counts as used.
      if (i.selstart == i.selend && i.selstart > 0) --i.selstart;
      replaceselection(i, "");
      return true;
    // A selection collapses to its left edge; a caret moves one back, not below 0. Selection 2 to
    // 5 gives 2, caret 2 gives 1. The right arrow mirrors this and stops at the text's end.
    case kLeftArrow: i.selstart = i.selend = SInt16(std::max(0, std::min(i.selstart, i.selend) - (i.selstart == i.selend ? 1 : 0))); return true;
    case kRightArrow: i.selstart = i.selend = SInt16(std::min<int>(size, std::max(i.selstart, i.selend) + (i.selstart == i.selend ? 1 : 0))); return true;
    default:
      // The up and down arrows end here too: in a text kept here they do nothing.
      if (UInt8(c) < 32 && c != kReturn) return false;
      replaceselection(i, std::string_view(&c, 1));
      return true;
  }
}

// The next edit text after the focus, round to the first.
DialogItemIndex nextedit(const dialogrecord& record) {
  const DialogItemIndex count = DialogItemIndex(record.items.size());
  for (DialogItemIndex k = 1; k <= count; ++k) {
    // With five items and the focus on 3, this visits 4, 5, 1, 2 and last 3 itself. With no focus
    // it starts at item 1.
    const DialogItemIndex n = DialogItemIndex((record.focus + k - 1) % count + 1);
    if (isedit(record.items[size_t(n - 1)]) && !hidden(record.items[size_t(n - 1)])) return n;
  }
  return record.focus;
}

SInt16 offsetat(const dialogitem& i, Point local) {
  const std::vector<TextBoxLine> lines = TextBoxLines(i.item.text, SInt16(i.item.rect.right - i.item.rect.left));
  // At least 1, as it divides below.
  const SInt16 height = std::max<SInt16>(1, TextBoxLineHeight());
  // A point above the text counts as on the first line, one below it as on the last.
  const size_t line = std::min(lines.size() - 1, size_t(std::max(0, (local.v - i.item.rect.top) / height)));
  SInt32 at = lines[line].start;
  // Steps past each character that ends at or before the point, so a click inside a character puts
  // the caret before it. With characters 7 wide and a click at 16, 7 and 14 fit and 21 does not:
  // offset 2.
  while (at < lines[line].start + lines[line].length &&
         TextWidth(i.item.text.data(), SInt16(lines[line].start), SInt16(at - lines[line].start + 1)) <=
             local.h - i.item.rect.left)
    ++at;
  return SInt16(at);
}

bool clickitem(DialogRef dialog, dialogrecord& record, const EventRecord& event, Point local,
               DialogItemIndex* itemHit) {
  const EventModifiers modifiers = event.modifiers;
  for (DialogItemIndex n = 1; n <= DialogItemIndex(record.items.size()); ++n) {
    dialogitem& i = record.items[size_t(n - 1)];
    // The first item in list order that holds the point gets the click, and the search ends there;
    // an item under it hears nothing.
    if (hidden(i) || !PtInRect(local, &i.item.rect)) continue;
    if (ListHandle list = GetControlListBox(i.control)) {
      LClick(local, modifiers, list);
    } else if (i.control != nullptr) {
      // A dimmed or hidden control swallows the click, and no later item is tried.
      if (!IsControlVisible(i.control) || !IsControlActive(i.control)) return false;
      // Part 0 means the button was released off the control, so the press does not count.
      if (TrackControl(i.control, local, nullptr) == 0) return false;
    } else if (isedit(i)) {
      setfocus(dialog, record, n);
      if (i.text != nullptr) {
        texts->click(i.text, local, modifiers, event.when);
      } else {
        i.selstart = i.selend = offsetat(i, local);
        redrawitem(dialog, n);
      }
    }
    // A disabled item has still been tracked or given the focus by now; it is only not reported as
    // hit.
    if ((i.item.type & kItemDisableBit) != 0) return false;
    *itemHit = n;
    return true;
  }
  return false;
}

}  // namespace

DialogRef NewDialog(std::string_view itemlist, const Rect* bounds, ConstStr255Param title, Boolean visible,
                    SInt16 procID, Boolean goAway, SRefCon refCon) {
  std::vector<DialogItemTemplate> items;
  // The list is read before any window is opened, so a bad list leaves nothing to undo.
  if (bounds == nullptr || ReadItemList(itemlist, &items) != noErr) return nullptr;
  WindowDefSpec def{};
  def.defType = kWindowDefProcID;
  def.u.procID = procID;
  const WindowClass windowclass = procID == movableDBoxProc ? kMovableModalWindowClass
                                  : procID == dBoxProc     ? kModalWindowClass
                                                           : kDocumentWindowClass;
  WindowRef window = nullptr;
  const WindowAttributes attributes = goAway ? kWindowCloseBoxAttribute : kWindowNoAttributes;
  // A template may give no area: the dialog still opens, in a window one pixel across.
  const Rect frame{bounds->top, bounds->left, std::max<SInt16>(bounds->bottom, SInt16(bounds->top + 1)),
                   std::max<SInt16>(bounds->right, SInt16(bounds->left + 1))};
  if (CreateCustomWindow(&def, windowclass, attributes, &frame, &window) != noErr || window == nullptr) return nullptr;
  if (title != nullptr) SetWTitle(window, title);
  SetWRefCon(window, refCon);
  ControlRef root = nullptr;
  CreateRootControl(window, &root);
  auto record = std::make_unique<dialogrecord>();
  additems(window, record.get(), std::move(items));
  // Filed before the window shows, because until then recordof does not know it as a dialog and
  // its events would be passed over.
  records()[window] = std::move(record);
  if (visible) ShowWindow(window);
  return window;
}

DialogRef GetNewDialog(SInt16 id) {
  Handle dlog = GetResource(fourcc("DLOG"), id);
  DialogTemplate d;
  if (dlog == nullptr || ReadDialogTemplate(bytesof(dlog), &d) != noErr) return nullptr;
  Handle ditl = GetResource(fourcc("DITL"), d.itemsid);
  if (ditl == nullptr) return nullptr;
  Str255 title;
  SetPascal(title, d.title);
  return NewDialog(bytesof(ditl), &d.bounds, title, d.visible, d.procid, d.goaway, d.refcon);
}

void DisposeDialog(DialogRef dialog) {
  // Looks in the map directly, not through recordof, so that the record of a window already gone
  // can still be cleared.
  const auto found = records().find(dialog);
  if (found == records().end()) return;
  for (const dialogitem& i : found->second->items) {
    // List boxes and the engine's text records are disposed of here, one by one, while the record
    // still lists them; erasing it would only forget them.
    if (ListHandle list = GetControlListBox(i.control)) LDispose(list);
    if (i.text != nullptr) texts->dispose(i.text);
  }
  records().erase(found);
  if (IsValidWindowPtr(dialog)) DisposeWindow(dialog);
}

Boolean IsDialogWindow(WindowRef window) { return recordof(window) != nullptr; }

DialogItemIndex CountDITL(DialogRef dialog) {
  const dialogrecord* record = recordof(dialog);
  return record != nullptr ? DialogItemIndex(record->items.size()) : 0;
}

OSErr AppendDITL(DialogRef dialog, std::string_view itemlist) {
  dialogrecord* record = recordof(dialog);
  if (record == nullptr) return paramErr;
  std::vector<DialogItemTemplate> items;
  // Read in full before anything is added, so an error leaves the dialog as it was.
  if (const OSErr err = ReadItemList(itemlist, &items)) return err;
  additems(dialog, record, std::move(items));
  return noErr;
}

void GetDialogItem(DialogRef dialog, DialogItemIndex item, DialogItemType* type, Rect* box) {
  const dialogitem* i = itemof(dialog, item);
  // An unknown item reads as type 0 with an empty rectangle. A hidden item's rectangle comes back
  // in its shifted place.
  if (type != nullptr) *type = i != nullptr ? i->item.type : 0;
  if (box != nullptr) *box = i != nullptr ? i->item.rect : Rect{};
}

void SetDialogItemType(DialogRef dialog, DialogItemIndex item, DialogItemType type) {
  dialogitem* i = itemof(dialog, item);
  // Only the disable bit is taken from the new type. The kind stays, because the item's control or
  // text was made for it.
  if (i != nullptr) i->item.type = UInt8((i->item.type & ~kItemDisableBit) | (type & kItemDisableBit));
}

void SetDialogItemRect(DialogRef dialog, DialogItemIndex item, const Rect* box) {
  dialogitem* i = itemof(dialog, item);
  if (i == nullptr || box == nullptr) return;
  i->item.rect = *box;
  if (i->control != nullptr) SetResourceControlBounds(i->control, box);
  movetext(dialog, *i);
}

OSErr GetDialogItemAsControl(DialogRef dialog, DialogItemIndex item, ControlRef* control) {
  const dialogitem* i = itemof(dialog, item);
  *control = i != nullptr ? i->control : nullptr;
  return *control != nullptr ? OSErr(noErr) : OSErr(errControlIsNotEmbedder);
}

void GetDialogItemText(DialogRef dialog, DialogItemIndex item, Str255 text) {
  const dialogitem* i = itemof(dialog, item);
  // Emptied first, so an unknown item gives an empty text and not what the caller's buffer held.
  text[0] = 0;
  if (i == nullptr) return;
  if (i->control != nullptr)
    GetControlTitle(i->control, text);
  else if (i->text != nullptr)
    SetPascal(text, texts->gettext(i->text));
  else
    SetPascal(text, i->item.text);
}

void SetDialogItemText(DialogRef dialog, DialogItemIndex item, ConstStr255Param text) {
  dialogitem* i = itemof(dialog, item);
  if (i == nullptr || text == nullptr) return;
  if (i->control != nullptr) {
    SetControlTitle(i->control, text);
    return;
  }
  i->item.text.assign(PascalView(text));
  // The caret goes to the end, as offsets from the old text could lie beyond the new one.
  i->selstart = i->selend = SInt16(i->item.text.size());
  if (i->text != nullptr) {
    const inportof port(dialog);
    texts->settext(i->text, i->item.text);
  }
  redrawitem(dialog, item);
}

void HideDialogItem(DialogRef dialog, DialogItemIndex item) {
  dialogitem* i = itemof(dialog, item);
  // A second hide would shift the rectangle twice, and one show would then not bring it back.
  if (i == nullptr || hidden(*i)) return;
  // Invalidated before the shift, while the rectangle still covers the area to be redrawn.
  // ShowDialogItem shifts first for the same reason.
  InvalWindowRect(dialog, &i->item.rect);
  OffsetRect(&i->item.rect, kHiddenItemOffset, 0);
  if (i->control != nullptr) setcontrolshown(i->control, false);
  movetext(dialog, *i);
}

void ShowDialogItem(DialogRef dialog, DialogItemIndex item) {
  dialogitem* i = itemof(dialog, item);
  if (i == nullptr || !hidden(*i)) return;
  OffsetRect(&i->item.rect, -kHiddenItemOffset, 0);
  InvalWindowRect(dialog, &i->item.rect);
  if (i->control != nullptr) setcontrolshown(i->control, true);
  movetext(dialog, *i);
}

void SelectDialogItemText(DialogRef dialog, DialogItemIndex item, SInt16 start, SInt16 end) {
  dialogitem* i = itemof(dialog, item);
  if (i == nullptr || !isedit(*i)) return;
  {
    const inportof port(dialog);
    setfocus(dialog, *recordof(dialog), item);
    if (i->text != nullptr) {
      texts->setselection(i->text, start, end);
    } else {
      const SInt16 size = SInt16(i->item.text.size());
      // Both ends are held within the text, and the end is not before the start: 0 to 32767 on 12
      // characters selects all 12, and 5 to 2 becomes a caret at 5.
      i->selstart = std::clamp<SInt16>(start, 0, size);
      i->selend = std::clamp<SInt16>(end, i->selstart, size);
    }
  }
  redrawitem(dialog, item);
}

void GetDialogItemSelection(DialogRef dialog, DialogItemIndex item, SInt16* start, SInt16* end) {
  const dialogitem* i = itemof(dialog, item);
  if (i != nullptr && i->text != nullptr) {
    SInt32 from = 0, to = 0;
    // The engine counts in 32 bits and the caller in 16, so larger offsets are cut to 32767.
    texts->getselection(i->text, &from, &to);
    *start = SInt16(std::min<SInt32>(from, 32767));
    *end = SInt16(std::min<SInt32>(to, 32767));
    return;
  }
  *start = i != nullptr ? std::min(i->selstart, i->selend) : 0;
  *end = i != nullptr ? std::max(i->selstart, i->selend) : 0;
}

DialogItemIndex GetDialogKeyboardFocusItem(DialogRef dialog) {
  const dialogrecord* record = recordof(dialog);
  return record != nullptr ? record->focus : 0;
}

OSErr SetDialogDefaultItem(DialogRef dialog, DialogItemIndex item) {
  dialogrecord* record = recordof(dialog);
  if (record == nullptr) return paramErr;
  record->defaultitem = item;
  // The number is kept whatever it is, but only an item with a control can be marked as the
  // default button.
  if (dialogitem* i = itemof(dialog, item); i != nullptr && i->control != nullptr) {
    const Boolean yes = true;
    SetControlData(i->control, 0, kControlPushButtonDefaultTag, sizeof yes, &yes);
  }
  return noErr;
}

OSErr SetDialogCancelItem(DialogRef dialog, DialogItemIndex item) {
  dialogrecord* record = recordof(dialog);
  if (record == nullptr) return paramErr;
  // Only kept here: neither DialogSelect nor ModalDialog acts on it or on the default item, so a
  // filter that wants Return or Escape to choose them has to ask for the numbers.
  record->cancelitem = item;
  return noErr;
}

DialogItemIndex GetDialogDefaultItem(DialogRef dialog) {
  const dialogrecord* record = recordof(dialog);
  return record != nullptr ? record->defaultitem : 0;
}

DialogItemIndex GetDialogCancelItem(DialogRef dialog) {
  const dialogrecord* record = recordof(dialog);
  return record != nullptr ? record->cancelitem : 0;
}

void SetDialogItemDrawer(DialogItemDrawer drawer) { itemdrawer = drawer; }
// The pointer is kept, not the table. Texts already made are still drawn, edited and disposed of
// through it, so it must stay set and alive until their dialogs are gone.
void SetDialogTextServices(const dialogtextroutes* services) { texts = services; }

void DrawDialog(DialogRef dialog) {
  const dialogrecord* record = recordof(dialog);
  if (record == nullptr) return;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(dialog));
  for (DialogItemIndex n = 1; n <= DialogItemIndex(record->items.size()); ++n) drawitem(dialog, *record, n);
  SetPort(saved);
}

Boolean IsDialogEvent(const EventRecord* event) {
  if (event == nullptr) return false;
  switch (event->what) {
    case updateEvt:
    // For update and activate events the message carries the window.
    case activateEvt: return IsDialogWindow(reinterpret_cast<WindowRef>(event->message));
    case mouseDown: {
      WindowRef window = nullptr;
      return FindWindow(event->where, &window) == inContent && IsDialogWindow(window);
    }
    case keyDown:
    // A key event names no window; it belongs to the front one.
    case autoKey: return IsDialogWindow(FrontWindow());
    default: return false;
  }
}

Boolean DialogSelect(const EventRecord* event, DialogRef* dialog, DialogItemIndex* itemHit) {
  // Between events the caret blinks, and what an input method composed meanwhile reaches the screen.
  if (event != nullptr && event->what == nullEvent) {
    if (DialogTextRef text = focusedtext(FrontWindow())) {
      const inportof port(FrontWindow());
      texts->idle(text);
      QDFlushPortBuffer(GetWindowPort(FrontWindow()), nullptr);
    }
    return false;
  }
  if (event == nullptr || !IsDialogEvent(event)) return false;
  WindowRef window = nullptr;
  if (event->what == updateEvt || event->what == activateEvt)
    window = reinterpret_cast<WindowRef>(event->message);
  else if (event->what == mouseDown)
    FindWindow(event->where, &window);
  else
    window = FrontWindow();
  dialogrecord* record = recordof(window);
  if (record == nullptr) return false;
  *dialog = window;
  if (event->what == updateEvt) {
    // BeginUpdate limits drawing to the area that needs it and clears that area; without the pair
    // the same update event would keep coming.
    BeginUpdate(window);
    DrawDialog(window);
    EndUpdate(window);
    return false;
  }
  if (event->what == activateEvt) return false;
  GrafPtr saved = nullptr;
  GetPort(&saved);
  SetPort(GetWindowPort(window));
  Boolean hit = false;
  if (event->what == mouseDown) {
    Point local = event->where;
    // Converts by the current port, so the dialog's port has to be set before this.
    GlobalToLocal(&local);
    hit = clickitem(window, *record, *event, local, itemHit);
  } else if (record->focus != 0) {
    const char c = char(event->message & charCodeMask);
    if (c == kTab) {
      const DialogItemIndex next = nextedit(*record);
      // Restored here because this branch leaves early; SelectDialogItemText sets the dialog's
      // port for itself.
      SetPort(saved);
      SelectDialogItemText(window, next, 0, 32767);
      return false;
    }
    if (editkey(*record, c, event->modifiers)) {
      redrawitem(window, record->focus);
      const dialogitem& focused = record->items[size_t(record->focus - 1)];
      // Each key typed into an enabled edit text is reported as a hit, so ModalDialog returns
      // after it and its caller must call again; a disabled one takes the keys silently.
      if ((focused.item.type & kItemDisableBit) == 0) {
        *itemHit = record->focus;
        hit = true;
      }
    }
  }
  SetPort(saved);
  return hit;
}

void ModalDialog(ModalFilterProcPtr filter, DialogItemIndex* itemHit) {
  *itemHit = 0;
  // The dialog in front at the start is the one waited for, even if another window comes forward
  // meanwhile.
  DialogRef dialog = FrontWindow();
  if (!IsDialogWindow(dialog)) return;
  for (int wait = 0;; ++wait) {
    if (testdriver != nullptr) testdriver(dialog, wait);
    EventRecord event{};
    // The short wait lets null events through when nothing happens, and those keep the caret
    // blinking in DialogSelect.
    WaitNextEvent(everyEvent, &event, 2, nullptr);
    // The filter sees each event first; when it answers true the wait ends with the item it has
    // set.
    if (filter != nullptr && filter(dialog, &event, itemHit)) return;
    DialogRef hitdialog = nullptr;
    if (DialogSelect(&event, &hitdialog, itemHit) && hitdialog == dialog) return;
    // The filter or an item's action may have disposed of the dialog; without this check the loop
    // would wait for a window that can no longer be hit.
    if (!IsValidWindowPtr(dialog)) return;
  }
}

void DialogCut(DialogRef dialog) {
  if (DialogTextRef text = focusedtext(dialog)) {
    const inportof port(dialog);
    texts->cut(text);
    return;
  }
  // Copied before the deletion, which takes the selection away.
  DialogCopy(dialog);
  dialogrecord* record = recordof(dialog);
  if (record == nullptr || record->focus == 0) return;
  replaceselection(record->items[size_t(record->focus - 1)], "");
  redrawitem(dialog, record->focus);
}

void DialogCopy(DialogRef dialog) {
  if (DialogTextRef text = focusedtext(dialog)) {
    texts->copy(text);
    return;
  }
  const dialogrecord* record = recordof(dialog);
  if (record == nullptr || record->focus == 0) return;
  const dialogitem& i = record->items[size_t(record->focus - 1)];
  const SInt16 from = std::min(i.selstart, i.selend);
  // Copying with only a caret leaves the scrap empty.
  scrap() = i.item.text.substr(size_t(from), size_t(std::max(i.selstart, i.selend) - from));
}

void DialogPaste(DialogRef dialog) {
  if (DialogTextRef text = focusedtext(dialog)) {
    const inportof port(dialog);
    texts->paste(text);
    return;
  }
  dialogrecord* record = recordof(dialog);
  if (record == nullptr || record->focus == 0) return;
  // A scrap that would make the text too long is refused by replaceselection and nothing is
  // pasted.
  replaceselection(record->items[size_t(record->focus - 1)], scrap());
  redrawitem(dialog, record->focus);
}

Boolean DialogTextUsesEngineClipboard(DialogRef dialog) { return focusedtext(dialog) != nullptr; }

// A view of the scrap itself: copy it if it must outlast the next cut, copy or SetTextScrap.
std::string_view TextScrap() { return scrap(); }
void SetTextScrap(std::string_view text) { scrap().assign(text); }

SInt16 Alert(SInt16 alertID, ModalFilterProcPtr filter) {
  Handle alrt = GetResource(fourcc("ALRT"), alertID);
  AlertTemplate a;
  if (alrt == nullptr || ReadAlertTemplate(bytesof(alrt), &a) != noErr) return -1;
  Handle ditl = GetResource(fourcc("DITL"), a.itemsid);
  if (ditl == nullptr) return -1;
  // Opened hidden, so that the default button is marked before anything is seen.
  DialogRef dialog = NewDialog(bytesof(ditl), &a.bounds, nullptr, false, movableDBoxProc, false, 0);
  if (dialog == nullptr) return -1;
  SetDialogDefaultItem(dialog, 1);
  // Item 2 becomes the cancel item only when it is a control; a text or picture in that place does
  // not.
  if (CountDITL(dialog) >= 2) {
    ControlRef second = nullptr;
    if (GetDialogItemAsControl(dialog, 2, &second) == noErr) SetDialogCancelItem(dialog, 2);
  }
  ShowWindow(dialog);
  // ModalDialog waits for the front window, so the alert must be in front before it is called.
  SelectWindow(dialog);
  DrawDialog(dialog);
  DialogItemIndex item = 0;
  ModalDialog(filter, &item);
  DisposeDialog(dialog);
  // 0 when the wait ended without an item, as when the alert's window went away; -1 is kept for an
  // alert that could not be opened.
  return item;
}

void SetDialogDriverForTesting(DialogDriver driver) { testdriver = driver; }
DialogDriver DialogDriverForTesting() { return testdriver; }
