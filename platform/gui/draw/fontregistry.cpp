// Font families: the classic family numbers and names, mapped to installed fonts, stable numbers
// for every other installed family, and the families of the scripts beyond Roman.
#include "platform/gui/draw/fontregistry.h"

#include "platform/core/asciitext.h"
#include "platform/core/macroman.h"
#include "platform/core/pstring.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <array>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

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
constexpr int kFirstScriptNumber = 0x3E00;
constexpr int kScriptNumberRange = 512;

// The scripts that number families of their own: the writing system that makes a family one of
// theirs, whether they run right to left, and the family they prefer as application font.
struct ScriptFamilies {
  SInt16 script;
  QFontDatabase::WritingSystem writing;
  bool rightToLeft;
  std::string_view preferred;
};
constexpr std::array<ScriptFamilies, 5> kScripts{{
    {1, QFontDatabase::Japanese, false, "Noto Sans CJK JP"},
    {2, QFontDatabase::TraditionalChinese, false, "Noto Sans CJK TC"},
    {3, QFontDatabase::Korean, false, "Noto Sans CJK KR"},
    {5, QFontDatabase::Hebrew, true, "DejaVu Sans"},
    {25, QFontDatabase::SimplifiedChinese, false, "Noto Sans CJK SC"},
}};

const ScriptFamilies* scriptFamilies(SInt16 script) {
  for (const auto& s : kScripts)
    if (s.script == script) return &s;
  return nullptr;
}

int firstNumberOf(SInt16 script) { return kFirstScriptNumber + kScriptNumberRange * script; }


const ClassicFamily* classicByNumber(SInt16 number) {
  if (number == applFont) number = kFontIDGeneva;
  for (const auto& f : kClassicFamilies)
    if (f.number == number && !f.name.empty()) return &f;
  return nullptr;
}

// Numbers the families in [first, first + range), each from a hash of its name, probing past
// collisions in name order.
void numberFamilies(QStringList names, int first, int range, std::map<SInt16, std::string>* families) {
  names.sort(Qt::CaseInsensitive);
  // A range holds so many numbers: families past that many go unnumbered rather than searching
  // a full range for ever.
  if (names.size() > range) names.erase(names.begin() + range, names.end());
  for (const QString& family : names) {
    const std::string utf8 = family.toStdString();
    UInt32 hash = 2166136261u;
    for (unsigned char c : AsciiLowered(utf8)) hash = (hash ^ c) * 16777619u;
    int number = first + int(hash % UInt32(range));
    while (families->count(SInt16(number))) number = number + 1 >= first + range ? first : number + 1;
    families->emplace(SInt16(number), utf8);
  }
}

// Installed families by number, the scripts' numbers after the Roman ones, made once the
// application exists (fonts do not change while the engine runs).
const std::map<SInt16, std::string>& installedFamilies() {
  static std::map<SInt16, std::string> families;
  static bool built = false;
  if (built || !QGuiApplication::instance()) return families;
  built = true;
  numberFamilies(QFontDatabase::families(), kFirstInstalledNumber, kInstalledNumberRange, &families);
  for (const auto& s : kScripts)
    numberFamilies(QFontDatabase::families(s.writing), firstNumberOf(s.script), kScriptNumberRange, &families);
  return families;
}

// The families of a script in number order; [begin, end) of installedFamilies().
auto familiesOf(SInt16 script) {
  const auto& families = installedFamilies();
  const int first = script == 0 ? kFirstInstalledNumber : firstNumberOf(script);
  const int last = script == 0 ? 0x4000 : first + kScriptNumberRange;
  return std::pair{families.lower_bound(SInt16(first)), families.lower_bound(SInt16(std::min(last, 0x7FFF)))};
}

FMFontFamily installedInScript(std::string_view wanted, SInt16 script) {
  const auto [begin, end] = familiesOf(script);
  for (auto it = begin; it != end; ++it)
    if (AsciiEqualIgnoringCase(it->second, wanted)) return it->first;
  return kInvalidFontFamily;
}

// A script's application font: its preferred family when installed, else its first.
SInt16 scriptAppFont(const ScriptFamilies& s) {
  const FMFontFamily preferred = installedInScript(s.preferred, s.script);
  if (preferred != kInvalidFontFamily) return preferred;
  const auto [begin, end] = familiesOf(s.script);
  return begin == end ? SInt16(0) : begin->first;
}

