// Theme controls as toolkit widgets: creation by kind, and each widget showing its record.
#include "platform/core/macroman.h"
#include "platform/gui/controls/bevellayout.h"
#include "platform/gui/controls/controlrecord.h"
#include "platform/gui/controls/ownwidgets.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/windowrecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <algorithm>
#include <string>

namespace {

// Records keep titles in MacRoman; they are turned into Unicode here, at the moment a widget shows
// them.
QString text(const std::string& macRoman) { return QString::fromStdString(MacRomanToUTF8(macRoman)); }
// Button titles: an ampersand is shown, not taken as a mnemonic sign.
QString buttontext(const std::string& macRoman) { return text(macRoman).replace('&', "&&"); }
// The first byte of p is the length and the characters follow it, so the bytes 3, 'O', 'K', '!'
// give "OK!". A null p gives an empty string, which is why makers without a title can pass
// nullptr.
std::string pstring(ConstStr255Param p) { return p ? std::string(reinterpret_cast<const char*>(p + 1), p[0]) : std::string(); }

// A control counts as visible only when it and each record above it are. The walk is needed
// because widgets are made as children of the window's widget, not of the parent control's, so Qt
// does not hide them along with a parent record.
bool effectivelyvisible(ControlRef c) {
  for (; c; c = c->parent)
    if (!c->visible) return false;
  return true;
}

// The font of a font-style record: meta fonts from the desktop's fonts, families by number.
QFont fontof(const ControlFontStyleRec& f, const QFont& fallback) {
  QFont font = fallback;
  // The three flag groups are applied in turn to the fallback: font first, then size, then face. A
  // later step overrides what a meta font has set.
  if (f.flags & kControlUseFontMask) {
    switch (f.font) {
      case kControlFontBigSystemFont:
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont), font.setPixelSize(13);
        break;
      case kControlFontSmallSystemFont:
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont), font.setPixelSize(11);
        break;
      case kControlFontSmallBoldSystemFont:
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont), font.setPixelSize(11), font.setBold(true);
        break;
      case kControlFontViewSystemFont:
        font = QFontDatabase::systemFont(QFontDatabase::GeneralFont), font.setPixelSize(12);
        break;
      case kControlFontMiniSystemFont:
        font = QFontDatabase::systemFont(QFontDatabase::SmallestReadableFont), font.setPixelSize(9);
        break;
      default:
        // A negative number that is none of the meta fonts above keeps the fallback's family.
        if (f.font >= 0) font.setFamily(QString::fromStdString(InstalledFamilyFor(f.font)));
    }
  }
  // With the small system font and a size of 14, the 11 pixels set above become 14. A size of 0 or
  // less is ignored even when the flag is set.
  if ((f.flags & kControlUseSizeMask) && f.size > 0) font.setPixelSize(f.size);
  // The style replaces all three attributes, so a style of 0 takes the bold off the small bold
  // system font again.
  if (f.flags & kControlUseFaceMask) {
    font.setBold(f.style & bold);
    font.setItalic(f.style & italic);
    font.setUnderline(f.style & underline);
  }
  return font;
}

// The items of a menu record, as the popup shows them.
void fillitems(QComboBox* box, MenuRef menu) {
  // Cleared before the validity test, so that a menu that is gone leaves an empty box rather than
  // its old items.
  box->clear();
  if (!IsValidMenu(menu)) return;
  // Menu items count from 1 while the box's entries count from 0: item i becomes entry i - 1,
  // which showvalue relies on.
  for (UInt16 i = 1; i <= CountMenuItems(menu); ++i) {
    Str255 item;
    GetMenuItemText(menu, i, item);
    box->addItem(text(pstring(item)));
  }
}

