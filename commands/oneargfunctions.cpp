// One-argument functions.
#include "commands/oneargfunctions.h"

#include <md5.h>

#include <array>
#include <string>
#include <string_view>

#include "commands/funforms.h"
#include "commands/functions.h"
#include "commands/mergefunctions.h"
#include "commands/plainoperands.h"
#include "platform/core/asciitext.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "media/mediaroutes.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokenizer.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/projectrecord.h"
#include "system/filerefs.h"
#include "system/pathforms.h"
#include "values/chunks.h"
#include "values/conversions.h"
#include "values/encoding.h"
#include "values/fred.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"
#include "values/runtime.h"
#include "values/stringlists.h"
#include "values/twobyte.h"
#include "values/strings.h"
#include "values/variables.h"

namespace {

constexpr short kErrWrongKind = 2;
constexpr UInt32 kControlDefaultsFlag = 0x200000;
constexpr short kErrNoSuchPath = 186;
constexpr short kErrBadHex = 209;
constexpr short kErrNoMusic = 118;
constexpr short kInstrumentNames = 2000;
constexpr short kInvalidEscapeResult = 113;
// Instrument list entries 129 to 135 are the drum kits.
constexpr std::array<long, 7> kDrumKits = {16385, 16393, 16401, 16409, 16410, 16429, 16433};

constexpr bool isspacebyte(char c) { return c == ' ' || (c >= 9 && c <= 13); }

short textof(fred* f, std::string* out) {
  if (const short err = formatfred(f, kFredHand)) return err;
  *out = std::string(fredtextview(f));
  return 0;
}

// Replaces the value by a new text.
short settext(fred* value, std::string_view text) {
  disposfred(value);
  return adopttexthand(guardedptrtohand(text.data(), Size(text.size())), value);
}

// The first 255 bytes of the text as a length-prefixed string.
void shortstring(std::string_view text, Str255 out) { SetPascal(out, text.substr(0, 255)); }

// isNumber and isReservedWord: the value's text, read where it is, as a length-prefixed string.
short textpredicate(SInt16 word, fred* value) {
  Str255 scratch;
  const std::string_view text = fredtextform(value, scratch);
  bool yes = !text.empty();
  if (yes && word == tkisnumber) {
    yes = readsasnumber(text);
  } else if (yes) {
    Str255 s;
    shortstring(text, s);
    yes = badname(s) != 0;
  }
  disposfred(value);
  return booltonewfred(yes, value);
}

short hextostring(const std::string& text, std::string* out) {
  out->clear();
  if (text.size() < 2) return 0;
  int high = -1;
  for (char c : text) {
    if (c == 13 || c == 10 || c == ' ' || c == 9) continue;
    const int digit = HexDigitValue(c);
    if (digit < 0) return kErrBadHex;
    if (high < 0) {
      high = digit;
    } else {
      out->push_back(char(high * 16 + digit));
      high = -1;
    }
  }
  return 0;
}

std::string stringtohex(std::string_view text) {
  static constexpr std::string_view digits = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 2);
  for (unsigned char c : text) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

std::string digest(std::string_view text) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const unsigned char*>(text.data()), text.size());
  unsigned char sum[16];
  MD5Final(sum, &context);
  static constexpr std::string_view digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : sum) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

short encode(const std::string& text, std::string* out) {
  const long room = HTUU_encodedroom(long(text.size()));
  Handle buffer = guardednewhandle(room);
  if (buffer == nullptr) return kErrNoMemory;
  const long length = HTUU_encode(reinterpret_cast<const unsigned char*>(text.data()), long(text.size()), *buffer, room);
  out->assign(*buffer, size_t(length));
  DisposeHandle(buffer);
  return 0;
}

short decode(std::string text, std::string* out) {
  const long room = long(text.size()) + 2;
  Handle buffer = guardednewhandle(room);
  if (buffer == nullptr) return kErrNoMemory;
  text.push_back('\0');
  const long length = HTUU_decode(text.c_str(), reinterpret_cast<unsigned char*>(*buffer), room);
  out->assign(*buffer, size_t(length));
  DisposeHandle(buffer);
  return 0;
}

// Capitals at word starts and after white space, lower case elsewhere.
std::string title(std::string text) {
  bool wordstart = true;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (wordstart && !isspacebyte(c)) {
      text[i] = AsciiUpper(c);
      wordstart = false;
    } else if (isspacebyte(c)) {
      if (i + 1 < text.size()) text[i + 1] = AsciiUpper(text[i + 1]);
      ++i;
    } else {
      text[i] = AsciiLower(c);
    }
  }
  return text;
}

long midinametonum(const std::string& text) {
  Str255 name;
  shortstring(text, name);
  for (short i = 1; i <= 135; ++i) {
    Str255 entry;
    GetIndString(entry, kInstrumentNames, i);
    if (entry[0] == 0 || !EqualString(name, entry, false, true)) continue;
    return i <= 128 ? i : kDrumKits[size_t(i - 129)];
  }
  return 0;
}

