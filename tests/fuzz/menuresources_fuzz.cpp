// Fuzz entry of menu resources: a word gives the length of a 'MENU' 128, the rest is item text
// for AppendMenu. A resource that reads packs back to bytes that read as the same menu, and
// becomes a menu from a fork in memory (none for a damaged one) that then takes the text's items.
#include <string>

#include "platform/core/menutemplates.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/core/resourceformat.h"
#include "platform/gui/menus.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/guiapplication.h"

namespace {

void checkroundtrip(const MenuTemplate& menu) {
  MenuTemplate again;
  fuzzcheck(ReadMenuTemplate(PackMenuTemplate(menu), &again) == noErr);
  fuzzcheck(again.id == menu.id && again.title == menu.title && again.enableflags == menu.enableflags &&
            again.items.size() == menu.items.size());
  for (size_t i = 0; i < menu.items.size(); ++i)
    fuzzcheck(!menu.items[i].text.empty() && again.items[i].text == menu.items[i].text &&
              again.items[i].key == menu.items[i].key && again.items[i].style == menu.items[i].style);
}

}  // namespace

int fuzzmenuresources(const std::uint8_t* data, std::size_t size) {
  fuzzcheck(StartGuiApplication());
  fuzzinput input(data, size);
  const std::string_view bytes = textof(input.take(input.word()));
  const std::string_view items = textof(input.rest());
  MenuTemplate menu;
  const bool readable = ReadMenuTemplate(bytes, &menu) == noErr;
  if (readable) checkroundtrip(menu);
  std::string fork;
  fuzzcheck(BuildResourceFork({{fourcc("MENU"), 128, 0, std::nullopt, bytes}}, 0, {}, &fork) == noErr);
  const short file = openfork(std::move(fork));
  fuzzcheck(file != -1);
  MenuRef read = GetMenu(128);
  fuzzcheck((read != nullptr) == readable);
  if (read != nullptr) {
    fuzzcheck(CountMenuItems(read) == menu.items.size());
    Str255 text;
    SetPascal(text, items);
    AppendMenu(read, text);
    fuzzcheck(CountMenuItems(read) >= menu.items.size());
  }
  CloseResFile(file);
  return 0;
}
