// Font side of the text engine: metrics of a style, the special font numbers, text encodings of
// fonts, and which style or ruler attributes stay the same over the selection.
#pragma once

#include "textengine/txtypes.h"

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
// Text encoding of a font family. Every installed family is in the Roman script here, so the
// encoding is Mac Roman except for the two symbol families.
OSErr _TXFontFamilyToTextEncoding(SInt16 family, UInt32* encoding);

Boolean TXContinuousStyle(UInt16* mode, TXTextStyle* textStyle, TXHandle rec);
void _TXContinuousStyleRange(SInt32 start, SInt32 end, TXStyleAttributes* style, UInt16* mode, TXHandle rec);
Boolean TXContinuousRuler(TXRuler* ruler, UInt32* mode, TXHandle rec);