// Copies the record's state into the widget, never the other way. The casts are unchecked: they
// hold because each maker below pairs a WidgetKind with one widget class, so a changed pair needs
// its case here changed too. SyncThemeWidget calls this with the widget's signals blocked and the
// value already clamped.
void showvalue(ControlRef c) {
  QWidget* w = c->widget;
  const bool pressed = c->hilite == kControlButtonPart;
  switch (c->kind) {
    case WidgetKind::push:
      static_cast<QPushButton*>(w)->setDown(pressed);
      static_cast<QPushButton*>(w)->setDefault(c->isdefault);
      break;
    case WidgetKind::checkbox:
      // 0 is off, 2 is mixed, and what is left of the range, 1, is on.
      static_cast<QCheckBox*>(w)->setCheckState(c->value == 0 ? Qt::Unchecked
                                                 : c->value == 2 ? Qt::PartiallyChecked
                                                                 : Qt::Checked);
      break;
    case WidgetKind::radio:
      // Only 1 turns the button on; the 2 that its range also allows shows as off.
      static_cast<QRadioButton*>(w)->setChecked(c->value == 1);
      break;
    case WidgetKind::bevel:
    case WidgetKind::round: {
      auto* b = static_cast<QToolButton*>(w);
      // Checkable has to be set before the check itself, because Qt ignores setChecked on a button
      // that is not checkable. A plain bevel button has the range 0 to 0 and so never shows as
      // checked.
      b->setCheckable(c->maximum > c->minimum);
      b->setChecked(c->value != 0);
      b->setDown(pressed);
      if (c->kind == WidgetKind::bevel) {
        Qt::Alignment alignment;
        const QRect box = titlebox(c, &alignment);
        static_cast<BevelButton*>(b)->setTitleBox(box, alignment);
      }
      break;
    }
    case WidgetKind::popup: {
      auto* box = static_cast<QComboBox*>(w);
      // The items are read again when the counts differ, for example after a fourth item joins a
      // menu of three. A menu that is not valid counts as 0 items, which empties the box.
      if (box->count() != (IsValidMenu(c->menu) ? CountMenuItems(c->menu) : 0)) fillitems(box, c->menu);
      // The value is the 1-based item number: value 3 selects entry 2.
      box->setCurrentIndex(c->value - 1);
      break;
    }
    case WidgetKind::popupgroupbox:
      // The combo box is a child of the group box, put there by CreatePopupGroupBoxControl; it is
      // found by type because the record points only to the group box.
      if (auto* box = w->findChild<QComboBox*>()) {
        if (box->count() != (IsValidMenu(c->menu) ? CountMenuItems(c->menu) : 0)) fillitems(box, c->menu);
        box->setCurrentIndex(c->value - 1);
        // No layout manages the inner box, so it has to be resized by hand to suit its items.
        box->adjustSize();
      }
      break;
    case WidgetKind::slider: {
      auto* s = static_cast<QSlider*>(w);
      // The direction comes from the shape, not from the record's orientation, which holds the
      // side of the ticks. Bounds 16 wide and 100 high give a vertical slider; a square gives a
      // horizontal one.
      s->setOrientation(c->bounds.bottom - c->bounds.top > c->bounds.right - c->bounds.left ? Qt::Vertical
                                                                                            : Qt::Horizontal);
      // The range goes before the value, since Qt limits setValue to the range in force at that
      // moment.
      s->setRange(c->minimum, c->maximum);
      s->setValue(c->value);
      break;
    }
    case WidgetKind::scrollbar: {
      auto* s = static_cast<QScrollBar*>(w);
      s->setOrientation(c->bounds.bottom - c->bounds.top > c->bounds.right - c->bounds.left ? Qt::Vertical
                                                                                            : Qt::Horizontal);
      s->setRange(c->minimum, c->maximum);
      s->setValue(c->value);
      // A page is as long as the visible part, but at least 1, so a view size of 0 still gives a
      // usable step.
      s->setPageStep(std::max(c->viewSize, SInt32(1)));
      break;
    }
    case WidgetKind::progress: {
      auto* p = static_cast<QProgressBar*>(w);
      // For progress bars the orientation field is the indeterminate flag. Qt shows a bar whose
      // range is 0 to 0 as busy, so the real range is set only in the other case.
      if (c->orientation) p->setRange(0, 0);  // busy
      else p->setRange(c->minimum, c->maximum), p->setValue(c->value);
      break;
    }
    case WidgetKind::relevance:
      static_cast<RelevanceBar*>(w)->setShare(c->value, c->minimum, c->maximum);
      break;
    case WidgetKind::littlearrows:
      static_cast<LittleArrows*>(w)->setPressed(c->hilite);
      break;
    case WidgetKind::disclosure:
      static_cast<QToolButton*>(w)->setArrowType(c->value ? Qt::UpArrow : Qt::DownArrow);
      break;
    case WidgetKind::triangle:
      // An open triangle points down whatever its orientation. The orientation matters only when
      // it is closed: 1 points right, other values left.
      static_cast<QToolButton*>(w)->setArrowType(c->value ? Qt::DownArrow
                                                 : c->orientation == 1 ? Qt::RightArrow
                                                                       : Qt::LeftArrow);
      break;
    case WidgetKind::checkgroupbox:
      static_cast<QGroupBox*>(w)->setChecked(c->value != 0);
      break;
    case WidgetKind::popuparrow:
      static_cast<PopupArrow*>(w)->setOrientation(c->orientation);
      break;
    case WidgetKind::separator:
      // Only the shape changes; the sunken shadow given at creation stays. Taller than wide is a
      // vertical line, otherwise a horizontal one.
      static_cast<QFrame*>(w)->setFrameShape(c->bounds.bottom - c->bounds.top > c->bounds.right - c->bounds.left
                                                 ? QFrame::VLine
                                                 : QFrame::HLine);
      break;
    case WidgetKind::tabs:
    case WidgetKind::segmented:
    case WidgetKind::databrowser:
      ShowTabbedValue(c);
      break;
    default:
      break;
  }
}

