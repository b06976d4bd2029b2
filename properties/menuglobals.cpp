// Global properties of the menu bar: the current menu set, the bar lock, the Font menu drawn in its
// fonts, and the dock menu.
#include <algorithm>
#include <array>
#include <string>

#include "commands/statementparts.h"
#include "platform/core/memory.h"
#include "properties/globalrows.h"
#include "properties/propertygroups.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "shell/menubarroutes.h"
#include "shell/menusets.h"
#include "store/reftexts.h"
#include "values/conversions.h"
#include "values/fredbuilders.h"

namespace {

constexpr SInt16 kFirstEditorSetWord = 11089, kLastEditorSetWord = 11095;  // editor1 .. editor6, editSelection
constexpr SInt16 kEditorSets = 10;  // 0-based index of the first editor set
constexpr short kErrNoMemory = 37;

void redrawbar() {
  if (menubarhooks.rebuild) menubarhooks.rebuild();
}

short getmenuset(fred* value) {
  const SInt16 s = mainglobals.menuset;
  if (s < kEditorSets) return longtonewfred(s + 1, value);
  const std::string text = "x" + std::to_string(s - (kEditorSets - 1));
  return charstonewfred(text.data(), long(text.size()), value);
}

// The editor's sets by their words, else a number of 1 to 10 for the project's own sets.
short setmenuset(const globalinput& in) {
  const SInt16 word = in.valueatoms[0].token;
  SInt16 chosen = 0;
  if (word >= kFirstEditorSetWord && word <= kLastEditorSetWord) {
    if (!statementends(in.valueatoms[1].token)) return kErrWordsLeft;
    chosen = SInt16(kEditorSets + word - kFirstEditorSetWord);
  } else {
    fred value{};
    long used = 0;
    if (const short err = expression(in.context, in.valueatoms, in.source, in.variables, &used, &value)) return err;
    SInt32 number = 0;
    short err = fredtonumber(&value, &number);
    disposfred(&value);
    if (err == 0 && !statementends(in.valueatoms[used].token)) err = kErrWordsLeft;
    if (err != 0) return err;
    chosen = SInt16(std::clamp<SInt32>(number, 1, 10) - 1);
  }
  mainglobals.menuset = chosen;
  if (!mainglobals.lockmenus) redrawbar();
  return 0;
}

// Lowering the lock shows at once what changed while it was up.
short setlockmenus(const globalinput& in) {
  SInt16 flag = 0;
  if (const short err = fredtoflag(in.value, &flag)) return err;
  const bool lowered = mainglobals.lockmenus && !flag;
  mainglobals.lockmenus = flag;
  if (lowered) redrawbar();
  return 0;
}

short setwysiwygfontmenu(const globalinput& in) {
  SInt16 flag = 0;
  if (const short err = fredtoflag(in.value, &flag)) return err;
  if (flag == mainglobals.wysiwygfontmenu) return 0;
  mainglobals.wysiwygfontmenu = flag;
  if (menubarhooks.wysiwygfontmenu) menubarhooks.wysiwygfontmenu(flag != 0);
  redrawbar();
  return 0;
}

// Without a dock menu there is nothing to name: "menu ID 0 of " would be no reference.
short getdockmenu(fred* value) {
  const menuline& dock = dockline();
  if (dock.file == nullptr) return charstonewfred("", 0, value);
  const std::string head = "menu ID " + std::to_string(dock.menuid) + " of ";
  Handle text = NewHandle(0);
  if (text == nullptr) return kErrNoMemory;
  PtrAndHand(head.data(), text, Size(head.size()));
  buildfilename(dock.file, stylelong, text);
  const short err = charstonewfred(*text, GetHandleSize(text), value);
  DisposeHandle(text);
  return err;
}

// Without the menu commands there is no dock menu to make.
short setdockmenurow(const globalinput& in) {
  if (!menubarhooks.setdockmenu) return kErrGroupUnavailable;
  return menubarhooks.setdockmenu(in.context, in.valueatoms, in.source, in.variables);
}

using G = globalrecord;

const auto rows = std::to_array<globalrow>({
    {4179, getmenuset, setmenuset, globalparse::own, 0},
    {4170, getflagfield<&G::lockmenus>, setlockmenus, globalparse::expression, kRestrictSet},
    {4315, getflagfield<&G::wysiwygfontmenu>, setwysiwygfontmenu, globalparse::expression, 0},
    {4089, getdockmenu, setdockmenurow, globalparse::own, 0},
});

}  // namespace

std::span<const globalrow> menuglobalrows() { return rows; }
