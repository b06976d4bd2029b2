// Fuzz entry of the streaming RTF reader: any bytes read in one buffer and in two, cut where the
// input says.
//
// Input: a 16-bit cut position (taken modulo the RTF's length plus one), then the RTF. Both reads
// give the same output, and the output is sound: its runs fit, start at 0, rise and stay inside
// the text, and the text stays within its limit.
#include "fields/rtf/rtfstreamreader.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "tests/fuzz/fuzzsupport.h"

#include <string>
#include <vector>

namespace {

std::string Read(const std::vector<std::string_view>& buffers) {
  RTFStreamState state;
  Handle output = nullptr;
  fuzzcheck(RTFInitialize(&output, &state) == noErr);
  for (const std::string_view b : buffers) fuzzcheck(RTFDecode(output, b.data(), long(b.size()), &state) == noErr);
  std::string bytes(*output, std::size_t(GetHandleSize(output)));
  RTFDone(output, &state);
  return bytes;
}

void CheckSound(const std::string& bytes) {
  fuzzcheck(bytes.size() >= 16);
  const SInt32 count = getbe16s(bytes.data());
  fuzzcheck(count >= 0 && count <= rtfstream::kRunLimit);
  const std::size_t runsEnd = 2 + std::size_t(count) * 20;
  fuzzcheck(runsEnd + 14 <= bytes.size());
  const SInt32 textLength = SInt32(bytes.size() - runsEnd - 14);
  fuzzcheck(textLength <= rtfstream::kTextLimit);
  fuzzcheck((count == 0) == (textLength == 0));
  SInt32 previous = -1;
  for (SInt32 i = 0; i < count; ++i) {
    const SInt32 offset = getbe32s(bytes.data() + 2 + i * 20);
    fuzzcheck(i == 0 ? offset == 0 : offset > previous);
    fuzzcheck(offset < textLength);
    previous = offset;
  }
}

}  // namespace

int fuzzrtfstream(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("rtfstream");
  fuzzinput input(data, size);
  const UInt16 cut = input.word();
  const std::string_view rtf = textof(input.rest());
  const handlebalance balance;
  const std::size_t at = cut % (rtf.size() + 1);
  const std::string whole = Read({rtf});
  CheckSound(whole);
  fuzzcheck(Read({rtf.substr(0, at), rtf.substr(at)}) == whole);
  return 0;
}