// The running handler's variable whose position is n, as a temporary copy; empty when none.
short param(Handle vars, SInt32 n, fred* value) {
  const long count = vars ? GetHandleSize(vars) / Size(sizeof(varentry)) : 0;
  for (long i = 0; i < count; ++i) {
    const varentry& entry = reinterpret_cast<const varentry*>(*vars)[i];
    if (entry.state != n || entry.value == nullptr) continue;
    flattenentry(entry);
    fred copy = *reinterpret_cast<fred*>(*entry.value);
    copy.fclass = kFredBorrowed;
    if (copy.format != kFredHand) copy.texthand = nullptr;
    if (const short err = copyfred(&copy)) return err;
    *value = copy;
    return 0;
  }
  return charstonewfred(nullptr, 0, value);
}

// Characters kept as they are in an encoded URL text: the unreserved ones.
constexpr bool urlkept(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
         c == '.' || c == '~';
}

std::string urlencode(std::string_view macroman) {
  static constexpr std::string_view digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : MacRomanToUTF8(macroman)) {
    if (urlkept(c)) {
      out.push_back(char(c));
    } else {
      out.push_back('%');
      out.push_back(digits[c >> 4]);
      out.push_back(digits[c & 15]);
    }
  }
  return out;
}

// Percent escapes decoded as UTF-8 back into Mac Roman; false for an invalid escape or text.
bool urldecode(std::string_view macroman, std::string* out) {
  const std::string utf8 = MacRomanToUTF8(macroman);
  std::string decoded;
  for (size_t i = 0; i < utf8.size(); ++i) {
    if (utf8[i] != '%') {
      decoded.push_back(utf8[i]);
      continue;
    }
    if (i + 2 >= utf8.size()) return false;
    const int high = HexDigitValue(utf8[i + 1]);
    const int low = HexDigitValue(utf8[i + 2]);
    if (high < 0 || low < 0) return false;
    decoded.push_back(char(high * 16 + low));
    i += 2;
  }
  return UTF8ToMacRoman(decoded, out);
}

// The text tokenized and read as one expression: its value when it uses every token, else the
// text itself.
short valueof(hier* h, Handle vars, fred* value) {
  Handle text = nullptr;
  if (const short err = fredtonewh(value, &text)) return err;
  Handle tokens = nullptr;
  short err = tokenize(text, &tokens);
  if (err == 0 && atoms(tokens)[0].token != tkendofline && atoms(tokens)[0].token != tkendoftext) {
    fred result{};
    long used = 0;
    err = expression(h, atoms(tokens), *text, vars, &used, &result);
    if (err == 0) {
      const SInt16 next = atoms(tokens)[used].token;
      if (next == tkendofline || next == tkendoftext) {
        disposfred(value);
        *value = result;
      } else {
        disposfred(&result);
      }
    }
  } else if (err == 0) {
    err = settext(value, "");
  }
  DisposeHandle(tokens);
  DisposeHandle(text);
  return err;
}

short supportsexclusiveaccess(std::string path, fred* value) {
  if (path.empty()) return kErrNoSuchPath;
  if (path.substr(0, 255).find(':') == std::string::npos) path.push_back(':');
  FSRef ref{};
  if (hfspath2fsref(path.c_str(), &ref) != 0) return kErrNoSuchPath;
  // No volume of this system reports exclusive locks through its parameters.
  disposfred(value);
  return booltonewfred(0, value);
}

// The word's computation on the evaluated operand, which it replaces.
short compute(SInt16 word, hier* h, Handle vars, fred* value) {
  switch (word) {
    case tkaudiotrackinfo: return kFunErrNotAvailable;
    case tkmerge: return merge(h, nullptr, nullptr, vars, value);
    case tkvalue: return valueof(h, vars, value);
    case tknumtochar: case tkrandom: case tkparam: case tkmidinumtoname: {
      SInt32 n = 0;
      if (const short err = fredtolong(value, &n)) return err;
      if (word == tknumtochar) {
        const char byte = char(n & 0xFF);
        return settext(value, std::string_view(&byte, 1));
      }
      if (word == tkmidinumtoname) {
        if (mediahooks.midinumtoname == nullptr) return kErrNoMusic;  // no sound bank in this build
        disposfred(value);
        return mediahooks.midinumtoname(n, value);
      }
      if (n < 0) return kFunErrBadWord;
      disposfred(value);
      if (word == tkparam) return param(vars, n, value);
      long r = 0;
      randomrange(n, &r);
      return longtonewfred(SInt32(r), value);
    }
    default: break;
  }
  std::string text;
  if (const short err = textof(value, &text)) return err;
  switch (word) {
    case tkchartonum: {
      disposfred(value);
      return longtonewfred(text.empty() ? 0 : UInt8(text[0]), value);
    }
    case tkdecode: case tkencode: case tkhextostring: {
      std::string out;
      short err = word == tkdecode ? decode(text, &out) : word == tkencode ? encode(text, &out) : hextostring(text, &out);
      return err != 0 ? err : settext(value, out);
    }
    case tkdigest: return settext(value, digest(text));
    case tkstringtohex: return settext(value, stringtohex(text));
    case tklower: case tkupper: {
      for (char& c : text) c = word == tklower ? AsciiLower(c) : AsciiUpper(c);
      return settext(value, text);
    }
    case tktitle: return settext(value, title(text));
    case tkmidinametonum: {
      const long n = midinametonum(text);
      disposfred(value);
      return longtonewfred(SInt32(n), value);
    }
    case tkhfstoposix: case tkposixtohfs: {
      Handle path = guardedptrtohand(text.data(), Size(text.size()));
      if (path == nullptr) return kErrNoMemory;
      const SInt32 err = word == tkhfstoposix ? hfs2posix(path) : posix2hfs(path);
      if (err != 0) {
        DisposeHandle(path);
        return short(err);
      }
      disposfred(value);
      return adopttexthand(path, value);
    }
    case tksupportsexclusive: return supportsexclusiveaccess(text, value);
    case tkurlencode: return settext(value, urlencode(text));
    case tkurldecode: {
      std::string decoded;
      if (urldecode(text, &decoded)) return settext(value, decoded);
      if (mainglobals.resulttext != nullptr) stringtohand(resultstr(kInvalidEscapeResult), mainglobals.resulttext);
      return 0;
    }
    default: return kFunErrNotFunction;
  }
}

