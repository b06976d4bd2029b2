// Fuzz entry of resource dialogs: a word gives the length of a 'DLOG' 128, a word that of the
// 'DITL' it names (or 128 when the template is damaged), a word that of a 'CNTL' 128 for its
// control items, a word that of the 'ldes' 128 of a list box, the rest is a text put into every
// item variable; a 'MENU' 128 of two items is there for pop-ups. The dialog is preloaded from a resource file in memory and, when that works, viewed
// offscreen with that text applied to every item kind, then disposed; every item string read back
// starts with a kind letter and holds at most 255 bytes, and no handle is left behind.
#include <QCoreApplication>
#include <QEvent>

#include <string>

#include "dialogs/resourcedialogs.h"
#include "platform/core/dialogtemplates.h"
#include "platform/core/menutemplates.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/core/resourceformat.h"
#include "platform/gui/windoworder.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/fuzz/fuzztoolkit.h"
#include "tests/support/guiapplication.h"
#include "tests/support/scripttesting.h"
#include "values/variables.h"

namespace {

// The function's value as text, or empty with *err set.
std::string call(const std::string& words, Handle table, short* err) {
  tokenizedscript script(words);
  fred value{};
  long used = 0;
  *err = fundialog(nullptr, script.token(0), script.chars(), table, &used, &value);
  if (*err != 0) return {};
  std::string text = valuetext(value);
  disposfred(&value);
  return text;
}

// The items' strings as the viewed dialog (the only resource dialog) gives them now.
void checkitemstrings(DialogItemIndex count) {
  DialogRef dialog = nullptr;
  for (WindowRef w = GetWindowList(); w != nullptr; w = GetNextWindow(w))
    if (isresourcedialog(w)) dialog = w;
  fuzzcheck(dialog != nullptr);
  for (DialogItemIndex n = 1; n <= count; ++n) {
    const std::string s = getitemstring(dialog, n);
    fuzzcheck(s.size() >= 5 && s.size() <= 255 && std::string_view("ubxrcseip-").find(s[0]) != std::string_view::npos);
  }
}

}  // namespace

int fuzzresourcedialogs(const std::uint8_t* data, std::size_t size) {
  fuzzcheck(StartGuiApplication());
  warmdialogglyphs();
  fuzzcheck(resetevaluatorstate() == 0);
  fuzzinput input(data, size);
  const std::string_view dlog = textof(input.take(input.word()));
  const std::string_view ditl = textof(input.take(input.word()));
  const std::string_view cntl = textof(input.take(input.word()));
  const std::string_view ldes = textof(input.take(input.word()));
  const std::string_view itemtext = textof(input.rest());
  static const std::string popupmenu = PackMenuTemplate({128, 0, ~0u, "Pop", {{"One"}, {"Two"}}});
  DialogTemplate d;
  const SInt16 itemsid = ReadDialogTemplate(dlog, &d) == noErr ? d.itemsid : 128;
  std::string fork;
  fuzzcheck(BuildResourceFork({{fourcc("DLOG"), 128, 0, std::nullopt, dlog}, {fourcc("DITL"), itemsid, 0, std::nullopt, ditl},
                               {fourcc("CNTL"), 128, 0, std::nullopt, cntl},
                               {fourcc("ldes"), 128, 0, std::nullopt, ldes},
                               {fourcc("MENU"), 128, 0, std::nullopt, popupmenu}},
                              0, {}, &fork) == noErr);
  {
    const handlebalance balance;
    const short file = openfork(std::move(fork));
    fuzzcheck(file != -1);
    Handle table = NewHandle(0);
    short err = 0;
    const std::string reference = call("dialog(preload, 128)", table, &err);
    std::vector<DialogItemTemplate> items;
    const bool readable = ReadDialogTemplate(dlog, &d) == noErr && ReadItemList(ditl, &items) == noErr;
    fuzzcheck((err == 0) == readable);
    if (err == 0) {
      Str255 text;
      SetPascal(text, itemtext);
      for (DialogItemIndex n = 1; n <= DialogItemIndex(items.size()); ++n) {
        varentry entry{};
        fuzzcheck(getitemvars(table, n, &entry, false, nullptr) == 0);
        fuzzcheck(stringtofred(text, recordof(entry)) == 0);
      }
      call("dialog(view, " + reference + ")", table, &err);
      fuzzcheck(err == 0);
      checkitemstrings(DialogItemIndex(items.size()));
      call("dialog(dispose, " + reference + ")", table, &err);
      fuzzcheck(err == 0);
    }
    dumpvars(table);
    CloseResFile(file);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return 0;
}
