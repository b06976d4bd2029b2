// The dragData function.
#include "commands/dragdatafunction.h"

#include "commands/functions.h"
#include "exchange/drag/dragflavors.h"
#include "exchange/drag/dragstate.h"
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/evaluatedargument.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/fred.h"

#include <cstring>

namespace {

// Walks the parenthesised arguments with an atom index, then turns the item into a number and the
// flavor into a four-byte code to ask the current drag for its data. Each argument moves the index
// past its own atoms, so the comma or closing parenthesis is checked right where it stopped.
enum : SInt16 { tktype = 2204, tkpath = 11235 };

// The flavor's four characters, padded with spaces.
OSType flavorcode(fred* f) {
  Str255 text{};
  fredtotext(f, text);
  char code[4] = {' ', ' ', ' ', ' '};
  // Byte 0 of the string is its length. Longer text is cut to four characters, and "abc" becomes
  // 0x61626320.
  std::memcpy(code, text + 1, std::min<std::size_t>(text[0], 4));
  return OSType(UInt8(code[0])) << 24 | OSType(UInt8(code[1])) << 16 | OSType(UInt8(code[2])) << 8 | UInt8(code[3]);
}

}  // namespace

short fundragdata(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  if (t[1].token != tkleftparen) return kFunErrParenExpected;
  long at = 2;
  evaluatedargument item, flavor;
  if (const short err = item.read(h, t, text, vars, &at)) return err;
  if (t[at].token != tkcomma) return kFunErrCommaExpected;
  ++at;
  if (const short err = flavor.read(h, t, text, vars, &at)) return err;
  SInt16 mode = dragdatapath;
  if (t[at].token == tkcomma) {
    const SInt16 word = t[at + 1].token;
    if (word != tktype && word != tkpath) return kFunErrBadWord;
    mode = word == tktype ? dragdatatype : dragdatapath;
    at += 2;
  }
  if (t[at].token != tkrightparen) return kFunErrCloseExpected;
  *used = at + 1;
  SInt32 number = 0;
  if (const short err = fredtolong(&item.value, &number)) return err;
  Handle data = GetDragData(dragg.currentdrag, number, flavorcode(&flavor.value), mode);
  // A drag without this data gives empty text, not a script error.
  if (!data) return textonewfred("", value);
  const short err = handtonewfred(data, value);
  DisposeHandle(data);
  return err;
}
