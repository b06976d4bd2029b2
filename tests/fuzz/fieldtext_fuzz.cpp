// Fuzz entry of the per-card field readers: any bytes as a field's packed text, as a card's
// background-text entries, or as its attachment entries of background fields and buttons.
//
// Built as a libFuzzer target with -DKV_FUZZ=ON under clang; the store suite also drives it with
// seeded random inputs. A broken invariant traps, so both report it as a crash.
#include <cstddef>
#include <cstdint>

#include "platform/core/memory.h"
#include "store/altlists.h"
#include "store/backtexts.h"
#include "store/duplicates.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "store/packedtext.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

namespace {


// A background of two text fields, a list field and a button whose hilite is kept per card.
Handle background() {
  Handle list = NewHandleClear(4 * sizeof(spot));
  spot* s = recordsof<spot>(list);
  const SInt16 styles[4] = {styletextfield, styletextfield2, stylelistfield, 200};
  for (UInt32 i = 0; i < 4; ++i) {
    s[i].type = styles[i];
    s[i].spotclass = i < 3 ? classfield : classbutton;
    s[i].id = i + 1;
  }
  s[1].alts = NewHandle(0);
  s[3].flags = UInt32(spotflagcardhilite) | UInt32(spotflagthemecontrol);
  return list;
}

// Every field's text is well formed or loads as empty; every attachment list is whole entries.
void checkspots(Handle list) {
  for (long i = 0; i < countof<spot>(list); ++i) {
    const spot& s = recordsof<spot>(list)[i];
    if (s.alts != nullptr) fuzzcheck(GetHandleSize(s.alts) % Size(sizeof(alt)) == 0);
  }
}

}  // namespace

int fuzzfieldtext(const std::uint8_t* data, std::size_t size) {
  const long live = LiveHandleCount();
  const std::uint8_t mode = size > 0 ? data[0] % 3 : 0;
  Handle bytes = NewHandle(Size(size > 0 ? size - 1 : 0));
  if (bytes == nullptr) return 0;
  if (size > 1) BlockMove(data + 1, *bytes, Size(size - 1));
  Handle spots = background();
  if (mode == 0) {
    packedlayout layout{};
    if (packedtextlayout(bytes, &layout)) {
      fuzzcheck(layout.textoffset + layout.textlength + kPackedTailBytes == GetHandleSize(bytes));
      fuzzcheck(layout.runs >= 0 && layout.textoffset == 2 + kStyleElementBytes * layout.runs);
    }
    Handle previous = recordsof<spot>(spots)[0].data;
    recordsof<spot>(spots)[0].data = bytes;
    UInt8 signature[32] = {};
    buildhash(signature, spots);
    recordsof<spot>(spots)[0].data = previous;
  } else if (mode == 1) {
    fuzzcheck(putbacktext(spots, bytes) == 0);
    Handle cleaned = NewHandle(0);
    fuzzcheck(cleanbacktext(bytes, cleaned) == noErr);
    fuzzcheck(GetHandleSize(cleaned) % (8 + kPackedTextMinimum) == 0);
    for (Size at = 0; at < GetHandleSize(cleaned); at += 8 + kPackedTextMinimum) {
      Handle text = nullptr;
      PtrToHand(*cleaned + at + 8, &text, kPackedTextMinimum);
      packedlayout layout{};
      fuzzcheck(packedtextlayout(text, &layout) && layout.textlength == 0);
      DisposeHandle(text);
    }
    DisposeHandle(cleaned);
    checkspots(spots);
  } else {
    Handle cardalts = NewHandle(0);
    setaltdata(cardalts, bytes, (size > 1 && (data[1] & 1)) ? altbacktextextras : altbackbuttonstates);
    bytes = nullptr;
    fuzzcheck(putbacktextextras(spots, cardalts) == 0);
    checkspots(spots);
    fuzzcheck(getbacktextextras(spots, &cardalts) == 0);
    dumpalt(cardalts);
  }
  if (bytes != nullptr) DisposeHandle(bytes);
  dumpspot(spots);
  fuzzcheck(LiveHandleCount() == live);
  return 0;
}
