// Item strings of resource dialogs: built from an item's state and applied back to it.
#include "dialogs/itemstrings.h"

#include <cstdio>
#include <optional>

#include "dialogs/itemutilities.h"
#include "platform/core/pstring.h"
#include "platform/gui/controls/themecontrols.h"
#include "platform/gui/draw/quickdraw.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "values/textcompare.h"

namespace {

// Turns a dialog item's live state into a short text and applies an edited text back to it.
// getitemstring reads the item's place, control and text into four letters, a backslash and a
// payload. applyitemstring compares the incoming text with that same reading, splits it by
// position and acts on the item's actual kind, so the kind letter in the incoming text changes
// nothing. A user item has only its drawing choice handed back through a pointer, with its area
// invalidated so that the drawing follows at the next update.
constexpr size_t kLongestItemText = 249;
// The classic Dialog Manager hides an item by moving its rectangle 16384 to the right, so an item
// at 40 stands at 16424 while hidden. A left edge beyond 16000 therefore reads as hidden.
constexpr SInt16 kHiddenLeft = 16000;
constexpr ControlPartCode kInactive = 255;

bool iscontrolkind(UInt8 kind) {
  return kind == kButtonDialogItem || kind == kCheckBoxDialogItem || kind == kRadioButtonDialogItem ||
         kind == kResourceControlDialogItem;
}

char kindletter(UInt8 kind) {
  switch (kind) {
    case kUserDialogItem: return 'u';
    case kButtonDialogItem: return 'b';
    case kCheckBoxDialogItem: return 'x';
    case kRadioButtonDialogItem: return 'r';
    case kResourceControlDialogItem: return 'c';
    case kStaticTextDialogItem: return 's';
    case kEditTextDialogItem: return 'e';
    case kIconDialogItem: return 'i';
    case kPictureDialogItem: return 'p';
    default: return '-';
  }
}

char lower(char c) { return char(lowertable[UInt8(c)]); }

struct itemletters {
  char visibility, enabled, state;
  std::string_view text;  // after the backslash
};

// Needs at least four characters, which applyitemstring's length test secures. The state letter
// keeps its case because a button's command key is stored as written; the other kinds lower it
// themselves. "bvEQ\Save" gives v, e, Q and "Save". The returned text borrows from the argument
// and must not outlive it.
itemletters lettersof(std::string_view text) {
  return {lower(text[1]), lower(text[2]), text[3], text.size() > 5 ? text.substr(5) : std::string_view{}};
}

void visibility(DialogRef dialog, DialogItemIndex item, char letter) {
  if (letter == 'i') {
    HideDialogItem(dialog, item);
    return;
  }
  ShowDialogItem(dialog, item);
  // Showing the focused item is followed by selecting the same range again, so the range is read
  // back first instead of a new one being chosen.
  if (GetDialogKeyboardFocusItem(dialog) == item) {
    SInt16 start = 0, end = 0;
    GetDialogItemSelection(dialog, item, &start, &end);
    SelectDialogItemText(dialog, item, start, end);
  }
}

// Only a 'd' in a highlighted window sets the inactive part code; every other combination sets 0.
void controlhighlight(DialogRef dialog, ControlRef control, char enabled) {
  if (control == nullptr) return;
  HiliteControl(control, IsWindowHilited(dialog) && enabled == 'd' ? kInactive : 0);
}

// Reads the type first and changes only the disable bit, so the item's kind survives. Any letter
// other than 'e' disables.
void enabling(DialogRef dialog, DialogItemIndex item, char enabled) {
  DialogItemType type = 0;
  GetDialogItem(dialog, item, &type, nullptr);
  SetDialogItemType(dialog, item, DialogItemType(enabled == 'e' ? type & ~kItemDisableBit : type | kItemDisableBit));
}

// The drawing a user item's state letter chooses; none for a letter or style that changes nothing.
std::optional<useritemdrawing> userdrawing(char state, std::string_view text) {
  switch (state) {
    case 'z': return useritemdrawing::none;
    case 'e':
    case 'p':
    case 't': return useritemdrawing::scripted;
    case 'a': {
      long style = -1;
      // sscanf needs a terminating null, which a string_view does not promise, hence the copy.
      const std::string digits(text);
      if (std::sscanf(digits.c_str(), "%ld", &style) != 1 || style < 0 || style > 5) return std::nullopt;
      // Relies on the box styles following one another in the enumeration: style 3 is box + 3, the
      // modal box. Reordering the enumeration would change what scripts get.
      return useritemdrawing(SInt16(useritemdrawing::box) + SInt16(style));
    }
    default: return std::nullopt;
  }
}

// A user item's new drawing takes its area: the whole window for a reset, the rectangle grown
// by 2 for a scripted drawing, the rectangle erased for a box style.
void invalidateuseritem(DialogRef dialog, DialogItemIndex item, useritemdrawing drawing) {
  Rect box{};
  GetDialogItem(dialog, item, nullptr, &box);
  if (drawing == useritemdrawing::none) {
    Rect whole{};
    GetWindowPortBounds(dialog, &whole);
    InvalWindowRect(dialog, &whole);
  } else if (drawing == useritemdrawing::scripted) {
    InsetRect(&box, -2, -2);
    InvalWindowRect(dialog, &box);
  } else {
    // EraseRect paints at once into the current port, so the dialog's port must be set around it
    // and the caller's put back.
    GrafPtr saved = nullptr;
    GetPort(&saved);
    SetPort(GetWindowPort(dialog));
    EraseRect(&box);
    SetPort(saved);
    InvalWindowRect(dialog, &box);
  }
}

}  // namespace

