// The empty styled text of new fields and text graphics, packed from a scratch text record.
#include "tools/emptytext.h"

#include "platform/core/memory.h"
#include "shell/globals.h"
#include "store/fieldtext.h"
#include "textengine/editing/txedit.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

Handle newemptytext() {
  constexpr LongRect kScratch{0, 0, 100, 100};
  TXHandle rec = nullptr;
  if (TXNew(&kScratch, &kScratch, 0, &rec) != noErr || rec == nullptr) return nullptr;
  const paintsettings& paint = mainglobals.paint;
  TXStyleAttributes style{};
  style.tsFont = paint.textfont;
  style.tsFace = UInt8(paint.textstyle);
  style.tsSize = paint.textsize;
  // The scratch record has no window to redraw in, which the style setters report; the typing
  // style and alignment themselves are kept, as the stored text's loaders rely on too.
  TXSetStyle(kTXCopyFont | kTXCopyFace | kTXCopySize, &style, rec);
  TXSetAlignment(paint.textalign, rec);
  Handle packed = NewHandle(0);
  if (packed != nullptr && wepacktext(packed, nullptr, rec, 0) != noErr) {
    DisposeHandle(packed);
    packed = nullptr;
  }
  TXDispose(rec);
  return packed;
}
