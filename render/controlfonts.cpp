// Control fonts and the font properties of theme buttons.
#include "render/controlfonts.h"

#include "platform/core/pstring.h"
#include "platform/gui/draw/fontregistry.h"
#include "render/spotfields.h"
#include "shell/globals.h"
#include "shell/userproptext.h"
#include "store/objectrecords.h"
#include "values/namekeys.h"
#include "values/osprobes.h"
#include "values/runtime.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr const char* kTextFont = "__textFont";
constexpr const char* kAquaFont = "aquaFont";
// The small size of the desktop's fonts.
constexpr SInt16 kSmallSize = 10;

// A Str255 keeps its length in byte 0 and its characters from byte 1, so the copy starts at name +
// 1 and takes name[0] characters.
std::string fontname(SInt16 font) {
  Str255 name;
  GetFontName(font, name);
  return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

// The inverse of fontname; number starts at 0 so that the result is defined even when GetFNum
// leaves it alone.
SInt16 fontnumber(const std::string& name) {
  Str255 p;
  SetPascal(p, name);
  SInt16 number = 0;
  GetFNum(p, &number);
  return number;
}

// The pieces of a text cut at comma, return or tab (empty pieces are dropped).
std::vector<std::string> pieces(const std::string& text) {
  std::vector<std::string> out;
  std::string piece;
  // The comma added to the text closes the last piece inside the loop: "Geneva,12" gives "Geneva"
  // and "12". Spaces are kept, which atoi skips in front of a size.
  for (char c : text + ',') {
    if (c == ',' || c == '\r' || c == '\t') {
      if (!piece.empty()) out.push_back(piece);
      piece.clear();
    } else {
      piece += c;
    }
  }
  return out;
}

bool hastextfont(Handle list) {
  Str255 key;
  SetPascal(key, kTextFont);
  SInt16 index = 0;
  return list && findprop(list, &index, key);
}

}  // namespace

// Two conditions must meet before the spots' fonts are refused: the window record has style 11 and
// RunningOnCarbonXdothree() holds. Without a window record the answer is true.
bool controlsownfonts() {
  const Handle record = mainglobals.current.windowrecord;
  return !(record && recordsof<windowobject>(record)->style == 11 && RunningOnCarbonXdothree());
}

ControlFontStyleRec spotfontstyle(const spot* s, SInt16 flags) {
  ControlFontStyleRec style{};
  style.flags = flags;
  style.font = s->textfont;
  style.size = s->textsize;
  style.style = textstyle(*s);
  return style;
}

// Sizes 0, -1 and -2 are codes here, not point sizes. With the system font they select a meta font
// that brings its own size, so the flags are cut down to the font mask; with other fonts 0 and -1
// are replaced by real sizes.
short GetFontSize(ControlFontStyleRec* f) {
  if (f->font == systemFont) {
    switch (f->size) {
      case 0:
        f->font = kControlFontBigSystemFont, f->flags = kControlUseFontMask;
        return 1;
      case -1:
        f->font = f->style == bold ? kControlFontSmallBoldSystemFont : kControlFontSmallSystemFont;
        f->flags = kControlUseFontMask;
        // Bold alone has already been expressed by choosing the small bold font, so its bit is
        // cleared and not applied a second time. The face mask is needed for whatever style bits
        // remain.
        if (f->style != 0) f->flags = kControlUseFontMask | kControlUseFaceMask, f->style &= ~bold;
        return 1;
      case -2:
        f->font = kControlFontMiniSystemFont, f->flags = kControlUseFontMask;
        return 1;
      default:
        break;
    }
  } else if (f->font == applFont && (f->size == 0 || f->size == -1)) {
    f->size = f->size == 0 ? GetDefFontSize() : kSmallSize;
    return 1;
  }
  // The desktop's system and application settings: each a font and its standard size.
  for (SInt16 setting : {GetSysFont(), GetAppFont()})
    if (setting == f->font) {
      if (f->size == 0) f->size = GetDefFontSize();
      if (f->size == -1) f->size = kSmallSize;
      return 1;
    }
  // An ordinary font at size 12 yields 0, which sends OverrideControlFont on to the stored font
  // name; the system font at size 12 yields 1 and keeps its number.
  if (f->size == 0) f->size = GetDefFontSize();
  else if (f->size == -1) f->size = kSmallSize;
  else return f->font == systemFont || f->font == applFont ? 1 : 0;
  return 1;
}

// Three sources are tried in order: "aquaFont" wins, then GetFontSize, then the name in
// "__textFont". The first one that applies ends the search.
void OverrideControlFont(spot* s, ControlFontStyleRec* f) {
  const bool hadlist = s->userprops != nullptr;
  bool textfont = hastextfont(s->userprops);
  if (!textfont) {
    Handle list = s->userprops;
    // The list is passed as a copy because setuserproptext may change the handle; the spot takes
    // it back once the call succeeds. Writing the name for the first time marks the data dirty.
    if (setuserproptext(&list, kTextFont, fontname(f->font))) {
      s->userprops = list;
      textfont = true;
      setdirtyflag(1);
    }
  }
  std::string aqua;
  if (hadlist && userproptext(s->userprops, kAquaFont, &aqua)) {
    const std::vector<std::string> parts = pieces(aqua);
    // "Geneva,12" sets font and size in both the record and the spot, while "Geneva" alone leaves
    // the size as it was.
    if (!parts.empty()) f->font = s->textfont = fontnumber(parts[0]);
    if (parts.size() > 1) f->size = s->textsize = SInt16(std::atoi(parts[1].c_str()));
    if (textfont) setuserproptext(&s->userprops, kTextFont, fontname(f->font));
    return;
  }
  if (GetFontSize(f)) {
    // Meta fonts have negative numbers and no font name worth storing, so they leave the property
    // untouched.
    if (textfont && f->font >= 0) setuserproptext(&s->userprops, kTextFont, fontname(f->font));
    return;
  }
  std::string named;
  if (textfont && userproptext(s->userprops, kTextFont, &named)) {
    f->font = fontnumber(named);
    setuserproptext(&s->userprops, kTextFont, fontname(f->font));
  }
}

void setcontrolfont(spot* s) {
  auto control = static_cast<ControlRef>(s->control);
  if (!IsValidControlHandle(control) || !controlsownfonts()) return;
  ControlFontStyleRec style = spotfontstyle(s, kControlUseFontMask | kControlUseFaceMask | kControlUseSizeMask);
  OverrideControlFont(s, &style);
  SetControlFontStyle(control, &style);
  UInt16 members = 0;
  // The members of a radio group are controls of their own and get the same refined style one by
  // one, counted from 1.
  if (s->type == 203 && CountSubControls(control, &members) == noErr)
    for (UInt16 i = 1; i <= members; ++i) {
      ControlRef member = nullptr;
      if (GetIndexedSubControl(control, i, &member) == noErr) SetControlFontStyle(member, &style);
    }
}
