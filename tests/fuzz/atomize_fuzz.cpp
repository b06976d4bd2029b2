// Fuzz entry of the tokenizer: any bytes as a script text, with and without a compiled-script record.
//
// The script suite also drives it with seeded random texts.
#include "platform/core/memory.h"
#include "script/atom.h"
#include "script/hier.h"
#include "script/keywords.h"
#include "script/tokenizer.h"
#include "shell/globals.h"
#include "tests/fuzz/fuzzentries.h"
#include "tests/fuzz/fuzzsupport.h"

int fuzzatomize(const std::uint8_t* data, std::size_t size) {
  if (!mainglobals.keywordhash) hashtokens();
  handlebalance balance;
  // The first byte chooses the form: with a compiled-script record or not, raw or stop-ended.
  const std::uint8_t mode = size > 0 ? data[0] : 0;
  Handle text = NewHandle(Size(size));
  if (!text) return 0;
  if (size > 0) BlockMove(data, *text, Size(size));
  hier owner{};
  owner.firston = owner.firstfun = -1;
  Handle tokens = nullptr;
  if (mode & 1) {
    fuzzcheck(tokenize(text, &tokens) == 0);
  } else {
    tokens = NewHandle((mode >> 1) * Size(sizeof(atom)));
    fuzzcheck(atomize(text, tokens, (mode & 2) ? &owner : nullptr) == 0);
  }
  const Size textsize = GetHandleSize(text);
  const Size count = atomcount(tokens);
  fuzzcheck(count >= 1 && GetHandleSize(tokens) == count * Size(sizeof(atom)));
  const atom* t = atoms(tokens);
  fuzzcheck(t[count - 1].token == 1);
  for (Size i = 0; i < count; ++i) {
    fuzzcheck(t[i].offset >= 0 && t[i].length >= 1 && t[i].offset + Size(t[i].length) <= textsize + 1);
    fuzzcheck(t[i].link >= -1 && t[i].link < count);
    fuzzcheck(t[i].name == nullptr && t[i].number == 0.0);
  }
  fuzzcheck(owner.firston >= -1 && owner.firston < count && owner.firstfun >= -1 && owner.firstfun < count);
  DisposeHandle(tokens);
  DisposeHandle(text);
  return 0;
}
