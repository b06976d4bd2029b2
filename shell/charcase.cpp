// Key dispatch, rule by rule: the first rule that applies decides.
#include "shell/charcase.h"

#include <cstdio>
#include <cstring>

#include "commands/editcommands.h"
#include "fields/fieldediting.h"
#include "fields/fieldscroll.h"
#include "platform/core/pstring.h"
#include "platform/gui/cursors.h"
#include "platform/gui/windows.h"
#include "script/messagesend.h"
#include "shell/globals.h"
#include "shell/messagebox.h"
#include "shell/textkeys.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "textengine/editing/txupdate.h"
#include "textengine/txrecord.h"
#include "tools/graphkey.h"
#include "tools/paintkeys.h"
#include "values/keymessages.h"

namespace {

// Turns one key into an action by trying rules in a fixed order: paint text, the control key, a
// selected graphic, then tab, enter, arrows and function keys, then return, the open field, and
// last the message box or the card. A helper answers kGoOn to pass the key on; another value ends
// the dispatch and becomes the result of charcase. The rules read shared state in mainglobals,
// chiefly the open field, the tool and the message box.
constexpr SInt16 kKeyStep = 4;
// The result of a rule that does not decide: the key goes on to the next rule.
constexpr short kGoOn = -32768;

bool fieldopen() { return mainglobals.openfield >= 0; }
WindowRef currentwindow() { return mainglobals.current.window; }

short tocard(const char* text) {
  Str255 message;
  CopyCStringToPascal(text, message);
  return cardsend(message, kLockOrdinary, currentwindow());
}
short tofield(const char* text) {
  Str255 message;
  CopyCStringToPascal(text, message);
  return spotsend(kLockOrdinary, mainglobals.openfieldspots, mainglobals.openfield, message,
                  static_cast<WindowRef>(mainglobals.openfieldwindow));
}
// To the open field when there is one, else to the card.
short tofieldorcard(const char* fieldmessage, const char* cardmessage) {
  return fieldopen() ? tofield(fieldmessage) : tocard(cardmessage);
}

const spot* openfieldspot() {
  // Only the upper bound is tested here: callers check fieldopen() first, which rules out a
  // negative index.
  if (mainglobals.openfield >= countof<spot>(mainglobals.openfieldspots)) return nullptr;
  return recordsof<spot>(mainglobals.openfieldspots) + mainglobals.openfield;
}

bool wholetextselected(TXHandle rec) {
  if (rec == nullptr) return false;
  SInt32 start = 0, end = 0;
  TXGetSelection(&start, &end, rec);
  // An empty text has end 0 and so does not count as wholly selected.
  return start == 0 && end != 0 && end == TXGetTextLength(rec);
}

short tabkey() {
  if (!fieldopen()) return tocard("tabKey");
  const spot* field = openfieldspot();
  const bool allowtabs = field != nullptr && (field->flags & spotflagtabs) != 0;
  if (!allowtabs || wholetextselected(mainglobals.openfieldrec)) return tofield("tabKey");
  // The key then passes the return test in charcase and reaches fieldkey, which handles the tab
  // like other characters.
  return kGoOn;
}

bool messageboxvisible() {
  return mainglobals.msgwindow != nullptr && IsWindowVisible(static_cast<WindowRef>(mainglobals.msgwindow));
}

short arrowkey(UInt8 ch) {
  // With textarrows set, arrows go on to the field or message box; holding Option turns them back
  // into card messages.
  if (mainglobals.textarrows && (mainglobals.theevent.modifiers & optionKey) == 0) return kGoOn;
  if (ch == keyup) return tocard("arrowKey up");
  if (ch == keydown) return tocard("arrowKey down");
  // Concerns left and right only, since up and down have already gone to the card.
  const bool boxtakesit = (messageboxvisible() || mainglobals.blindtyping) && !mainglobals.msginactive;
  if (boxtakesit) return kGoOn;
  return tocard(ch == keyleft ? "arrowKey left" : "arrowKey right");
}

bool ignored(UInt8 ch) {
  Handle keys = mainglobals.ignoredkeys;
  // The handle holds bare bytes without a terminator, so its size bounds the search.
  return keys != nullptr && std::memchr(*keys, ch, size_t(GetHandleSize(keys))) != nullptr;
}

bool isarrow(UInt8 ch) { return ch >= keyleft && ch <= keydown; }

// Typing into the open field; kGoOn when the field was closed for a locked text.
short fieldkey(UInt8 ch) {
  if (mainglobals.openfieldlocked && mainglobals.current.tool == toolbrowse) {
    // A nonzero result from closing the field ends the dispatch; on 0 the same key is handled as
    // if no field had been open.
    const short result = putdownfield();
    return result != 0 ? result : kGoOn;
  }
  if (mainglobals.allowkeyinfield) {
    char text[kKeyTextSize];
    return keyinfieldstr(text, ch) ? tofield(text) : 0;
  }
  const spot* field = openfieldspot();
  if (mainglobals.textarrows && field != nullptr && field->type == styletextfield2 && handlenavkeys(ch)) return 0;
  if (ignored(ch)) return 0;
  ObscureCursor();
  wekey(ch, mainglobals.openfieldrec);
  // Arrows move the selection without altering text, so they must not mark the field as changed.
  if (!isarrow(ch)) mainglobals.openfieldchanged = 1;
  TXUpdate(nullptr, mainglobals.openfieldrec);
  return 0;
}

short nofieldkey(UInt8 ch) {
  if (messageboxvisible() || mainglobals.blindtyping) {
    runmain(kKeyStep, ch, mainglobals.msgwindow);
    return 0;
  }
  // Reached only when the message box has not taken the key, so backspace edits the box before it
  // clears a selection.
  if (ch == keybackspace && mainglobals.current.tool != toolbrowse) {
    comclear(nullptr, nullptr, nullptr, nullptr);
    return 0;
  }
  char text[kKeyTextSize];
  return keystrokestr(text, ch) ? tocard(text) : 0;
}

}  // namespace

short charcase(SInt16 key) {
  UInt8 ch = UInt8(key & 0xFF);
  // For key 0x7A10, ch is 0x10 (keyfunction) and keycode is 0x7A.
  const UInt8 keycode = UInt8((UInt16(key) >> 8) & 0xFF);
  if (mainglobals.paintindex != -1 && mainglobals.painttexton) {
    bmapkey(ch);
    return 0;
  }
  if (mainglobals.theevent.modifiers & controlKey) {
    char text[kKeyTextSize];
    std::snprintf(text, sizeof text, "controlKey %d", ch);
    return tocard(text);
  }
  if (mainglobals.selectedgraphic != -1) {
    graphkey(ch);
    return 0;
  }
  short result = kGoOn;
  if (ch == keytab) result = tabkey();
  else if (ch == keyenter) result = tofieldorcard("enterInField", "enterKey");
  else if (isarrow(ch)) result = arrowkey(ch);
  else if (ch == keyfunction) {
    const short n = functionkeynumber(keycode);
    if (n != 0) {
      char text[kKeyTextSize];
      std::snprintf(text, sizeof text, "functionKey %d", n);
      return tocard(text);
    }
    ch = keycode;  // not a function key: the key code stands for the character
  }
  // The tab, enter and arrow tests are behind us, so a key code put into ch above meets only the
  // return, field and no-field rules.
  if (result != kGoOn) return result;
  if (ch == keyreturn) return tofieldorcard("returnInField", "returnKey");
  if (fieldopen()) {
    result = fieldkey(ch);
    if (result != kGoOn) return result;
  }
  return nofieldkey(ch);
}
