// Keys typed into the paint text: characters join it (up to 32767), backspace takes the last
// one back, arrows only mark the image changed; the text is shown composed with the image.
#include "tools/paintkeys.h"

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "tools/paintpixels.h"
#include "tools/painttextworld.h"
#include "values/diagnostics.h"

namespace {

constexpr UInt8 kBackspace = 8;
constexpr Size kMaxText = 32767;

bool isarrow(UInt8 key) { return key >= 28 && key <= 31; }

}  // namespace

void bmapkey(UInt8 key) {
  globalrecord& g = mainglobals;
  if (g.paintindex < 0 || !g.painttexton || !g.painttext) return;
  g.paintchanged = 1;
  if (isarrow(key)) return;
  const Size length = GetHandleSize(g.painttext);
  if (key == kBackspace) {
    if (length > 0) SetHandleSize(g.painttext, length - 1);
  } else if (length >= kMaxText) {
    KVBeep(0);
    return;
  } else {
    SetHandleSize(g.painttext, length + 1);
    if (MemError() != noErr) return KVBeep(0);
    (*g.painttext)[length] = char(key);
  }
  Rect text, caret;
  GrafPort* world = composetext(&text, &caret);
  if (!world) return;
  showfrom(world, key == kBackspace ? g.paintrect : text);
  showfrom(world, caret);
}
