// Font metrics of styles, font designators, font encodings, continuous style and ruler queries.
#include "textengine/txfonts.h"

#include "platform/core/pstring.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "textengine/txarrays.h"
#include "textengine/txportstate.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <cstring>

namespace {

// Text encodings of the families that do not use Mac Roman.
constexpr UInt32 kTextEncodingMacRoman = 0;
constexpr UInt32 kTextEncodingMacSymbol = 33;
constexpr UInt32 kTextEncodingMacDingbats = 34;

bool familyNamed(SInt16 family, const char* wanted) {
  Str255 name, other;
  GetFontName(family, name);
  CopyCStringToPascal(wanted, other);
  return name[0] && EqualString(name, other, false, true);
}

}  // namespace

SInt16 _TXResolveFontDesignator(SInt16 font) {
  if (font == systemFont) return GetSysFont();
  if (font == applFont) return GetAppFont();
  return font;
}

OSErr _TXFontFamilyToTextEncoding(SInt16 family, UInt32* encoding) {
  family = _TXResolveFontDesignator(family);
  if (familyNamed(family, "Symbol"))
    *encoding = kTextEncodingMacSymbol;
  else if (familyNamed(family, "Zapf Dingbats"))
    *encoding = kTextEncodingMacDingbats;
  else
    *encoding = kTextEncodingMacRoman;
  return noErr;
}

OSErr _TXCalcFontMetrics(TXStyleAttributes* style, TXHandle rec) {
  if (style->tsSize == 0) style->tsSize = 12;
  FontInfo info{};
  if ((*rec)->flags & flagHasFetchFontInfo) {
    if (OSErr err = FetchFontInfo(style->tsFont, style->tsSize, style->tsFace, &info)) return err;
  } else {
    TXPortTextState state((*rec)->port);
    TextFont(style->tsFont);
    TextSize(style->tsSize);
    TextFace(style->tsFace);
    GetFontInfo(&info);
  }
  style->runAscent = info.ascent;
  style->runHeight = SInt16(info.ascent + info.descent + info.leading);
  return noErr;
}

void _TXContinuousStyleRange(SInt32 start, SInt32 end, TXStyleAttributes* style, UInt16* mode, TXHandle rec) {
  SInt32 run = TXOffsetToRun(start, rec);
  const TXStyleAttributes first = TXStyles(rec)[TXStyleRuns(rec)[run].styleIndex].style;
  _TXCopyStyle(&first, style, 0, (*mode & 0xF) | kTXCopyReplaceFace);
  if (*mode & 0x200) style->tsFlags = first.tsFace;
  while ((*mode & kTXContinuousStyleBits) && TXStyleRuns(rec)[run + 1].runStart < end &&
         run + 1 < (*rec)->nStyleRuns) {
    ++run;
    const TXStyleAttributes& s = TXStyles(rec)[TXStyleRuns(rec)[run].styleIndex].style;
    if (s.tsFont != style->tsFont) *mode &= ~UInt16(0x1);
    if ((*mode & 0x2) && s.tsFace != style->tsFace) {
      style->tsFace &= s.tsFace;
      if (style->tsFace == 0) *mode &= ~UInt16(0x2);
    }
    if (*mode & 0x200) style->tsFlags |= s.tsFace;
    if (s.tsSize != style->tsSize) *mode &= ~UInt16(0x4);
    if (std::memcmp(&s.tsColor, &style->tsColor, sizeof(RGBColor)) != 0) *mode &= ~UInt16(0x8);
  }
}

Boolean TXContinuousStyle(UInt16* mode, TXTextStyle* textStyle, TXHandle rec) {
  const UInt16 wanted = *mode & kTXContinuousStyleBits;
  *mode = wanted;
  TXStyleAttributes result{};
  if ((*rec)->selStart == (*rec)->selEnd) {
    _TXSynchNullStyle(rec);
    const TXStyleAttributes typing = (*rec)->nullStyle;
    _TXCopyStyle(&typing, &result, 0, (wanted & 0xF) | kTXCopyReplaceFace);
    if (wanted & 0x200) result.tsFlags = typing.tsFace;
  } else {
    _TXContinuousStyleRange((*rec)->selStart, (*rec)->selEnd, &result, mode, rec);
  }
  if (textStyle) *textStyle = TXTextStyle{result.tsFont, result.tsFace, result.tsFlags, result.tsSize, result.tsColor};
  return *mode == wanted;
}

Boolean TXContinuousRuler(TXRuler* ruler, UInt32* mode, TXHandle rec) {
  TXRuler scratch{};
  TXRuler* result = ruler ? ruler : &scratch;
  const UInt32 wanted = *mode & kTXContinuousRulerBits;
  *mode = wanted;
  SInt32 run = TXOffsetToParaRun((*rec)->selStart, rec);
  _TXCopyRuler(&TXRulers(rec)[TXParaRuns(rec)[run].rulerIndex].ruler, result, wanted);
  while (*mode && run + 1 < (*rec)->nParaRuns && TXParaRuns(rec)[run + 1].paraStart < (*rec)->selEnd) {
    ++run;
    const TXRuler& r = TXRulers(rec)[TXParaRuns(rec)[run].rulerIndex].ruler;
    const struct {
      UInt32 bit;
      bool same;
    } fields[] = {
        {kTXRulerDirection, r.direction == result->direction},
        {kTXRulerAlignment, r.alignment == result->alignment},
        {kTXRulerLeftIndent, r.leftIndent == result->leftIndent},
        {kTXRulerRightIndent, r.rightIndent == result->rightIndent},
        {kTXRulerFirstLineIndent, r.firstLineIndent == result->firstLineIndent},
        {kTXRulerLineSpacing, r.lineSpacing == result->lineSpacing},
        {kTXRulerSpaceBefore, r.spaceBefore == result->spaceBefore},
        {kTXRulerSpaceAfter, r.spaceAfter == result->spaceAfter},
        {kTXRulerReserved, r.rulerReserved == result->rulerReserved},
        {kTXRulerBorderStyle, r.borderStyle == result->borderStyle},
    };
    for (const auto& f : fields)
      if (!f.same) *mode &= ~f.bit;
  }
  return *mode == wanted;
}