// The cast picks the widgets that can carry a title: buttons first, then group boxes. Other
// widgets are left alone, though their record keeps its title.
void showtitle(ControlRef c) {
  QWidget* w = c->widget;
  if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    // These kinds show no text, so a title in their record is not passed on.
    if (c->kind != WidgetKind::disclosure && c->kind != WidgetKind::round && c->kind != WidgetKind::popuparrow)
      b->setText(buttontext(c->title));
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    // A popup group box shows its combo box where the title would be, so its own title stays
    // empty. Group box titles treat ampersands as mnemonics too, hence buttontext.
    g->setTitle(c->kind == WidgetKind::popupgroupbox ? QString() : buttontext(c->title));
  }
}

// The three arguments that each creation call hands on unchanged, grouped so that a call can write
// them as {window, bounds, out}.
struct maker {
  WindowRef window;
  const Rect* bounds;
  ControlRef* out;
};

// Makes the record and its widget (or none for a radio group), set up by the kind's maker.
template <class W, class Setup>
OSStatus make(const maker& m, WidgetKind kind, SInt32 value, SInt32 minimum, SInt32 maximum, ConstStr255Param title,
              Setup setup) {
  // The lambda captures by reference, as do many of the setups passed in. That holds because
  // MakeThemeControl calls it once, before returning, and does not store it.
  return MakeThemeControl(m.window, m.bounds, kind, value, minimum, maximum, title,
                          [&](ControlRef c, QWidget* parent) -> QWidget* {
                            // The branch must be chosen at compile time: `new W(parent)` would not
                            // compile for void.
                            if constexpr (std::is_same_v<W, void>) {
                              setup(c, nullptr);
                              return nullptr;
                            } else {
                              auto* w = new W(parent);
                              setup(c, w);
                              return w;
                            }
                          },
                          m.out);
}

// The setup for kinds that need none. Taking a plain QWidget pointer lets it serve each widget
// class, and the null passed for a radio group.
void none(ControlRef, QWidget*) {}

// A value the user (or a synthetic event) moves is the value the engine reads.
template <class W>
void followvalue(ControlRef c, W* w) {
  // The lambda holds the bare record pointer, so the connection must end before the record does;
  // ReleaseThemeControl sees to that with disconnect. Using w as the context also ends it when the
  // widget is destroyed.
  QObject::connect(w, &W::valueChanged, w, [c](int v) { c->value = v; });
}

// Hands the frame back so that callers can chain a further setting onto it.
QFrame* frame(ControlRef, QFrame* f, int shape) {
  f->setFrameStyle(shape);
  return f;
}

}  // namespace

// Makes the widget display only: mouse events fall through to the widget beneath it and it never
// takes the focus. findChildren goes through all levels, but reaches only children that exist now,
// so a setup must add its own, like the combo box of a popup group box, before this runs.
void EngineDriven(QWidget* w) {
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  w->setFocusPolicy(Qt::NoFocus);
  for (QWidget* child : w->findChildren<QWidget*>()) {
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
    child->setFocusPolicy(Qt::NoFocus);
  }
}

