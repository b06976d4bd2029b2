// Fuzz entry of the texts the appearance properties read: with the first byte even, the rest is a
// pictureInfo text parsed into a change record and applied to a graphic with picture info; odd,
// the rest is a field's packed text whose text properties are read and set through a temporary
// record, as a text field and as a list field (the other packed form). Handles balance, the
// change record stays in its ranges and what is packed back is well formed. Built as a libFuzzer
// target with -DKV_FUZZ=ON under clang. A broken invariant traps.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/pictureinfoset.h"
#include "properties/propertyget.h"
#include "properties/textrecords.h"
#include "render/pictures/pictinfo.h"
#include "store/altlists.h"
#include "store/objectrecords.h"
#include "store/packedlists.h"
#include "store/packedtext.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzrecord.h"
#include "tests/fuzz/fuzzsupport.h"
#include "tests/support/scripttesting.h"
#include "textengine/txroutes.h"
#include "values/fred.h"

namespace {

constexpr std::array<SInt16, 11> kTextTokens{4267, 4270, 4272, 4273, 4276, 4277, 4278, 4279, 4280, 4297, 4306};

void start() {
  static const bool started = [] {
    fuzzstartonce("pictureinfo_fuzz");
    installtexthooks();
    fuzzcheck(resetevaluatorstate() == 0);
    installpropertyhooks();
    return true;
  }();
  (void)started;
}

void pictureinfotext(const std::string& text) {
  tokenizedscript script(text);
  PictInfo change{};
  SetPictInfo_NotValid(&change);
  if (lowsetpictureinfo(nullptr, script.token(0), script.chars(), nullptr, &change, 1) != 0) return;
  if (change.changeMask & pictchangeclicklevel) fuzzcheck(change.clickThroughLevel >= 0 && change.clickThroughLevel <= 255);
  if (change.changeMask & pictchangeopacity) fuzzcheck(change.transparency >= 0 && change.transparency <= 100);
  if (change.changeMask & pictchangerotation) fuzzcheck(change.rotation > -360 && change.rotation < 360);
  spot s{};
  s.spotclass = classgraphic;
  s.type = 100;
  s.rect = Rect{0, 0, 40, 60};
  fuzzcheck(New_PictInfoHandle(&s) != 0);
  SetAltToPicInfo(&s, &change);
  clearalt(s);
}

void storedtext(const std::string& bytes, SInt16 style) {
  spot s{};
  s.spotclass = classfield;
  s.type = style;
  s.rect = Rect{0, 0, 50, 120};
  fuzzcheck(PtrToHand(bytes.data(), &s.data, Size(bytes.size())) == noErr);
  Str255 text;
  for (SInt16 token : kTextTokens) fieldtext(&s, token, text, nullptr, 0, 2147483647);
  fred bold{};
  Str255 word;
  SetPascal(word, "bold");
  fuzzcheck(stringtonewfred(word, &bold) == 0);
  if (fieldtext(&s, 4280, &bold, nullptr, 1, 5) == 0) {
    packedlayout layout{};
    fuzzcheck(packedtextlayout(s.data, &layout));
  }
  disposfred(&bold);
  DisposeHandle(s.data);
  dumprop(s.userprops);
  clearalt(s);
}

}  // namespace

int fuzzpictureinfo(const std::uint8_t* data, std::size_t size) {
  start();
  if (size == 0) return 0;
  const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const handlebalance balance;
  if (data[0] % 2 == 0) {
    pictureinfotext(rest);
  } else {
    storedtext(rest, styletextfield);
    storedtext(rest, stylelistfield);
  }
  return 0;
}
