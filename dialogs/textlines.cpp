// Text lines of the dialogs.
#include "dialogs/textlines.h"

#include <algorithm>

#include "dialogs/itemutilities.h"
#include "platform/core/pstring.h"
#include "platform/gui/dialogs/textbox.h"
#include "platform/gui/draw/quickdraw.h"

namespace {
// Counts wrapped lines with one text box layout for both raw text and dialog items, and cuts
// return-ended lines out of a longer text.
constexpr SInt16 kSystemFont = 0;
constexpr SInt16 kSystemFontSize = 12;
}  // namespace

long getlines(ConstStr255Param text, Rect box) {
  InsetRect(&box, 2, 0);
  TextFont(kSystemFont);
  TextSize(kSystemFontSize);
  TextFace(0);
  if (text == nullptr || text[0] == 0) return 1;
  return long(TextBoxLines(PascalView(text), SInt16(box.right - box.left)).size());
}

short collectoreturn(const char** text, Str255 destination, Boolean* truncated) {
  const char* start = *text;
  const char* end = start;
  while (*end != '\r' && *end != '\0') ++end;
  const size_t length = size_t(end - start);
  // *truncated is only ever set, so the caller clears it first; a 300-character line loses its
  // last 45.
  if (length > 255 && truncated != nullptr) *truncated = true;
  SetPascal(destination, std::string_view(start, std::min<size_t>(length, 255)));
  *text = end;
  // The caller steps past the return before the next call, or gets an empty line again.
  return *end == '\r' ? 1 : 0;
}

long itemlines(DialogRef dialog, DialogItemIndex item) {
  Str255 text;
  GetDialogItemText(dialog, item, text);
  Rect box{};
  getdlgrect(dialog, item, &box);
  return getlines(text, box);
}
