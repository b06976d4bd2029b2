// Fuzz entry of the RTF writer and reader together: any bytes read as RTF, written out again and
// read back must give the same text and the same character and paragraph formatting, painted
// backgrounds (highlights) included, and the RTF written of what was read back is the RTF written
// before: setting a field's rtfText to its own rtfText changes nothing.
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

std::string Written(TXHandle rec) {
  Handle out = NewHandle(0);
  fuzzcheck(RTFWriteHandleCrutch(0, TXGetTextLength(rec), rec, out, nullptr, 0) == 0);
  std::string bytes(*out, std::size_t(GetHandleSize(out)));
  DisposeHandle(out);
  return bytes;
}

void Read(const std::string& rtf, TXHandle rec) {
  Handle h = handleof(std::string_view(rtf));
  fuzzcheck(RTFReadHandleCrutch(0, 0, rec, h) == 0);
  DisposeHandle(h);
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
  SInt16 modeA = 1, modeB = 1;
  TXGetOneAttribute(offset, fourcc("pptm"), &modeA, 2, a);
  TXGetOneAttribute(offset, fourcc("pptm"), &modeB, 2, b);
  if (modeA != modeB) return false;
  RGBColor backA{}, backB{};
  TXGetOneAttribute(offset, fourcc("pbcl"), &backA, sizeof backA, a);
  TXGetOneAttribute(offset, fourcc("pbcl"), &backB, sizeof backB, b);
  return modeA != 0 || (backA.red >> 8 == backB.red >> 8 && backA.green >> 8 == backB.green >> 8 &&
                        backA.blue >> 8 == backB.blue >> 8);
}

}  // namespace

int fuzzrtfroundtrip(const std::uint8_t* data, std::size_t size) {
  fuzzstartonce("rtfroundtrip");
  fuzzinput input(data, size);
  const handlebalance balance;
  TXHandle first = NewRecord(), second = NewRecord();
  Handle h = handleof(input.rest());
  if (RTFReadHandleCrutch(0, 0, first, h) == 0) {
    const SInt32 length = TXGetTextLength(first);
    const std::string written = Written(first);
    Read(written, second);
    fuzzcheck(TextOf(first) == TextOf(second));
    for (SInt32 offset = 0; offset < length; ++offset) fuzzcheck(SameFormatting(offset, first, second));
    fuzzcheck(Written(second) == written);
    fuzzcheckrecord(second);
  }
  DisposeHandle(h);
  TXDispose(first);
  TXDispose(second);
  return 0;
}
