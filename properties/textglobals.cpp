// The engine's text defaults read as global properties: textAlign, textFont, textHeight,
// textSize and textStyle (they are set through the text property setter, without `of`), and the
// default tab width tabSize, which every open text field takes when it is set.
#include <algorithm>
#include <array>
#include <string_view>

#include "platform/core/pstring.h"
#include "fields/fieldroutes.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/windowports.h"
#include "platform/gui/windows.h"
#include "properties/globalrows.h"
#include "properties/propertyconverters.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

constexpr auto kAlignWords = std::to_array<std::string_view>({"left", "right", "default", "center", "full"});

short wordvalue(std::string_view word, fred* value) {
  Str255 text;
  SetPascal(text, word);
  return stringtonewfred(text, value);
}

short getalignment(fred* value) {
  const SInt16 code = mainglobals.paint.textalign;
  return wordvalue(code >= -2 && code <= 2 ? kAlignWords[size_t(code + 2)] : "unknown", value);
}
short getfont(fred* value) {
  Str255 name;
  GetFontName(mainglobals.paint.textfont, name);
  return stringtonewfred(name, value);
}
short getheight(fred* value) {
  const SInt16 height = mainglobals.paint.textheight;
  return height < 0 ? wordvalue("auto", value) : longtonewfred(height, value);
}
short getsize(fred* value) { return longtonewfred(mainglobals.paint.textsize, value); }
short getstyle(fred* value) {
  Str255 words;
  stylelist(mainglobals.paint.textstyle, words);
  return stringtonewfred(words, value);
}

short gettabsize(fred* value) { return longtonewfred(mainglobals.tabsize, value); }

// Clamped to 0..255; every open window is redrawn with the new stops.
short settabsize(const globalinput& in) {
  SInt32 width = 0;
  if (const short err = fredtolong(in.value, &width)) return err;
  mainglobals.tabsize = SInt16(std::clamp<SInt32>(width, 0, 255));
  if (fieldhooks.resetglobaltabs) fieldhooks.resetglobaltabs();
  wind entry{};
  for (SInt16 i = 0; getnthwind(i, &entry); ++i) {
    if (entry.window == nullptr) continue;
    Rect bounds{};
    GetWindowPortBounds(entry.window, &bounds);
    InvalWindowRect(entry.window, &bounds);
  }
  return 0;
}

constexpr auto rows = std::to_array<globalrow>({
    {4270, getalignment, nullptr, globalparse::expression, 0},
    {4276, getfont, nullptr, globalparse::expression, 0},
    {4277, getheight, nullptr, globalparse::expression, 0},
    {4279, getsize, nullptr, globalparse::expression, 0},
    {4280, getstyle, nullptr, globalparse::expression, 0},
    {4269, gettabsize, settabsize, globalparse::expression, 0},
});

}  // namespace

std::span<const globalrow> textglobalrows() { return rows; }
