// The printer and paper words over the printing session: orientation, range, copies, printers,
// model and driver, and paper sizes by points, inches or name.
#include "media/printing/printerproperties.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "media/printing/printsession.h"
#include "platform/core/bigendian.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "script/tokens.h"
#include "values/fred.h"
#include "values/fredbuilders.h"
#include "values/resulttext.h"
#include "values/stringlists.h"
#include "values/strings.h"

namespace {

// Answers and changes the script's printer and paper properties. Getters reach the shared state in
// printstate() through ensureprintsession, or through preparedformat when they need page geometry,
// and put their answer into a fred; setters write to the same settings or page format, so the next
// print and the next getter see the change. Names pass from UTF-8 to Mac Roman on the way out.
// Paper sizes share one formatter, papersizetext, which also serves setpapersize for comparing
// what was asked with what the printer offers.
constexpr short kErrPrinting = 135;
constexpr short kErrBadWord = 2;
constexpr short kPaperNames = 205;

short sessionerror(OSStatus status) { return printstatuserror(status); }

// The session and a page format prepared without dialog.
short preparedformat() {
  if (const OSStatus status = ensureprintsession()) return sessionerror(status);
  UInt8 accepted = 0;
  if (const OSStatus status = MyPreparePageFormat(&accepted, 1)) return sessionerror(status);
  return 0;
}

short textvalue(std::string_view macroman, fred* value) {
  return charstonewfred(macroman.data(), long(macroman.size()), value);
}

// A name of the printing system as Mac Roman text of at most 255 bytes; false when it has none.
bool macromanname(const std::string& utf8, std::string* out) {
  if (!UTF8ToMacRoman(utf8, out)) return false;
  // A Pascal string's length byte holds at most 255, and setprinter compares names in that form.
  if (out->size() > 255) out->resize(255);
  return true;
}

printsessionstate& state() { return printstate(); }

std::string currentprinter() { return state().settings.printer; }

// The reversed landscape counts as turned too, so both landscapes share one answer.
bool turned(SInt16 orientation) { return orientation == kLandscape || orientation == kReverseLandscape; }

short getprintablerect(fred* value) {
  if (const short err = preparedformat()) return err;
  const printrect page = adjustedpagerect(state().format);
  Rect r{SInt16(page.top), SInt16(page.left), SInt16(page.bottom), SInt16(page.right)};
  const bool tall = r.bottom - r.top > r.right - r.left, wide = r.right - r.left > r.bottom - r.top;
  // When the shape contradicts the orientation, the sides are swapped. A landscape format with top
  // 18, left 18, bottom 774, right 594 becomes 18, 18, 594, 774; a square is left alone.
  if ((turned(state().format.orientation) && tall) || (!turned(state().format.orientation) && wide)) {
    r = Rect{r.left, r.top, r.right, r.bottom};
  }
  return rectonewfred(&r, value);
}

short getprintorientation(fred* value) {
  if (const short err = preparedformat()) return err;
  const SInt16 o = state().format.orientation;
  return textvalue(turned(o) ? "landscape" : (o == kPortrait || o == kReversePortrait ? "portrait" : "unknown"), value);
}

short getprintrange(fred* value) {
  if (const OSStatus status = ensureprintsession()) return sessionerror(status);
  printsessionstate& s = state();
  // Asking for the range also copies it from the settings into the session, where the card loop
  // reads its limits.
  s.firstpage = s.settings.firstpage;
  s.lastpage = s.settings.lastpage;
  // The open-ended last page, 0xFFFFFFFF, is reported as kAllPages.
  return loctonewfred(long(std::min<UInt32>(s.firstpage, kAllPages)), long(std::min<UInt32>(s.lastpage, kAllPages)),
                      value);
}

short getprintcopies(fred* value) {
  if (const OSStatus status = ensureprintsession()) return sessionerror(status);
  return longtonewfred(SInt32(state().settings.copies), value);
}

short getprinter(fred* value) {
  if (const OSStatus status = ensureprintsession()) return sessionerror(status);
  std::string name;
  if (!macromanname(currentprinter(), &name)) return kErrPrinting;
  return textvalue(name, value);
}

short getprinters(fred* value) {
  if (const OSStatus status = ensureprintsession()) return sessionerror(status);
  int current = -1;
  std::string lines;
  const std::vector<std::string> names = printernames(&current);
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) lines += '\r';
    std::string name;
    // A name that does not convert leaves an empty line, so the other lines keep the position
    // their printer has in the list.
    if (macromanname(names[i], &name)) lines += name;
  }
  return textvalue(lines, value);
}

