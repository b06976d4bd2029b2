// Fuzz entry of the line collector: any bytes walked line by line as do walks them; every line is
// at most the longest line, lies inside the text, and the walk always ends.
#include <cstring>
#include <string>

#include "commands/docommand.h"
#include "platform/core/memory.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzlinecollect(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const char* at = text.c_str();
  const char* end = at + text.size();
  for (;;) {
    const char* start = at;
    Handle line = nullptr;
    SInt16 truncated = 0;
    const short more = collectoreturnlong(&at, &line, &truncated);
    fuzzcheck(line != nullptr && at >= start && at <= end);
    const long length = GetHandleSize(line);
    fuzzcheck(length <= kLongestLine && (truncated != 0) == (at - start > kLongestLine));
    fuzzcheck(std::memcmp(*line, start, size_t(length)) == 0);
    DisposeHandle(line);
    if (more == 0) break;
    ++at;
  }
  return 0;
}
