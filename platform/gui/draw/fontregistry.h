// Font families: the classic family numbers and names, mapped to installed fonts, and stable
// numbers for every other installed family.
//
// Numbers 0 to 24 are the classic families (0 the system font, 1 the application font, which
// is Geneva); each draws with a metric-compatible or look-alike installed font. Every other
// installed family gets a number from 1024 up to 0x3FFF, derived from its name so that it stays the same
// from run to run while the installed fonts stay the same. Names are Mac Roman and compared
// without regard to case. Installed families are known only while the GUI application exists.
//
// The scripts Japanese (1), traditional Chinese (2), Korean (3), Hebrew (5) and simplified
// Chinese (25) number their families from 0x3E00 + 512 x script, 512 numbers a script, again
// from the name: every installed family that writes a script has a number there too, and draws
// that script's encoding under it. A script is enabled while one of its families is installed.
#pragma once

#include "platform/core/mactypes.h"

#include <string>
#include <string_view>

enum : SInt16 {
  systemFont = 0,
  applFont = 1,
  kFontIDNewYork = 2,
  kFontIDGeneva = 3,
  kFontIDMonaco = 4,
  kFontIDVenice = 5,
  kFontIDLondon = 6,
  kFontIDAthens = 7,
  kFontIDSanFrancisco = 8,
  kFontIDToronto = 9,
  kFontIDCairo = 11,
  kFontIDLosAngeles = 12,
  kFontIDTimes = 20,
  kFontIDHelvetica = 21,
  kFontIDCourier = 22,
  kFontIDSymbol = 23,
  kFontIDMobile = 24,
};

// Family number of a name; 0 (the system font) when no family has that name.
void GetFNum(ConstStr255Param name, SInt16* familyID);
// Name of a family number; an empty string for a number no family has.
void GetFontName(SInt16 familyID, Str255 name);
// The newer lookups: -1 (kInvalidFontFamily) for a name no family has; kFMInvalidFontFamilyErr
// for a number no family has.
using FMFontFamily = SInt16;
constexpr FMFontFamily kInvalidFontFamily = -1;
enum : OSStatus { kFMInvalidFontFamilyErr = -985 };
FMFontFamily FMGetFontFamilyFromName(ConstStr255Param name);
OSStatus FMGetFontFamilyName(FMFontFamily family, Str255 name);
// The text encoding a family draws: its script's (Mac Roman below 0x4000); kFMInvalidFontFamilyErr
// for a number no family has.
OSStatus FMGetFontFamilyTextEncoding(FMFontFamily family, UInt32* encoding);
// The number of a name among the families of a script (Roman: FMGetFontFamilyFromName);
// kInvalidFontFamily when none of them has the name.
FMFontFamily FMGetFontFamilyFromNameInScript(ConstStr255Param name, SInt16 script);

// The family of a font name another program's document gives: the family of that name, else the
// one with a font of that full name ("DejaVu Sans Bold") or PostScript name ("Helvetica-Bold",
// "DejaVuSans-Bold"), else the classic family that stands in for a common one ("Times New
// Roman", "Arial", "Courier New"), else the fallback. The name is Mac Roman; the system font's
// name gives the system font.
SInt16 DocumentFontFamily(std::string_view name, SInt16 fallback);

// The script whose numbers hold a family number: 0 (Roman) below 0x4000.
SInt16 ScriptOfFontFamily(SInt16 familyID);

// Per-script variables: whether the script is enabled, whether it is written right to left, and
// its system and application fonts (0 for a script with no family installed).
enum : SInt16 { smScriptEnabled = 4, smScriptRight = 6, smScriptSysFond = 12, smScriptAppFond = 14 };
SInt32 GetScriptVariable(SInt16 script, SInt16 selector);

SInt16 GetSysFont();
SInt16 GetAppFont();
SInt16 GetDefFontSize();

// The installed family (UTF-8) that draws a family number; unknown numbers draw with the
// system font's family.
std::string InstalledFamilyFor(SInt16 familyID);