std::string getitemstring(DialogRef dialog, DialogItemIndex item) {
  DialogItemType type = 0;
  Rect box{};
  GetDialogItem(dialog, item, &type, &box);
  const UInt8 kind = itemkind(UInt8(type));
  ControlRef control = gethand(dialog, item);
  // Positions that nothing below fills stay '-'.
  std::string s(4, '-');
  s[0] = kindletter(kind);
  s[1] = box.left > kHiddenLeft ? 'i' : 'v';
  // Controls report their highlight and other items the disable bit, matching the two ways
  // applyitemstring writes the letter back.
  if (iscontrolkind(kind) && control != nullptr)
    s[2] = GetControlHilite(control) == 0 ? 'e' : 'd';
  else
    s[2] = (type & kItemDisableBit) != 0 ? 'd' : 'e';
  if (control != nullptr && kind == kButtonDialogItem) {
    // The command key lives in the control's reference value; 0 means none and leaves the '-'.
    if (const char key = char(GetControlReference(control))) s[3] = key;
  } else if (control != nullptr && (kind == kCheckBoxDialogItem || kind == kRadioButtonDialogItem)) {
    s[3] = GetControl32BitValue(control) != 0 ? 's' : 'c';
  }
  s += '\\';
  Str255 text;
  switch (kind) {
    case kButtonDialogItem:
    case kCheckBoxDialogItem:
    case kRadioButtonDialogItem:
    case kStaticTextDialogItem:
    case kEditTextDialogItem:
      GetDialogItemText(dialog, item, text);
      // Four letters, the backslash and 249 characters make 254, which still fits a
      // length-prefixed string.
      s += PascalView(text).substr(0, kLongestItemText);
      break;
    case kResourceControlDialogItem:
      if (control != nullptr) {
        char numbers[40];
        // Three 32-bit numbers of up to 11 characters, two commas and the null need 36 bytes of
        // the 40.
        std::snprintf(numbers, sizeof numbers, "%d,%d,%d", int(GetControl32BitMinimum(control)),
                      int(GetControl32BitValue(control)), int(GetControl32BitMaximum(control)));
        s += numbers;
      }
      break;
    default: break;
  }
  return s;
}

bool applyitemstring(DialogRef dialog, DialogItemIndex item, std::string_view text, useritemdrawing* drawing) {
  // An edit text's own string never carries 's' as its state, so a variable still holding 's'
  // would differ here and select the text again each time. The true returned below lets the caller
  // refresh the variable and end that.
  if (text.size() <= 4 || text == getitemstring(dialog, item)) return false;
  const itemletters l = lettersof(text);
  DialogItemType type = 0;
  GetDialogItem(dialog, item, &type, nullptr);
  ControlRef control = gethand(dialog, item);
  Str255 title;
  SetPascal(title, l.text);
  switch (itemkind(UInt8(type))) {
    case kButtonDialogItem:
    case kCheckBoxDialogItem:
    case kRadioButtonDialogItem:
      SetDialogItemText(dialog, item, title);
      visibility(dialog, item, l.visibility);
      controlhighlight(dialog, control, l.enabled);
      if (control == nullptr) break;
      // A button takes the letter itself as its command key. For check boxes and radio buttons 'c'
      // switches off and every other letter switches on.
      if (itemkind(UInt8(type)) == kButtonDialogItem)
        SetControlReference(control, SRefCon(UInt8(l.state)));
      else
        SetControl32BitValue(control, lower(l.state) == 'c' ? 0 : 1);
      break;
    case kResourceControlDialogItem: {
      long minimum = 0, value = 0, maximum = 0;
      const std::string numbers(l.text);
      // The count of numbers read decides how much is applied: "0,50" sets the minimum and the
      // value and leaves the maximum as it was.
      const int read = std::sscanf(numbers.c_str(), "%ld,%ld,%ld", &minimum, &value, &maximum);
      if (control != nullptr) {
        if (read >= 1) SetControl32BitMinimum(control, SInt16(minimum));
        if (read >= 2) SetControl32BitValue(control, SInt16(value));
        if (read >= 3) SetControl32BitMaximum(control, SInt16(maximum));
      }
      visibility(dialog, item, l.visibility);
      controlhighlight(dialog, control, l.enabled);
      break;
    }
    case kStaticTextDialogItem:
    case kEditTextDialogItem: {
      SetDialogItemText(dialog, item, title);
      const bool selectall = itemkind(UInt8(type)) == kEditTextDialogItem && lower(l.state) == 's';
      // 32767 lies beyond the longest item text, so the range covers all of it.
      if (selectall) SelectDialogItemText(dialog, item, 0, 32767);
      visibility(dialog, item, l.visibility);
      enabling(dialog, item, l.enabled);
      return selectall;
    }
    case kIconDialogItem:
    case kPictureDialogItem:
      visibility(dialog, item, l.visibility);
      enabling(dialog, item, l.enabled);
      break;
    case kUserDialogItem: {
      // A letter or style that chooses nothing leaves *drawing and the window's area as they are;
      // the enabled letter is still applied.
      if (const std::optional<useritemdrawing> chosen = userdrawing(lower(l.state), l.text)) {
        *drawing = *chosen;
        invalidateuseritem(dialog, item, *drawing);
      }
      enabling(dialog, item, l.enabled);
      break;
    }
    default:
      visibility(dialog, item, l.visibility);
      controlhighlight(dialog, control, l.enabled);
      break;
  }
  return false;
}