// The common path of all makers here: check the arguments, register a record, let the callback
// build the widget, then sync. The callback runs before c->widget is set and before the sync, so
// it may fill in record fields such as menu, content or orientation and the first sync will show
// them. A callback that returns null leaves a record without a widget.
OSStatus MakeThemeControl(WindowRef window, const Rect* bounds, WidgetKind kind, SInt32 value, SInt32 minimum,
                          SInt32 maximum, ConstStr255Param title,
                          const std::function<QWidget*(ControlRef, QWidget*)>& widget, ControlRef* out) {
  // Cleared first, so the caller sees null after any of the errors below.
  if (out) *out = nullptr;
  if (!out || !bounds) return paramErr;
  if (!IsValidWindowPtr(window)) return errInvalidWindowPtr;
  // A maximum below the minimum is raised to it, so 5 to 3 becomes 5 to 5. std::clamp below needs
  // bounds in order.
  auto record = std::make_unique<OpaqueControlRef>(
      OpaqueControlRef{window, nullptr, *bounds, value, minimum, std::max(minimum, maximum), 0});
  record->kind = kind;
  record->title = pstring(title);
  record->value = std::clamp(value, record->minimum, record->maximum);
  // Ownership of the record passes on here; from now on only the bare pointer is used.
  ControlRef c = RegisterControl(std::move(record));
  if (QWidget* w = widget(c, window->widget)) {
    // Hidden until SyncThemeWidget has placed it and decided whether it is visible.
    w->hide();
    c->widget = w;
    EngineDriven(w);
  }
  SyncThemeWidget(c);
  *out = c;
  return noErr;
}

// Brings the widget, and those of the controls below it, in line with the record. To be called
// after a change to a record's fields; it can be repeated without harm, since it sets state rather
// than adding to it.
void SyncThemeWidget(ControlRef c) {
  // Clamped again, because value and range may have changed since creation. The inner max keeps
  // the bounds in order even if the maximum now lies below the minimum.
  c->value = std::clamp(c->value, c->minimum, std::max(c->minimum, c->maximum));
  // A group has no widget; its value is the 1-based number of the member that is on. With three
  // members and value 2 they get 0, 1 and 0; with value 0 all go off.
  if (c->kind == WidgetKind::radiogroup) {
    for (size_t i = 0; i < c->children.size(); ++i) {
      c->children[i]->value = SInt32(i + 1) == c->value ? 1 : 0;
      SyncThemeWidget(c->children[i]);
    }
    return;
  }
  QWidget* w = c->widget;
  if (!w) return;
  // Without this, followvalue would write into the record halfway through. Take a slider at 80
  // whose record now says value 20, range 0 to 50: setRange would move the slider to 50, the
  // signal would store 50 in c->value, and the 20 would be lost.
  const QSignalBlocker quiet(w);
  const Rect& b = c->bounds;
  // Bounds turned inside out give an empty widget instead of a negative size.
  w->setGeometry(b.left, b.top, std::max(0, b.right - b.left), std::max(0, b.bottom - b.top));
  // The parent record is asked here because the widgets do not nest the way the records do, so Qt
  // would not pass the parent's disabled state on.
  w->setEnabled(c->active && (!c->parent || c->parent->active));
  w->setFont(fontof(c->font, w->parentWidget() ? w->parentWidget()->font() : QFont()));
  showtitle(c);
  showvalue(c);
  // Shown after everything else is set, so the widget does not appear with its old place or text.
  w->setVisible(effectivelyvisible(c));
  // Children depend on this record's active and visible state, so they follow after it.
  for (ControlRef child : c->children) SyncThemeWidget(child);
}

// Takes the control apart from the bottom up: children first, then its place in the parent, then
// the widget. The widget outlives this call, so disconnect must come first: followvalue's lambda
// still points to the record.
void ReleaseThemeControl(ControlRef c) {
  while (!c->children.empty()) DisposeControl(c->children.back());
  // Leaving the parent's list is also what lets the loop above end when a parent disposes of its
  // children.
  if (c->parent) std::erase(c->parent->children, c);
  if (QWidget* w = c->widget) {
    // It may be the widget whose signal is being handled: it goes once that is over, or with its
    // window when that goes first.
    w->disconnect();
    // Deletion waits for the event loop, so the widget is hidden at once to leave the screen now.
    w->hide();
    w->deleteLater();
  }
  // With the pointer cleared, a later SyncThemeWidget on this record finds no widget and returns.
  c->widget = nullptr;
  c->bar = nullptr;
}

