// Fuzz entry of the instrument picker's console replies: each line of the input is one reply, read
// in turn until one is taken or the lines end, over a bank of four instruments with the second
// selected first. The answer is an instrument of the bank or none; a first reply naming an
// instrument's number chooses it, an empty one the selected.
#include <string>
#include <vector>

#include "dialogs/console.h"
#include "dialogs/instrumentpicker.h"
#include "platform/core/pstring.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzinstrumentreply(const std::uint8_t* data, std::size_t size) {
  const std::vector<bankinstrument> bank{{1, "Yamaha Grand Piano"}, {41, "Violin"}, {128, "Gun Shot"}, {16385, "Standard"}};
  constexpr std::size_t kSelected = 1;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::string first = input.substr(0, input.find('\n'));
  const dialogconsolehooks saved = dialogconsole;
  std::size_t at = 0;
  dialogconsole.readline = [&](std::string* line, bool) {
    if (at >= input.size()) return false;
    const std::size_t end = std::min(input.find('\n', at), input.size());
    *line = input.substr(at, end - at);
    at = end + 1;
    return true;
  };
  dialogconsole.writeline = [](std::string_view) {};
  Str255 prompt;
  SetPascal(prompt, "Which instrument?");
  const std::optional<std::size_t> chosen = consoleinstrument(prompt, bank, kSelected);
  dialogconsole = saved;
  fuzzcheck(!chosen || *chosen < bank.size());
  if (first.empty()) fuzzcheck(chosen == kSelected);
  for (std::size_t i = 0; i < bank.size(); ++i)
    if (first == std::to_string(bank[i].number)) fuzzcheck(chosen == i);
  return 0;
}
