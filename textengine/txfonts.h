// Font side of the text engine: metrics of a style, the special font numbers, text encodings of
// fonts, and which style or ruler attributes stay the same over the selection.
#pragma once

#include "textengine/txtypes.h"

#include <vector>

// The caller's text style in style queries: font, face, face mask, size and colour.
struct TXTextStyle {
  SInt16 tsFont;
  UInt8 tsFace;
  UInt8 tsFaceMask;
  SInt16 tsSize;
  RGBColor tsColor;
};

// Continuous-style mode bits.
enum : UInt16 { kTXContinuousStyleBits = 0x20F };
// Continuous-ruler mode bits.
constexpr UInt32 kTXContinuousRulerBits = 0x6FF;

// runHeight and runAscent from the style's font, size (0 becomes 12) and face.
OSErr _TXCalcFontMetrics(TXStyleAttributes* style, TXHandle rec);
// 0 gives the system font, 1 the application font, any other number itself.
SInt16 _TXResolveFontDesignator(SInt16 font);
// Script of a family number: Roman below 0x4000, else (family - 0x3E00) / 512.
ScriptCode _TXFontFamilyToScript(SInt16 family);
// Script of a style's font, the system and application designators resolved.
ScriptCode _TXFontScript(SInt16 font);
// Whether a script, or the script of a style's font, is written right to left.
Boolean _TXIsRightToLeftScript(ScriptCode script);
Boolean _TXIsRightToLeftFont(SInt16 font);
// Roman always; another script while a font of it is installed.
Boolean _TXIsScriptEnabled(ScriptCode script);
// How many scripts are enabled (1: Roman alone).
SInt16 _TXEnabledScriptCount();
// The enabled scripts: Roman first, then the others in script order.
std::vector<ScriptCode> _TXEnabledScripts();
// Whether an enabled script writes two-byte characters, and whether one runs right to left.
Boolean _TXHasTwoByteScript();
Boolean _TXHasRightToLeftScript();
// The application font of a script; of the system script when that script is not enabled.
SInt16 _TXScriptAppFont(ScriptCode script);
// The keyboard's script while it is enabled, else the system script.
ScriptCode _TXKeyboardScript();
// Text encoding of a font family: the symbol families by name (Symbol, Zapf Dingbats in Roman,
// VT100 in script 32), else the font manager's, else the script's, else the region's. Always 0.
OSErr _TXFontFamilyToTextEncoding(SInt16 family, UInt32* encoding);
// A family for text in the encoding: the encoding's symbol family by name, else the application
// font of the encoding's script; the converter's error for an encoding it cannot revert to a
// script.
OSErr _TXTextEncodingToFontFamily(UInt32 encoding, SInt16* family);

Boolean TXContinuousStyle(UInt16* mode, TXTextStyle* textStyle, TXHandle rec);
void _TXContinuousStyleRange(SInt32 start, SInt32 end, TXStyleAttributes* style, UInt16* mode, TXHandle rec);
Boolean TXContinuousRuler(TXRuler* ruler, UInt32* mode, TXHandle rec);