short getprintermodel(fred* value) {
  if (const OSStatus status = ensureprintsession()) return sessionerror(status);
  std::string model;
  if (!macromanname(printermodel(currentprinter()), &model)) return kErrPrinting;
  return textvalue(model, value);
}

// No printing system here reports a driver's release: it answers "not available".
short getprinterdriver(fred* value) {
  if (const OSStatus status = ensureprintsession()) return sessionerror(status);
  printstatustext(kPMGeneralError);
  return stringtonewfred(resultstr(108), value);
}

short getpapersize(SInt16 modifier, fred* value) {
  if (const short err = preparedformat()) return err;
  const printrect paper = unadjustedpaperrect(state().format);
  return textvalue(papersizetext(paper.right - paper.left, paper.bottom - paper.top, modifier), value);
}

short getpapersizes(SInt16 modifier, fred* value) {
  if (const short err = preparedformat()) return err;
  std::string lines;
  for (const printpaper& paper : printerpapers(currentprinter())) {
    if (!lines.empty()) lines += '\r';
    lines += papersizetext(paper.width, paper.height, modifier);
  }
  return textvalue(lines, value);
}

// The form a paper size text is written in.
SInt16 papertextform(std::string_view text) {
  // x is left out because it separates the two numbers. So `612x792` is points, `8.50x11.00` is
  // inches, and a text with another letter, such as `Letter`, is a name.
  const bool named = std::any_of(text.begin(), text.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) && c != 'x' && c != 'X';
  });
  if (named) return tkname;
  return text.find('.') != std::string_view::npos ? tkinches : 0;
}

// "%*.2f" with a field width that never pads.
std::string inches(double points) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", points / 72.0);
  return buffer;
}

struct papername {
  std::string name;
  SInt32 width, height;
};

// The entries of the paper-name list that carry a size; empty when one does not read.
std::vector<papername> papernames(short listid) {
  std::vector<papername> names;
  const Handle list = GetResource(fourcc("STR#"), listid);
  // The list starts with a two-byte count, so anything shorter has no entries.
  if (list == nullptr || GetHandleSize(list) < 2) return names;
  const auto* bytes = reinterpret_cast<const UInt8*>(*list);
  const Size size = GetHandleSize(list);
  const UInt16 count = getbe16(bytes);
  Size at = 2;
  for (UInt16 i = 0; i < count && at < size; ++i) {
    const UInt8 length = bytes[at];
    // An entry whose length runs past the resource ends the reading; the entries before it are
    // kept.
    if (at + 1 + length > size) break;
    const std::string entry(reinterpret_cast<const char*>(bytes + at + 1), length);
    at += 1 + length;
    const size_t equals = entry.find('=');
    // An entry without an equals sign carries no size and is passed over.
    if (equals == std::string::npos) continue;
    size_t from = equals + 1;
    // A return may stand between the equals sign and the size; it is skipped.
    if (from < entry.size() && entry[from] == '\r') ++from;
    int w = 0, h = 0;
    // `Letter=612x792` reads as name, width and height. One entry with an unreadable size discards
    // the whole list, so lookups then find no name.
    if (std::sscanf(entry.c_str() + from, "%dx%d", &w, &h) != 2) return {};
    names.push_back({entry.substr(0, equals), w, h});
  }
  return names;
}

}  // namespace

std::string papersizetext(double width, double height, SInt16 modifier) {
  // There are 72 points to the inch, so 612 by 792 becomes `8.50x11.00`.
  if (modifier == tkinches) return inches(width) + "x" + inches(height);
  if (modifier == tkname) {
    Str255 name;
    // A Point holds the vertical part first, hence height before width. The fractions are cut off,
    // which the lookup's tolerance makes up for: 841.89 becomes 841 and still finds an entry of
    // 842.
    const Point size{SInt16(height), SInt16(width)};
    if (pixelstosizename(kPaperNames, size, name)) return std::string(reinterpret_cast<char*>(name + 1), name[0]);
    return "Custom";
  }
  char buffer[32];
  // In points the fractions are dropped, so 595.28 by 841.89 reads `595x841`.
  std::snprintf(buffer, sizeof buffer, "%dx%d", int(width), int(height));
  return buffer;
}

