// Running programs: the platform's process list, the one the event targets use.
#include "system/programlists.h"

#include <string>

#include "platform/core/memory.h"
#include "platform/core/processlist.h"

void buildprograms(Handle text) {
  std::string joined;
  for (const runningprocess& process : runningprocesses()) {
    if (!joined.empty()) joined.push_back('\r');
    joined += process.name;
  }
  PtrAndHand(joined.data(), text, Size(joined.size()));
}