ControlRef NewControl(WindowRef window, const Rect* bounds, ConstStr255Param title, Boolean visible, SInt16 value,
                      SInt16 minimum, SInt16 maximum, SInt16, SRefCon refCon) {
  ControlRef c = nullptr;
  // The status is dropped because a failure leaves c null, which the next line tests.
  make<QPushButton>({window, bounds, &c}, WidgetKind::push, value, minimum, maximum, title, none);
  if (!c) return nullptr;
  c->reference = refCon;
  c->visible = visible;
  // Creation has already synced once, before visible was stored, so a second sync is needed to
  // apply it.
  SyncThemeWidget(c);
  return c;
}

OSStatus CreatePushButtonControl(WindowRef window, const Rect* bounds, ConstStr255Param title, ControlRef* out) {
  return make<QPushButton>({window, bounds, out}, WidgetKind::push, 0, 0, 1, title, none);
}

OSStatus CreatePushButtonWithIconControl(WindowRef window, const Rect* bounds, ConstStr255Param title,
                                         const ControlButtonContentInfo* content, UInt16 alignment, ControlRef* out) {
  // Missing content leaves the record's default in place. The alignment is kept in the orientation
  // field, and an icon on the right is had by reversing the layout direction, which swaps icon and
  // text.
  return make<QPushButton>({window, bounds, out}, WidgetKind::push, 0, 0, 1, title, [&](ControlRef c, QPushButton* b) {
    if (content) c->content = *content;
    c->orientation = alignment;
    b->setLayoutDirection(alignment == kControlPushButtonIconOnRight ? Qt::RightToLeft : Qt::LeftToRight);
  });
}

OSStatus CreateCheckBoxControl(WindowRef window, const Rect* bounds, ConstStr255Param title, SInt32 value,
                               Boolean autoToggle, ControlRef* out) {
  // The maximum is 2, not 1, so that the mixed value survives the clamping and can show as partly
  // checked.
  return make<QCheckBox>({window, bounds, out}, WidgetKind::checkbox, value, 0, 2, title, [&](ControlRef c, QCheckBox* b) {
    c->autotoggle = autoToggle;
    b->setTristate(true);
  });
}

OSStatus CreateRadioButtonControl(WindowRef window, const Rect* bounds, ConstStr255Param title, SInt32 value,
                                  Boolean autoToggle, ControlRef* out) {
  return make<QRadioButton>({window, bounds, out}, WidgetKind::radio, value, 0, 2, title,
                            [&](ControlRef c, QRadioButton* b) {
                              c->autotoggle = autoToggle;
                              // The window's radio buttons all share one parent widget, so Qt
                              // would treat them as a single group and refuse to switch the
                              // checked one off. SyncThemeWidget has to be able to set each one
                              // freely.
                              b->setAutoExclusive(false);  // the group record chooses
                            });
}

OSStatus CreateRadioGroupControl(WindowRef window, const Rect* bounds, ControlRef* out) {
  // The group starts with the range 0 to 0, so its value stays 0 until the maximum is raised.
  return make<void>({window, bounds, out}, WidgetKind::radiogroup, 0, 0, 0, nullptr, none);
}

OSStatus CreateBevelButtonControl(WindowRef window, const Rect* bounds, ConstStr255Param title, UInt16 thickness,
                                  UInt16 behavior, const ControlButtonContentInfo* content, SInt16 menuID, UInt16,
                                  UInt16, ControlRef* out) {
  // Only a button that toggles or sticks can hold the value 1. For others the range is 0 to 0,
  // which showvalue reads as not checkable.
  const SInt32 maximum = (behavior & (kControlBehaviorToggles | kControlBehaviorSticky)) ? 1 : 0;
  return make<BevelButton>({window, bounds, out}, WidgetKind::bevel, 0, 0, maximum, title,
                           [&](ControlRef c, BevelButton* b) {
                             if (content) c->content = *content;
                             c->orientation = thickness;
                             b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
                             b->setAutoRaise(false);
                             // Menu ID 0 means no menu, whatever the lookup gives.
                             if (MenuRef menu = GetMenuHandle(menuID); menuID != 0 && menu) {
                               c->menu = menu;
                               b->setPopupMode(QToolButton::InstantPopup);
                               // The Qt menu stays empty: it only makes the button show that it
                               // has a menu. The items come from c->menu, and EngineDriven keeps
                               // clicks from opening this one.
                               b->setMenu(new QMenu(b));
                             }
                           });
}