short pixelstosizename(short listid, Point size, StringPtr name) {
  name[0] = 0;
  const std::vector<papername> names = papernames(listid);
  // The tolerance is the outer loop, so an exact match late in the list wins over a near one
  // earlier. The sides may differ by up to two points.
  for (SInt32 tolerance = 0; tolerance <= 2; ++tolerance) {
    for (const papername& entry : names) {
      const auto near = [tolerance](SInt32 a, SInt32 b) { return std::abs(a - b) <= tolerance; };
      // The sides are tried both ways round, so a sheet lying on its side gets the same name.
      if ((near(entry.width, size.h) && near(entry.height, size.v)) ||
          (near(entry.width, size.v) && near(entry.height, size.h))) {
        SetPascal(name, entry.name);
        return 1;
      }
    }
  }
  return 0;
}

short printervalue(SInt16 word, SInt16 modifier, fred* value) {
  short result = 0;
  switch (word) {
    case tkprintablerect: result = getprintablerect(value); break;
    case tkprintorientation: result = getprintorientation(value); break;
    case tkprintrange: result = getprintrange(value); break;
    case tkprintcopies: result = getprintcopies(value); break;
    case tkprinter: result = getprinter(value); break;
    case tkprinters: result = getprinters(value); break;
    case tkprintermodel: result = getprintermodel(value); break;
    case tkprinterdriver: result = getprinterdriver(value); break;
    case tkpapersize: result = getpapersize(modifier, value); break;
    // Words not listed above fall to the paper sizes, so a new property needs a case of its own.
    default: result = getpapersizes(modifier, value); break;
  }
  return maskBadOSVersionErr(result);
}

short setprintorientation(SInt16 word) {
  // The word is checked before the session is touched, so a wrong one changes nothing and raises
  // no printer error.
  if (word != tkportrait && word != tklandscape) return kErrBadWord;
  if (const short err = preparedformat()) return err;
  state().format.orientation = word == tkportrait ? kPortrait : kLandscape;
  return 0;
}

short setprintrange(SInt32 first, SInt32 last) {
  if (const OSStatus status = ensureprintsession()) return sessionerror(status);
  printsettings& s = state().settings;
  // Zero for both means no limit and restores the full range.
  if (first == 0 && last == 0) {
    s.firstpage = 1;
    s.lastpage = 0xFFFFFFFF;
    return 0;
  }
  first = std::clamp<SInt32>(first, 1, SInt32(kAllPages));
  // The last page is raised to the first when it lies below it, so 5 to 3 becomes 5 to 5.
  last = std::max(std::min<SInt32>(last, SInt32(kAllPages)), first);
  s.firstpage = UInt32(first);
  s.lastpage = UInt32(last);
  return 0;
}

short setprintcopies(SInt32 count) {
  if (const OSStatus status = ensureprintsession()) return sessionerror(status);
  // Zero and negative counts become one copy.
  state().settings.copies = UInt32(std::clamp<SInt32>(count, 1, SInt32(kAllPages)));
  return 0;
}

short setprinter(ConstStr255Param name) {
  if (const OSStatus status = ensureprintsession()) return sessionerror(status);
  int current = -1;
  for (const std::string& printer : printernames(&current)) {
    std::string macroman;
    if (!macromanname(printer, &macroman)) continue;
    Str255 candidate;
    SetPascal(candidate, macroman);
    // Compared in the form getprinter reports, so a name read from that property finds its printer
    // again. The stored setting is the printing system's own UTF-8 name, and the first match wins.
    if (myequalstring(candidate, name)) {
      state().settings.printer = printer;
      break;
    }
  }
  // The page format was prepared under the former setting, so it is released and prepared again. A
  // name that matches nothing leaves the printer as it was.
  MyReleasePageFormat();
  return preparedformat();
}

short setpapersize(ConstStr255Param text) {
  if (const short err = preparedformat()) return err;
  const std::string wanted(reinterpret_cast<const char*>(text + 1), text[0]);
  const SInt16 form = papertextform(wanted);
  for (const printpaper& paper : printerpapers(currentprinter())) {
    Str255 candidate, asked;
    // The offered sizes are written in the same form as the request, so names meet names and
    // points meet points; a request in inches is compared with text such as `8.50x11.00`.
    SetPascal(candidate, papersizetext(paper.width, paper.height, form));
    SetPascal(asked, wanted);
    if (!myequalstring(candidate, asked)) continue;
    // printermargins is handed the whole page format to fill in for the new paper, so the
    // orientation is kept aside and put back.
    const SInt16 orientation = state().format.orientation;
    printermargins(currentprinter(), paper, &state().format);
    state().format.orientation = orientation;
    return 0;
  }
  // A size the printer does not offer is told through the print result; the format stays as it was
  // and the script gets no error.
  putprintresult(83);
  return 0;
}
