// Font metrics of styles, font designators, font encodings, continuous style and ruler queries.
#include "textengine/txfonts.h"

#include "platform/core/pstring.h"
#include "platform/core/textencoding.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/keyboardscript.h"
#include "textengine/fonttable.h"
#include "textengine/txarrays.h"
#include "textengine/txportstate.h"
#include "textengine/txrecord.h"
#include "textengine/txruns.h"

#include <cstring>

namespace {

// A family's encoding when neither the font manager nor the script services know it: the
// region's own variant of the script, for the system script with the system region.
struct RegionalEncoding {
  ScriptCode script;
  RegionCode region;
  TextEncoding encoding;
};
constexpr RegionalEncoding kRegionalEncodings[] = {
    {4, 48, 140}, {7, 62, 152}, {28, 78, 236}, {0, 20, 6},  {0, 21, 37}, {0, 47, 37}, {0, 24, 35},
    {0, 25, 36},  {0, 66, 36},  {0, 68, 36},   {0, 39, 38}, {0, 50, 39}, {0, 75, 39}, {0, 76, 39},
    {0, 77, 39},  {0, 79, 39},  {0, 81, 40},
};

// The families whose name, in their script, decides their encoding.
struct NamedEncoding {
  ScriptCode script;
  const char* name;
  TextEncoding encoding;
};
constexpr NamedEncoding kNamedEncodings[] = {
    {smRoman, "Symbol", kTextEncodingMacSymbol},
    {smRoman, "Zapf Dingbats", kTextEncodingMacDingbats},
    {smUninterp, "VT100", kTextEncodingMacVT100},
};

bool sameName(ConstStr255Param name, const char* wanted) {
  Str255 other;
  CopyCStringToPascal(wanted, other);
  return name[0] && EqualString(name, other, false, true);
}

// The scripts beyond Roman that fonts can enable, and whether their characters take two bytes.
struct ScriptKind {
  ScriptCode script;
  bool twoByte;
};
constexpr ScriptKind kScriptKinds[] = {
    {smJapanese, true}, {smTradChinese, true}, {smKorean, true}, {smHebrew, false}, {smSimpChinese, true},
};

TextEncoding regionalEncoding(ScriptCode script) {
  const RegionCode region = script == GetScriptManagerVariable(smSysScript)
                                ? RegionCode(GetScriptManagerVariable(smRegionCode))
                                : kTextRegionDontCare;
  for (const RegionalEncoding& r : kRegionalEncodings)
    if (r.script == script && r.region == region) return r.encoding;
  return kTextEncodingMacRoman;
}

}  // namespace

SInt16 _TXResolveFontDesignator(SInt16 font) {
  if (font == systemFont) return GetSysFont();
  if (font == applFont) return GetAppFont();
  return font;
}

ScriptCode _TXFontFamilyToScript(SInt16 family) {
  return family < 0x4000 ? ScriptCode(smRoman) : ScriptCode((family - 0x3E00) / 512);
}

ScriptCode _TXFontScript(SInt16 font) { return _TXFontFamilyToScript(_TXResolveFontDesignator(font)); }

Boolean _TXIsRightToLeftScript(ScriptCode script) { return GetScriptVariable(script, smScriptRight) != 0; }

Boolean _TXIsRightToLeftFont(SInt16 font) { return _TXIsRightToLeftScript(_TXFontScript(font)); }

Boolean _TXIsScriptEnabled(ScriptCode script) {
  return script == smRoman || GetScriptVariable(script, smScriptEnabled) != 0;
}

std::vector<ScriptCode> _TXEnabledScripts() {
  std::vector<ScriptCode> scripts{smRoman};
  for (const ScriptKind& kind : kScriptKinds)
    if (_TXIsScriptEnabled(kind.script)) scripts.push_back(kind.script);
  return scripts;
}

SInt16 _TXEnabledScriptCount() { return SInt16(_TXEnabledScripts().size()); }

Boolean _TXHasTwoByteScript() {
  for (const ScriptKind& kind : kScriptKinds)
    if (kind.twoByte && _TXIsScriptEnabled(kind.script)) return true;
  return false;
}

Boolean _TXHasRightToLeftScript() {
  for (const ScriptKind& kind : kScriptKinds)
    if (_TXIsRightToLeftScript(kind.script) && _TXIsScriptEnabled(kind.script)) return true;
  return false;
}

SInt16 _TXScriptAppFont(ScriptCode script) {
  if (!_TXIsScriptEnabled(script)) script = ScriptCode(GetScriptManagerVariable(smSysScript));
  return SInt16(GetScriptVariable(script, smScriptAppFond));
}

ScriptCode _TXKeyboardScript() {
  const ScriptCode script = CurrentKeyScript();
  return _TXIsScriptEnabled(script) ? script : ScriptCode(GetScriptManagerVariable(smSysScript));
}

OSErr _TXFontFamilyToTextEncoding(SInt16 family, UInt32* encoding) {
  family = _TXResolveFontDesignator(family);
  const ScriptCode script = _TXFontFamilyToScript(family);
  Str255 name;
  GetFontName(family, name);
  for (const NamedEncoding& named : kNamedEncodings) {
    if (named.script == script && sameName(name, named.name)) {
      *encoding = named.encoding;
      return noErr;
    }
  }
  if (FMGetFontFamilyTextEncoding(family, encoding) == noErr) return noErr;
  if (UpgradeScriptInfoToTextEncoding(script, kTextLanguageDontCare, kTextRegionDontCare, name, encoding) == noErr)
    return noErr;
  *encoding = regionalEncoding(script);
  return noErr;
}

OSErr _TXTextEncodingToFontFamily(UInt32 encoding, SInt16* family) {
  ScriptCode script = smRoman;
  Str255 name;
  if (OSStatus err = RevertTextEncodingToScriptInfo(encoding, &script, nullptr, name)) return OSErr(err);
  if (name[0] == 0) {
    *family = _TXScriptAppFont(script);
    return noErr;
  }
  return _TXQDFontNameToFontFamily(name, 0, encoding, nullptr, family);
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
