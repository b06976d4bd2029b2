// Font families: the classic family numbers and names, mapped to installed fonts, and stable
// numbers for every other installed family.
#include "platform/gui/draw/fontregistry.h"

#include "platform/core/asciitext.h"
#include "platform/core/macroman.h"
#include "platform/core/pstring.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <array>
#include <map>
#include <string_view>

namespace {

struct ClassicFamily {
  SInt16 number;
  std::string_view name;       // Mac Roman (all ASCII)
  std::string_view installed;  // family that draws it
};

constexpr std::array<ClassicFamily, 17> kClassicFamilies{{
    {systemFont, "Lucida Grande", "DejaVu Sans"},
    {kFontIDNewYork, "New York", "DejaVu Serif"},
    {kFontIDGeneva, "Geneva", "DejaVu Sans"},
    {kFontIDMonaco, "Monaco", "DejaVu Sans Mono"},
    {kFontIDVenice, "Venice", "DejaVu Serif"},
    {kFontIDLondon, "London", "DejaVu Serif"},
    {kFontIDAthens, "Athens", "DejaVu Sans"},
    {kFontIDSanFrancisco, "San Francisco", "DejaVu Sans"},
    {kFontIDToronto, "Toronto", "DejaVu Serif"},
    {kFontIDCairo, "Cairo", "DejaVu Sans"},
    {kFontIDLosAngeles, "Los Angeles", "DejaVu Sans"},
    {kFontIDTimes, "Times", "Liberation Serif"},
    {kFontIDHelvetica, "Helvetica", "Liberation Sans"},
    {kFontIDCourier, "Courier", "Liberation Mono"},
    {kFontIDSymbol, "Symbol", "DejaVu Sans"},
    {kFontIDMobile, "Mobile", "DejaVu Sans"},
    {applFont, "", ""},  // resolved to the application font's family below
}};

// Installed families stay below 0x4000: numbers from there on belong to the non-Roman scripts.
constexpr SInt16 kFirstInstalledNumber = 1024;
constexpr int kInstalledNumberRange = 0x4000 - kFirstInstalledNumber;

const ClassicFamily* classicByNumber(SInt16 number) {
  if (number == applFont) number = kFontIDGeneva;
  for (const auto& f : kClassicFamilies)
    if (f.number == number && !f.name.empty()) return &f;
  return nullptr;
}

// Installed families by number, made once the application exists (fonts do not change while
// the engine runs). Numbers come from a hash of the name, probing past collisions in name order.
const std::map<SInt16, std::string>& installedFamilies() {
  static std::map<SInt16, std::string> families;
  static bool built = false;
  if (built || !QGuiApplication::instance()) return families;
  built = true;
  QStringList names = QFontDatabase::families();
  names.sort(Qt::CaseInsensitive);
  for (const QString& family : names) {
    const std::string utf8 = family.toStdString();
    UInt32 hash = 2166136261u;
    for (unsigned char c : AsciiLowered(utf8)) hash = (hash ^ c) * 16777619u;
    SInt16 number = SInt16(kFirstInstalledNumber + int(hash % kInstalledNumberRange));
    while (families.count(number))
      number = SInt16(number + 1 >= kFirstInstalledNumber + kInstalledNumberRange ? kFirstInstalledNumber : number + 1);
    families.emplace(number, utf8);
  }
  return families;
}

}  // namespace

FMFontFamily FMGetFontFamilyFromName(ConstStr255Param name) {
  if (!name) return kInvalidFontFamily;
  const std::string wanted = MacRomanToUTF8(PascalView(name));
  for (const auto& f : kClassicFamilies)
    if (!f.name.empty() && AsciiEqualIgnoringCase(f.name, wanted)) return f.number;
  for (const auto& [number, family] : installedFamilies())
    if (AsciiEqualIgnoringCase(family, wanted)) return number;
  return kInvalidFontFamily;
}

OSStatus FMGetFontFamilyName(FMFontFamily family, Str255 name) {
  if (!name) return paramErr;
  if (const ClassicFamily* f = classicByNumber(family)) {
    SetPascal(name, f->name);
    return noErr;
  }
  const auto& families = installedFamilies();
  const auto it = families.find(family);
  if (it == families.end()) {
    SetPascal(name, "");
    return kFMInvalidFontFamilyErr;
  }
  SetPascal(name, UTF8ToMacRomanLossy(it->second));
  return noErr;
}

OSStatus FMGetFontFamilyTextEncoding(FMFontFamily family, UInt32* encoding) {
  if (!encoding) return paramErr;
  if (!classicByNumber(family) && !installedFamilies().count(family)) return kFMInvalidFontFamilyErr;
  *encoding = 0;  // every family here draws Mac Roman text
  return noErr;
}

void GetFNum(ConstStr255Param name, SInt16* familyID) {
  if (!familyID) return;
  const FMFontFamily family = FMGetFontFamilyFromName(name);
  *familyID = family == kInvalidFontFamily ? SInt16(systemFont) : family;
}

void GetFontName(SInt16 familyID, Str255 name) { FMGetFontFamilyName(familyID, name); }

SInt16 GetSysFont() { return systemFont; }
SInt16 GetAppFont() { return kFontIDGeneva; }
SInt16 GetDefFontSize() { return 12; }

std::string InstalledFamilyFor(SInt16 familyID) {
  if (const ClassicFamily* f = classicByNumber(familyID)) return std::string(f->installed);
  const auto& families = installedFamilies();
  const auto it = families.find(familyID);
  return it == families.end() ? std::string(classicByNumber(systemFont)->installed) : it->second;
}