struct Replacement {
  std::string_view name;
  SInt16 family;
};
constexpr Replacement kStandardReplacements[] = {
    {"Times New Roman", kFontIDTimes}, {"Arial", kFontIDHelvetica}, {"Courier New", kFontIDCourier}};

// A Roman family by its name: a classic one, else an installed one.
FMFontFamily RomanFamilyNamed(std::string_view name) {
  for (const auto& f : kClassicFamilies)
    if (!f.name.empty() && AsciiEqualIgnoringCase(f.name, name)) return f.number;
  return installedInScript(name, 0);
}

std::string WithoutSpaces(std::string_view name) {
  std::string out;
  for (char c : name)
    if (c != ' ') out += c;
  return out;
}

// The family whose font has the full name (the family's name, a space, one of its styles) or the
// PostScript name (the family's name without spaces, a hyphen, anything).
FMFontFamily FamilyOfFontName(std::string_view name) {
  std::vector<std::pair<std::string, SInt16>> families;
  for (const auto& f : kClassicFamilies)
    if (!f.name.empty()) families.emplace_back(std::string(f.installed), f.number);
  const auto [begin, end] = familiesOf(0);
  for (auto it = begin; it != end; ++it) families.emplace_back(it->second, it->first);
  const std::size_t hyphen = name.find('-');
  for (const auto& [family, number] : families) {
    const std::string_view own = classicByNumber(number) ? classicByNumber(number)->name : std::string_view(family);
    if (hyphen != std::string_view::npos && AsciiEqualIgnoringCase(WithoutSpaces(own), name.substr(0, hyphen)))
      return number;
    if (name.size() <= own.size() + 1 || name[own.size()] != ' ' || !AsciiEqualIgnoringCase(name.substr(0, own.size()), own))
      continue;
    const QString style = QString::fromUtf8(name.substr(own.size() + 1));
    for (const QString& each : QFontDatabase::styles(QString::fromStdString(family)))
      if (each.compare(style, Qt::CaseInsensitive) == 0) return number;
  }
  return kInvalidFontFamily;
}

}  // namespace

SInt16 DocumentFontFamily(std::string_view macname, SInt16 fallback) {
  const std::string name = MacRomanToUTF8(macname);
  if (const FMFontFamily family = RomanFamilyNamed(name); family != kInvalidFontFamily) return family;
  if (const FMFontFamily family = FamilyOfFontName(name); family != kInvalidFontFamily) return family;
  for (const Replacement& r : kStandardReplacements)
    if (AsciiEqualIgnoringCase(r.name, name)) return r.family;
  return fallback;
}

FMFontFamily FMGetFontFamilyFromName(ConstStr255Param name) {
  if (!name) return kInvalidFontFamily;
  return RomanFamilyNamed(MacRomanToUTF8(PascalView(name)));
}

FMFontFamily FMGetFontFamilyFromNameInScript(ConstStr255Param name, SInt16 script) {
  if (script == 0) return FMGetFontFamilyFromName(name);
  if (!name || !scriptFamilies(script)) return kInvalidFontFamily;
  return installedInScript(MacRomanToUTF8(PascalView(name)), script);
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
  *encoding = UInt32(ScriptOfFontFamily(family));  // each script's encoding has the script's number
  return noErr;
}

SInt16 ScriptOfFontFamily(SInt16 familyID) {
  return familyID < 0x4000 ? SInt16(0) : SInt16((familyID - kFirstScriptNumber) / kScriptNumberRange);
}

SInt32 GetScriptVariable(SInt16 script, SInt16 selector) {
  const ScriptFamilies* s = scriptFamilies(script);
  if (script != 0 && !s) return 0;
  switch (selector) {
    case smScriptEnabled: return !s || scriptAppFont(*s) != 0;
    case smScriptRight: return s && s->rightToLeft;
    case smScriptSysFond: return s ? scriptAppFont(*s) : GetSysFont();
    case smScriptAppFond: return s ? scriptAppFont(*s) : GetAppFont();
    default: return 0;
  }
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
