// Fuzz entry of the RTF writer and reader together: any bytes read as RTF, written out again and
// read back must give the same text and the same character and paragraph formatting.
//
// Input: the RTF. Records allow no embedded objects here (objects of other programs' RTF are
// read as pictures the writer does not write again until they are field objects).
#include "fields/rtf/rtfentries.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/fontregistry.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "tests/fuzz/fuzzsupport.h"
#include "textengine/txattributes.h"
#include "textengine/txrecord.h"

#include <array>
#include <cstring>
#include <string>

namespace {

TXHandle NewRecord() {
  const LongRect frame{0, 0, 0, 200};
  TXHandle rec = nullptr;
  fuzzcheck(TXNew(&frame, &frame, 0, &rec) == noErr);
  return rec;
}

std::string TextOf(TXHandle rec) { return std::string(*TXGetText(rec), std::size_t(TXGetTextLength(rec))); }

std::string FontNameAt(SInt32 offset, TXHandle rec) {
  SInt16 font = 0;
  TXGetOneAttribute(offset, fourcc("font"), &font, 2, rec);
  Str255 name{};
  GetFontName(font, name);
  return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// The attributes one read gives that the next read must give again.
bool SameFormatting(SInt32 offset, TXHandle a, TXHandle b) {
  if (FontNameAt(offset, a) != FontNameAt(offset, b)) return false;
  for (OSType tag : {fourcc("ptsz"), fourcc("bold"), fourcc("ital"), fourcc("undl"), fourcc("strk"), fourcc("xshf"),
                     fourcc("colr"), fourcc("pjst"), fourcc("lein"), fourcc("riin"), fourcc("fidt")}) {
    std::array<char, 8> x{}, y{};
    const SInt32 size = SInt32(_TXGetAttributeSize(tag));
    TXGetOneAttribute(offset, tag, x.data(), size, a);
    TXGetOneAttribute(offset, tag, y.data(), size, b);
    if (x != y) return false;
  }
  return true;
}

}  // namespace

int fuzzrtfroundtrip(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("rtfroundtrip");
  fuzzinput input(data, size);
  const handlebalance balance;
  TXHandle first = NewRecord(), second = NewRecord();
  Handle rtf = handleof(input.rest()), written = NewHandle(0);
  if (RTFReadHandleCrutch(0, 0, first, rtf) == 0) {
    const SInt32 length = TXGetTextLength(first);
    fuzzcheck(RTFWriteHandleCrutch(0, length, first, written, nullptr, 0) == 0);
    fuzzcheck(RTFReadHandleCrutch(0, 0, second, written) == 0);
    fuzzcheck(TextOf(first) == TextOf(second));
    for (SInt32 offset = 0; offset < length; ++offset) fuzzcheck(SameFormatting(offset, first, second));
    fuzzcheckrecord(second);
  }
  DisposeHandle(rtf);
  DisposeHandle(written);
  TXDispose(first);
  TXDispose(second);
  return 0;
}
