// Rebuilding the menu bar of 30 menus of 40 items each, every item with a command key, on Qt's
// offscreen platform: the records made again and the toolkit bar filled from them.
#include "platform/core/pstring.h"
#include "platform/gui/application.h"
#include "platform/gui/menus.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kMenus = 30, kItems = 40;

void startheadless() {
  static int argc = 1;
  static char name[] = "menubar_bench";
  static char* argv[] = {name, nullptr};
  static const bool started = (startgui(argc, argv, true), true);
  (void)started;
}

void MenuBarRebuild(benchmark::State& state) {
  startheadless();
  std::string items;
  for (int i = 0; i < kItems; ++i) items += "Item " + std::to_string(i) + "/" + char('A' + i % 26) + ";";
  items.pop_back();
  std::vector<MenuRef> menus;
  for (auto _ : state) {
    for (MenuRef m : menus) DisposeMenu(m);
    menus.clear();
    ClearMenuBar();
    for (int id = 1; id <= kMenus; ++id) {
      Str255 text;
      SetPascal(text, "Menu " + std::to_string(id));
      MenuRef m = NewMenu(MenuID(id), text);
      for (std::string_view rest = items; !rest.empty();) {  // appends of up to 255 bytes each
        const size_t cut = rest.size() <= 255 ? rest.size() : rest.rfind(';', 255);
        SetPascal(text, rest.substr(0, cut));
        AppendMenu(m, text);
        rest.remove_prefix(std::min(rest.size(), cut + 1));
      }
      InsertMenu(m, 0);
      menus.push_back(m);
    }
    DrawMenuBar();
  }
}
BENCHMARK(MenuBarRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