OSStatus CreatePopupButtonControl(WindowRef window, const Rect* bounds, ConstStr255Param title, SInt16 menuID,
                                  Boolean, SInt16, SInt16, Style, ControlRef* out) {
  MenuRef menu = GetMenuHandle(menuID);
  const SInt32 items = menu ? CountMenuItems(menu) : 0;
  // The value is an item number, so the range starts at 1. Without a menu, items is 0 and
  // MakeThemeControl raises the maximum to 1; the box then stays empty.
  return make<QComboBox>({window, bounds, out}, WidgetKind::popup, 1, 1, items, title, [&](ControlRef c, QComboBox* box) {
    c->menu = menu;
    fillitems(box, menu);
  });
}

OSStatus CreateRoundButtonControl(WindowRef window, const Rect* bounds, SInt16 size,
                                  const ControlButtonContentInfo* content, ControlRef* out) {
  return make<QToolButton>({window, bounds, out}, WidgetKind::round, 0, 0, 1, nullptr, [&](ControlRef c, QToolButton* b) {
    if (content) c->content = *content;
    // For round buttons the orientation field holds the size.
    c->orientation = UInt16(size);
    b->setAutoRaise(false);
  });
}

OSStatus CreateSliderControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum, SInt32 maximum,
                             UInt16 orientation, UInt16 numTickMarks, Boolean, ControlActionUPP, ControlRef* out) {
  return make<QSlider>({window, bounds, out}, WidgetKind::slider, value, minimum, maximum, nullptr,
                       [&](ControlRef c, QSlider* s) {
                         c->orientation = orientation;
                         if (numTickMarks > 1) {
                           // Qt gives above and left the same constant, and likewise below and
                           // right, so this also serves a vertical slider.
                           s->setTickPosition(orientation == 1 ? QSlider::TicksAbove : QSlider::TicksBelow);
                           // Five marks over 0 to 100 leave four gaps of 25. More marks than units
                           // would round down to 0, hence at least 1; the test above keeps the
                           // divisor from being 0.
                           s->setTickInterval(std::max(1, (maximum - minimum) / (numTickMarks - 1)));
                         }
                         followvalue(c, s);
                       });
}

OSStatus CreateDisclosureButtonControl(WindowRef window, const Rect* bounds, SInt32 value, Boolean autoToggle,
                                       ControlRef* out) {
  return make<QToolButton>({window, bounds, out}, WidgetKind::disclosure, value, 0, 1, nullptr,
                           [&](ControlRef c, QToolButton*) { c->autotoggle = autoToggle; });
}

OSStatus CreateProgressBarControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum, SInt32 maximum,
                                  Boolean indeterminate, ControlRef* out) {
  return make<QProgressBar>({window, bounds, out}, WidgetKind::progress, value, minimum, maximum, nullptr,
                            [&](ControlRef c, QProgressBar* p) {
                              c->orientation = indeterminate ? 1 : 0;
                              p->setTextVisible(false);
                            });
}

OSStatus CreateRelevanceBarControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum,
                                   SInt32 maximum, ControlRef* out) {
  return make<RelevanceBar>({window, bounds, out}, WidgetKind::relevance, value, minimum, maximum, nullptr, none);
}

OSStatus CreateLittleArrowsControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum,
                                   SInt32 maximum, SInt32, ControlRef* out) {
  return make<LittleArrows>({window, bounds, out}, WidgetKind::littlearrows, value, minimum, maximum, nullptr, none);
}

OSStatus CreateChasingArrowsControl(WindowRef window, const Rect* bounds, ControlRef* out) {
  return make<ChasingArrows>({window, bounds, out}, WidgetKind::chasingarrows, 0, 0, 0, nullptr, none);
}

