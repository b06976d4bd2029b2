// The text that editing benchmarks work in.
#include "bench/benchtext.h"

#include <string>

#include "platform/core/memory.h"
#include "textengine/txlayout.h"
#include "textengine/txrecord.h"

// Builds a text from runs of 99 words and a paragraph end, then passes it to the overload that
// makes, fills and lays out the record.
TXHandle newbenchtext() {
  std::string text;
  for (SInt32 i = 0; SInt32(text.size()) < kBenchTextSize; ++i) text += i % 100 == 99 ? "para\r" : "words ";
  // Pieces of 5 or 6 bytes can overshoot, so the cut makes the size exact.
  text.resize(size_t(kBenchTextSize));
  return newbenchtext(text);
}

TXHandle newbenchtext(const std::string& text) {
  const LongRect frame{0, 0, 400, 400};
  TXHandle rec = nullptr;
  TXNew(&frame, &frame, (1u << featureUndo) | (1u << featureMultipleUndo), &rec);
  Handle h = nullptr;
  PtrToHand(text.data(), &h, Size(text.size()));
  TXUseText(h, rec);
  TXCalText(rec);
  return rec;
}
