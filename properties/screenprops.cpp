// The colour depth of display devices, and the command-line arguments.
#include "properties/screenprops.h"

#include <string>

#include "commands/statementparts.h"
#include "platform/core/draw/qdtypes.h"
#include "platform/gui/eventroutes.h"
#include "properties/globalrows.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/runtimetexts.h"

namespace {

constexpr short kErrToExpected = 7;
constexpr short kResultNoDepth = 24;

// The atoms after the property word: an optional `of`, an optional `monitor`.
atom* devicenumberat(atom* atoms) {
  // The property word sits at index 0, or at 1 after `the`, and the scan starts just past it: `the
  // colorMode of monitor 2` gives index 4, `colorMode 2` gives index 1.
  atom* at = atoms[0].token == tkthe ? atoms + 2 : atoms + 1;
  if (at->token == tkof) ++at;
  if (at->token == tkmonitor) ++at;
  return at;
}

}  // namespace

GDHandle indextodevice(SInt32 n) {
  // Both hooks are needed for the walk. Device n is reached by n - 1 steps, so 3 calls
  // GetNextDevice twice, and a list that ends earlier leaves null.
  if (eventhooks.GetDeviceList == nullptr || eventhooks.GetNextDevice == nullptr || n < 1) return nullptr;
  GDHandle device = eventhooks.GetDeviceList();
  for (SInt32 i = 1; device != nullptr && i < n; ++i) device = eventhooks.GetNextDevice(device);
  return device;
}

short propmonitor(hier* context, atom* atoms, const char* source, Handle variables, long* used, fred* value) {
  atom* at = devicenumberat(atoms);
  fred number{};
  long count = 0;
  // A factor is tried first and a full expression only when that fails, both from the same atom.
  if (factor(context, at, source, variables, &count, &number) != 0) {
    if (const short err = expression(context, at, source, variables, &count, &number)) return err;
  }
  *used = long(at - atoms) + count;
  SInt32 n = 0;
  const short converted = fredtonumber(&number, &n);
  disposfred(&number);
  if (converted != 0) return converted;
  const GDHandle device = indextodevice(n);
  if (device == nullptr) return kErrBadWord;
  Str255 word{};
  modetostring((**(**device).gdPMap).pixelSize, word);
  return stringtonewfred(word, value);
}

short setmonitor(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  atom* at = devicenumberat(atoms);
  fred number{};
  long count = 0;
  if (const short err = expression(context, at, source, variables, &count, &number)) return err;
  SInt32 n = 0;
  const short converted = fredtonumber(&number, &n);
  disposfred(&number);
  if (converted != 0) return converted;
  // `at` now stands on the word after the number, which must be `to`. The depth starts at `at + 1`
  // and reuses `count`, hence the end check at `at[1 + count]`.
  at += count;
  if (at->token != tkto) return kErrToExpected;
  fred depthvalue{};
  if (const short err = expression(context, at + 1, source, variables, &count, &depthvalue)) return err;
  Str255 word;
  fredtotext(&depthvalue, word);
  disposfred(&depthvalue);
  if (!statementends(at[1 + count].token)) return kErrWordsLeft;
  SInt16 depth = 0;
  if (const short err = stringtomode(word, &depth)) return err;
  const GDHandle device = indextodevice(n);
  if (device == nullptr) return kErrBadWord;
  // SetDepth takes the mode HasDepth answers, not the depth asked for. A mode of 0 or a missing
  // hook ends in the result text, before the screen is touched.
  const SInt16 mode = eventhooks.HasDepth != nullptr ? eventhooks.HasDepth(device, depth, 1, 1) : 0;
  if (mode == 0 || eventhooks.SetDepth == nullptr) return putresulttext(kResultNoDepth);
  eventhooks.SetDepth(device, mode, 1, 1);
  return 0;
}

short proplaunchargs(hier*, atom*, const char*, Handle, long* used, fred* value) {
  *used = 2;
  std::string text;
  // The return goes before each argument but the first, so none trails; a null argv gives empty
  // text.
  for (SInt32 i = 0; i < mainglobals.argc && mainglobals.argv != nullptr; ++i) {
    if (i > 0) text += '\r';
    text += mainglobals.argv[i];
  }
  return charstonewfred(text.data(), long(text.size()), value);
}
