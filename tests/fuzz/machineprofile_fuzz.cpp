// Fuzz entry of the machine profile's report readers: a text report and a property-list report
// (split by the first word of the input) are searched for every kind of value; each value fits its
// 255 bytes, the text form's value stops at its line end, and nothing but the two reports stays.
#include <cstring>

#include "commands/machineprofile.h"
#include "platform/core/bundle.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "shell/globals.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzmachineprofile(const std::uint8_t* data, std::size_t size) {
  static const bool resources = OpenApplicationResources() == noErr;
  fuzzcheck(resources);
  // The configuration list stays loaded once read: read it before the handles are counted.
  static const bool configured = [] {
    Str255 value{};
    return hardware_profiler(99, value) == 0 && GetResource(fourcc("STR#"), 1016) != nullptr;
  }();
  fuzzcheck(configured);
  fuzzinput input(data, size);
  const std::string_view text = textof(input.take(input.word()));
  const std::string_view xml = textof(input.rest());
  handlebalance balance;
  std::string report(text);
  report.push_back('\0');
  mainglobals.profiletext = handleof(report);
  mainglobals.profilexml = handleof(xml);
  for (short kind = 3; kind <= 12; ++kind) {
    Str255 value{};
    std::memcpy(value, "\007Unknown", 8);
    fuzzcheck(hardware_profiler(kind, value) == 0);
    if (kind == profilemachinetext) fuzzcheck(std::memchr(value + 1, '\r', value[0]) == nullptr);
  }
  DisposeHandle(mainglobals.profiletext);
  DisposeHandle(mainglobals.profilexml);
  mainglobals.profiletext = mainglobals.profilexml = nullptr;
  return 0;
}