OSStatus CreateDisclosureTriangleControl(WindowRef window, const Rect* bounds, UInt16 orientation,
                                         ConstStr255Param title, SInt32 value, Boolean drawTitle, Boolean autoToggle,
                                         ControlRef* out) {
  // Without drawTitle the title is not even stored, so the record's title is empty.
  return make<QToolButton>({window, bounds, out}, WidgetKind::triangle, value, 0, 1, drawTitle ? title : nullptr,
                           [&](ControlRef c, QToolButton* b) {
                             c->orientation = orientation;
                             c->autotoggle = autoToggle;
                             b->setAutoRaise(true);
                             b->setToolButtonStyle(drawTitle ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
                           });
}

OSStatus CreateGroupBoxControl(WindowRef window, const Rect* bounds, ConstStr255Param title, Boolean primary,
                               ControlRef* out) {
  // A secondary box is drawn flat, a primary one with its full frame.
  return make<QGroupBox>({window, bounds, out}, WidgetKind::groupbox, 0, 0, 1, title,
                         [&](ControlRef, QGroupBox* g) { g->setFlat(!primary); });
}

OSStatus CreateCheckGroupBoxControl(WindowRef window, const Rect* bounds, ConstStr255Param title, SInt32 value,
                                    Boolean primary, Boolean autoToggle, ControlRef* out) {
  // The range reaches 2, but showvalue shows 1 and 2 alike as checked.
  return make<QGroupBox>({window, bounds, out}, WidgetKind::checkgroupbox, value, 0, 2, title,
                         [&](ControlRef c, QGroupBox* g) {
                           c->autotoggle = autoToggle;
                           g->setFlat(!primary);
                           g->setCheckable(true);
                         });
}

OSStatus CreatePopupGroupBoxControl(WindowRef window, const Rect* bounds, ConstStr255Param title, Boolean primary,
                                    SInt16 menuID, Boolean, SInt16, SInt16, Style, ControlRef* out) {
  MenuRef menu = GetMenuHandle(menuID);
  const SInt32 items = menu ? CountMenuItems(menu) : 0;
  return make<QGroupBox>({window, bounds, out}, WidgetKind::popupgroupbox, 1, 1, items, title,
                         [&](ControlRef c, QGroupBox* g) {
                           c->menu = menu;
                           g->setFlat(!primary);
                           auto* box = new QComboBox(g);
                           // Placed on the box's top edge, where a title would otherwise stand.
                           box->move(8, 0);
                           fillitems(box, menu);
                         });
}

OSStatus CreatePopupArrowControl(WindowRef window, const Rect* bounds, UInt16 orientation, UInt16, ControlRef* out) {
  return make<PopupArrow>({window, bounds, out}, WidgetKind::popuparrow, 0, 0, 0, nullptr,
                          [&](ControlRef c, PopupArrow*) { c->orientation = orientation; });
}

OSStatus CreatePlacardControl(WindowRef window, const Rect* bounds, ControlRef* out) {
  return make<QFrame>({window, bounds, out}, WidgetKind::placard, 0, 0, 0, nullptr,
                      [](ControlRef c, QFrame* f) { frame(c, f, QFrame::Panel | QFrame::Raised)->setAutoFillBackground(true); });
}

OSStatus CreateWindowHeaderControl(WindowRef window, const Rect* bounds, Boolean isListHeader, ControlRef* out) {
  return make<QFrame>({window, bounds, out}, isListHeader ? WidgetKind::listheader : WidgetKind::windowheader, 0, 0,
                      0, nullptr, [&](ControlRef c, QFrame* f) {
                        frame(c, f, isListHeader ? (QFrame::StyledPanel | QFrame::Plain)
                                                 : (QFrame::StyledPanel | QFrame::Raised))
                            ->setAutoFillBackground(true);
                      });
}

OSStatus CreateSeparatorControl(WindowRef window, const Rect* bounds, ControlRef* out) {
  // The horizontal line is only a start; showvalue picks the shape from the bounds at the first
  // sync.
  return make<QFrame>({window, bounds, out}, WidgetKind::separator, 0, 0, 0, nullptr,
                      [](ControlRef c, QFrame* f) { frame(c, f, QFrame::HLine | QFrame::Sunken); });
}

OSStatus CreateImageWellControl(WindowRef window, const Rect* bounds, const ControlButtonContentInfo* content,
                                ControlRef* out) {
  return make<QLabel>({window, bounds, out}, WidgetKind::imagewell, 0, 0, 1, nullptr, [&](ControlRef c, QLabel* l) {
    if (content) c->content = *content;
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setAutoFillBackground(true);
    l->setBackgroundRole(QPalette::Base);
  });
}

OSStatus CreateThemeScrollBarControl(WindowRef window, const Rect* bounds, SInt32 value, SInt32 minimum,
                                     SInt32 maximum, SInt32 viewSize, ControlRef* out) {
  return make<QScrollBar>({window, bounds, out}, WidgetKind::scrollbar, value, minimum, maximum, nullptr,
                          [&](ControlRef c, QScrollBar* s) {
                            // Must be set in the setup, because the first sync turns it into the
                            // page step.
                            c->viewSize = viewSize;
                            followvalue(c, s);
                          });
}