// The folder of the project file the object lives in, as a full path ending with a colon.
short projectpathof(const objread& d, fred* value) {
  file* f = d.kind == refitem || d.kind == refmenu ? d.menu.file
            : d.kind == refshared                  ? mainglobals.sharedfile
            : d.kind == refprogram                 ? nullptr
                                                   : d.location.project;
  if (f == nullptr || f->fs.path == nullptr) return kErrWrongKind;
  const std::string_view path(*f->fs.path, size_t(GetHandleSize(f->fs.path)));
  return settext(value, path.substr(0, path.rfind(':') + 1));
}

bool iscontrol(const objread& d) {
  return d.kind == refspot && (recordsof<spot>(d.spotlist)[d.spotindex].flags & kControlDefaultsFlag) != 0;
}

// projectPath and isControl take an object.
short objectfunction(SInt16 word, hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  objread d{};
  if (const short err = objectform(h, t, text, vars, used, &d)) return err;
  const short err = word == tkprojectpath ? projectpathof(d, value) : booltonewfred(iscontrol(d), value);
  writeobj(&d);
  return err;
}

// The own record of the variable the token names when its value is text, inline or in its handle;
// null for any other.
[[gnu::always_inline]] inline const fred* textvariable(atom* token, const char* text, Handle vars) {
  const fred* value = plainvariable(token, text, vars);
  return value != nullptr && holdstext(value) ? value : nullptr;
}

// isNumber(v) and isReservedWord(v) of a variable whose value is text: the predicates only read
// the text, so the variable's own record is read where it is rather than copied. False, with
// nothing read, for any other operand.
bool variableoperand(SInt16 word, atom* t, const char* text, Handle vars, long* used, fred* value) {
  if (word != tkisnumber && word != tkisreservedword) return false;
  if (t[1].token != tkleftparen || t[3].token != tkrightparen) return false;
  const fred* bound = textvariable(t + 2, text, vars);
  if (bound == nullptr) return false;
  *value = *bound;
  *used = 4;
  return true;
}

// length(v), the length of v and length of v of a variable whose value is text, counted where the
// text lies, as readlength counts the copy the full reading makes. False, with nothing read, for
// any other operand.
bool variablelength(atom* t, const char* text, Handle vars, long* used, fred* value) {
  const bool paren = t[1].token == tkleftparen;
  const long at = paren ? 2 : t[0].token == tkthe ? 3 : 2;
  if (paren ? t[3].token != tkrightparen : t[at - 1].token != tkof) return false;
  const fred* bound = textvariable(t + at, text, vars);
  if (bound == nullptr) return false;
  const std::string_view bytes = fredtextview(bound);
  const long length = twobytetext() ? getglyphcount(bytes) : long(bytes.size());
  *used = paren ? 4 : at + 1;
  return longtonewfred(SInt32(length), value) == 0;
}

}  // namespace

short funsing(hier* h, atom* t, const char* text, Handle vars, long* used, fred* value) {
  const SInt16 word = t[funword(t)].token;
  *value = fred{};
  if (word == tkprojectpath || word == tkiscontrol) return objectfunction(word, h, t, text, vars, used, value);
  if (word == tklength && variablelength(t, text, vars, used, value)) return 0;
  if (!variableoperand(word, t, text, vars, used, value))
    if (const short err = operandform(h, t, text, vars, used, value)) return err;
  if (word == tklength) {
    readlength(value);  // a number's text is counted where it is written, in the record
    return 0;
  }
  // The predicates take none of compute's frame, which the text functions need.
  const bool predicate = word == tkisnumber || word == tkisreservedword;
  const short err = predicate ? textpredicate(word, value) : compute(word, h, vars, value);
  if (err != 0) {
    disposfred(value);
    *value = fred{};
  }
  return err;
}
