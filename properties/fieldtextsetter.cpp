// Setting a text field's whole text from plain text, typed data, a file, the clipboard or another
// field. Plain text is the engine's Mac Roman; UTF-8 and UTF-16 data are converted to it character
// by character (an enabled script's bytes, or "?", for what it lacks), a text file's form told by
// its byte-order mark or patterns; bytes that do not decode are taken as Mac Roman. A file read as
// text that is a Word or PDF document by its signature is converted as one. CR LF and LF become
// returns, except in raw content, which goes into the field as `put` puts it. RTF comes from a
// file or from an ".rtfd" package folder's "TXT.rtf", its pictures from beside it. The field's
// holder is flagged changed (and the card for a background field's text).
#include "properties/fieldtextsetter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "commands/statementparts.h"
#include "exchange/clipboard/systemclipboard.h"
#include "fields/fieldediting.h"
#include "fields/typedcontent.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/scrap.h"
#include "properties/fieldtextconversions.h"
#include "properties/fieldtextfiles.h"
#include "properties/objectproperty.h"
#include "properties/rtfproperty.h"
#include "properties/sethead.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "store/duplicates.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "store/objref.h"
#include "store/packedlists.h"
#include "system/filerefs.h"
#include "system/handletext.h"
#include "system/textencodings.h"
#include "system/unicodeforms.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/objectpredicates.h"
#include "values/pututil.h"
#include "values/resulttext.h"
#include "values/stringlists.h"

namespace {

constexpr short kErrNoMemory = 37, kErrNoFileOrData = 73, kErrNotText = 181,
                kErrNotAnObject = 11, kErrNotATextField = 162, kErrNotBuilt = 124, kErrNotReadable = 191;
constexpr SInt16 tkdata = 11068, tknone = 11212;
constexpr short kResultNoText = 51, kResultNoName = 56;

struct formatword {
  SInt16 token;
  SInt16 code;
};
constexpr formatword kFormats[] = {{tktext, kContentText},      {11280, kContentRawText}, {11144, kContentHTML},
                                   {11237, kContentPDF},        {11290, kContentRTF},     {11291, kContentRTFD},
                                   {11367, kContentWebArchive}, {11356, kContentUTF8},    {11357, kContentUnicodeText},
                                   {11376, kContentDoc},        {11377, kContentDocx}};

SInt16 formatof(SInt16 token) {
  for (const formatword& f : kFormats)
    if (f.token == token) return f.code;
  return 0;
}

std::string bytesof(Handle h) { return h ? std::string(*h, std::size_t(GetHandleSize(h))) : std::string(); }

// Plain text as the field takes it: Mac Roman when Mac Roman holds all of it, else big-endian
// UTF-16, which the record puts into an enabled script's bytes where one holds a character and
// "?" elsewhere.
struct incomingtext {
  std::string bytes;
  bool isunicode = false;
};

// Returns in place of CR LF pairs and line feeds, folded in place: a large text is not copied.
template <class Text>
void foldreturns(Text& text) {
  std::size_t to = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    text[to++] = text[i] == '\n' ? '\r' : text[i];
  }
  text.resize(to);
}

// The form of the bytes under the content code: UTF-16 in the order of its byte-order mark.
textform formof(const std::string& bytes, SInt16 code) {
  if (code == kContentUTF8) return textform::utf8;
  if (code != kContentUnicodeText) return textform::macroman;
  return bytes.starts_with("\xFF\xFE") ? textform::utf16le : textform::utf16be;
}

// A file read as text that is a Word or PDF document by its signature is converted as one.
SInt16 signaturecode(const std::string& bytes) {
  if (bytes.size() >= 8 && bytes.starts_with("%PDF-")) return kContentPDF;
  if (bytes.starts_with(std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) return kContentDoc;
  return kContentText;
}

// A file's plain text is told by its byte-order mark or its patterns.
textform sniffedform(const std::string& bytes) {
  Handle h = newhandlewith(bytes);
  const UInt32 encoding = h ? sniffEncoding(h) : kSniffedMacRoman;
  if (h) DisposeHandle(h);
  switch (encoding) {
    case kSniffedUTF8: return textform::utf8;
    case kSniffedUTF16BE: return textform::utf16be;
    case kSniffedUTF16LE: return textform::utf16le;
    default: return textform::macroman;
  }
}

// The engine's text of bytes in the form; bytes that do not decode are taken as Mac Roman.
incomingtext plaintext(const std::string& bytes, textform form) {
  // UTF-8 of ASCII alone is its Mac Roman too: the code points need not be made.
  const bool ascii = form == textform::utf8 && std::ranges::all_of(bytes, [](char c) { return UInt8(c) < 0x80; });
  std::optional<std::u32string> points =
      form == textform::macroman || ascii ? std::nullopt : decodetext(bytes, form);
  if (!points) {
    incomingtext roman{bytes};
    foldreturns(roman.bytes);
    return roman;
  }
  std::u32string& text = *points;
  foldreturns(text);
  const std::u32string_view unmarked = std::u32string_view(text).substr(text.starts_with(U'\uFEFF') ? 1 : 0);
  std::string roman;
  roman.reserve(unmarked.size());
  for (char32_t c : unmarked) {
    const int byte = MacRomanFromUnicode(c);
    if (byte < 0) return {encodetext(unmarked, textform::utf16be), true};
    roman += char(byte);
  }
  return {std::move(roman)};
}

incomingtext plaintext(const std::string& bytes, SInt16 code) { return plaintext(bytes, formof(bytes, code)); }

// Replaces the field's text with a record filled by the routine; the field then hears of the
// pictures and links that came with it.
template <class Fill>
short replacetext(hier* context, atom* atoms, const char* source, Handle variables, Fill fill) {
  objread d{};
  if (const short err = textfieldagain(context, atoms, source, variables, &d)) return err;
  NewObjectTarget told = fieldtarget(d);
  TXHandle rec = fieldrecord(&namedspot(d));
  short err = rec ? 0 : kErrNoMemory;
  if (err == 0) err = fill(rec);
  if (err == 0) err = storerecord(d, rec);
  if (rec) TXDispose(rec);
  if (err == 0) {
    wind open{};
    if (spotonscreen(d, &open)) redrawspot(d);
  }
  writeobj(&d);
  if (err == 0) told.announce();
  return err;
}

short putplain(hier* context, atom* atoms, const char* source, Handle variables, const incomingtext& text) {
  return replacetext(context, atoms, source, variables, [&](TXHandle rec) -> short {
    TXSetSelection(0, TXGetTextLength(rec), rec);
    const SInt32 length = SInt32(text.bytes.size());
    const OSErr err = text.isunicode
                          ? TXPut(-1, -1, text.bytes.data(), length, kTXEncodingUnicode, 0, 0, nullptr, nullptr, rec)
                          : TXInsert(text.bytes.data(), length, nullptr, nullptr, rec);
    return err == noErr ? 0 : kErrNoMemory;
  });
}

// RTF over the field's text; a package's "TXT.rtf" as the base item gives its attachments.
short putrtf(hier* context, atom* atoms, const char* source, Handle variables, const std::string& bytes,
             const FSSpec* package = nullptr) {
  Handle rtf = nullptr;
  if (PtrToHand(bytes.data(), &rtf, Size(bytes.size())) != noErr) return kErrNoMemory;
  const short err = replacetext(context, atoms, source, variables, [&](TXHandle rec) -> short {
    const short read = readrtf(rtf, rec, package);
    if (read == 0) linefeedstoreturns(rec);
    return read;
  });
  DisposeHandle(rtf);
  return err;
}

// The text into the field as `put` puts it, bytes unchanged.
short putasput(hier* context, atom* atoms, const char* source, Handle variables, const std::string& text) {
  atom* object = atoms + (atoms[0].token == tkthe ? 3 : 2);  // after [the] text of
  long used = 0;
  objdest dest{};
  if (const short err = destination(context, object, source, variables, &used, &dest, 1, 0)) return err;
  fred value{};
  if (const short err = charstonewfred(text.data(), long(text.size()), &value)) {
    releasedestination(&dest);
    return err;
  }
  return pututil(&dest, &value, tkinto);
}

// Content whose field stopped being a text field while it was closed (a closing handler changed
// it): its plain text goes into the object as `put` puts it. A decoding failure tells the user
// through `the result`.
short putdecoded(hier* context, atom* atoms, const char* source, Handle variables, const std::string& bytes,
                 SInt16 code) {
  std::string text;
  const SInt16 typed = code == kContentRTFD ? SInt16(kContentRTF) : code;
  if (const SInt16 err = decodetypedtext(typed, bytes, &text); err != 0) {
    if (err == kErrNoMemory) return kErrNoMemory;
    const short shown = err == 163 || err == 123 ? 14 : err == 182 ? 55 : err == 183 ? 56 : 77;
    return setresult(PascalView(resultstr(shown)));
  }
  return putasput(context, atoms, source, variables, text);
}

// Content under its code; plain text in the form given, else in its code's.
short putcontent(hier* context, atom* atoms, const char* source, Handle variables, const std::string& bytes,
                 SInt16 code, std::optional<textform> form = std::nullopt) {
  if (convertedcontent(code))
    return replacetext(context, atoms, source, variables,
                       [&](TXHandle rec) -> short { return readconvertedcontent(bytes, code, rec); });
  if (importsViaRTFD(code)) return kErrNotBuilt;
  if (code == kContentRawText) return putasput(context, atoms, source, variables, bytes);
  const textform plainform = form.value_or(formof(bytes, code));
  const short err = code == kContentRTF || code == kContentRTFD
                        ? putrtf(context, atoms, source, variables, bytes)
                        : putplain(context, atoms, source, variables, plaintext(bytes, plainform));
  return err == kErrNotATextField ? putdecoded(context, atoms, source, variables, bytes, code) : err;
}

// The value after the atoms as bytes (the statement must end after it).
short valuebytes(hier* context, atom* at, const char* source, Handle variables, std::string* bytes) {
  fred value{};
  if (const short err = setvalueafter(context, at, source, variables, &value)) return err;
  Handle h = nullptr;
  const short err = fredtonewh(&value, &h);
  disposfred(&value);
  if (err != 0) return err;
  *bytes = bytesof(h);
  DisposeHandle(h);
  return 0;
}

short clipboardtext(std::string* bytes, SInt16* code) {
  ScrapRef scrap = nullptr;
  if (GetCurrentScrap(&scrap) != noErr) return kErrNoMemory;
  for (const auto& [flavor, content] : {std::pair{fourcc("TEXT"), kContentText}, std::pair{fourcc("utxt"), kContentUnicodeText}}) {
    Size size = 0;
    if (GetScrapFlavorSize(scrap, flavor, &size) != noErr || size < 0) continue;
    bytes->assign(std::size_t(size), '\0');
    if (GetScrapFlavorData(scrap, flavor, &size, bytes->data()) != noErr) return kErrNoMemory;
    bytes->resize(std::size_t(size));
    *code = content;
    return 0;
  }
  return -1;
}

// The found file's bytes by getextdata's rules, which may tell what they hold through *code.
short readfile(const fieldtextfile& file, SInt16* code, std::string* bytes) {
  Handle data = nullptr;
  // Documents converted here keep their code: the extension table types HTML files as RTF.
  const SInt16 asked = *code;
  const SInt16 err = getextdata(file.name, file.volume, file.folder, code, &data);
  if (err != 0) return err;
  if (convertedcontent(asked)) *code = asked;
  *bytes = bytesof(data);
  if (data) DisposeHandle(data);
  return 0;
}

// A file named by a path or a name, sought in every folder files for fields are kept in.
short filebytes(const std::string& name, SInt16* code, std::string* bytes) {
  fieldtextfile file;
  if (const short err = findfieldtextfile(name, true, &file)) return err;
  return readfile(file, code, bytes);
}

// RTF and packages are read from the file itself; so is raw text from a package.
bool readsasrtf(SInt16 code, ConstStr255Param extension) {
  if (code == kContentRTF || code == kContentRTFD) return true;
  urldecoder typed{};
  url_set_type(&typed, extension);
  return code == kContentRawText && typed.contentcode == kContentRTFD;
}

// An RTF file, or the "TXT.rtf" of a package folder with its attachments beside it; raw asks for
// the RTF source as text.
short putrtffile(hier* context, atom* atoms, const char* source, Handle variables, const std::string& name,
                 SInt16 code) {
  fieldtextfile file;
  if (const short err = findfieldtextfile(name, false, &file)) return err;
  FSSpec base{};
  const FSSpec* package = nullptr;
  if (file.isfolder) {
    const fieldtextfile folder = file;
    if (const short err = packagetext(folder, &file)) return err;
    base = basespec(file);
    package = &base;
  }
  std::string bytes;
  SInt16 content = code;
  if (const short err = readfile(file, &content, &bytes)) return err == kErrNoMemory ? kErrNoMemory : kErrNotReadable;
  if (code == kContentRawText) return putasput(context, atoms, source, variables, bytes);
  const short err = putrtf(context, atoms, source, variables, bytes, package);
  return err == kErrNotATextField ? putdecoded(context, atoms, source, variables, bytes, code) : err;
}

// A named file's content under the format word's code, else its name's extension's (`text` and
// names without one leave it to what the file holds).
short putnamedfile(hier* context, atom* atoms, const char* source, Handle variables, const std::string& name,
                   SInt16 format) {
  Str255 pname{}, extension{};
  SetPascal(pname, name);
  typefromurl(pname, extension);
  SInt16 code = kContentOther;
  if (format != 0 && format != kContentText) {
    code = format;
  } else if (format == 0 && extension[0] != 0) {
    urldecoder typed{};
    url_set_type(&typed, extension);
    code = typed.contentcode;
  }
  if (readsasrtf(code, extension)) return putrtffile(context, atoms, source, variables, name, code);
  std::string bytes;
  if (const short err = filebytes(name, &code, &bytes)) return err;
  if (format == kContentText || code == kContentOther || code == kContentText) code = signaturecode(bytes);
  if (code != kContentText) return putcontent(context, atoms, source, variables, bytes, code);
  return putcontent(context, atoms, source, variables, bytes, code, sniffedform(bytes));
}

// The other field's stored text and attachments become the target's.
short copyfieldtext(hier* context, atom* atoms, const char* source, Handle variables, atom* other) {
  long used = 0;
  objread from{};
  if (const short err = readobj(context, other, source, variables, &used, &from)) return err;
  if (from.kind != refspot) {
    writeobj(&from);
    return kErrNotAnObject;
  }
  spot& s = namedspot(from);
  if (s.spotclass != classfield || (s.type != styletextfield && s.type != styletextfield2)) {
    writeobj(&from);
    return kErrNotATextField;
  }
  if (s.liverecord && GetTXRecDirtyFlag(static_cast<TXHandle>(s.liverecord)))
    wenewpacktext(&s, static_cast<TXHandle>(s.liverecord));
  Handle text = s.data, alts = s.alts;
  const bool objects = (s.flags & spotflagallowsobjects) != 0;
  writeobj(&from);
  OSErr err = text ? HandToHand(&text) : OSErr(noErr);
  if (err == noErr && alts) err = dupealt(&alts);
  if (err != noErr) {
    if (text != s.data && text) DisposeHandle(text);
    return kErrNoMemory;
  }
  objread d{};
  if (const short failed = textfieldagain(context, atoms, source, variables, &d)) {
    if (text) DisposeHandle(text);
    return failed;
  }
  spot& target = namedspot(d);
  if (target.liverecord) {
    TXDispose(static_cast<TXHandle>(target.liverecord));
    target.liverecord = nullptr;
  }
  if (target.data) DisposeHandle(target.data);
  target.data = text;
  if (target.alts) dumpalt(target.alts);
  target.alts = alts;
  if (objects) target.flags |= spotflagallowsobjects;
  spotchanged(d);
  wind open{};
  if (spotonscreen(d, &open)) redrawspot(d);
  writeobj(&d);
  return 0;
}

}  // namespace

short importsViaRTFD(SInt16 code) { return code == 13 || code == 18 || code == 19 || code == 20 || code == 21 || code == 22; }

short setfieldtext(hier* context, atom* atoms, const char* source, Handle variables, SInt16) {
  objread d{};
  long used = 0;
  if (const short err = textfield(context, atoms, source, variables, &used, &d)) return err;
  writeobj(&d);
  atom* at = atoms + used;
  std::string bytes;
  SInt16 code = kContentText;
  if (const SInt16 format = formatof(at[0].token); format != 0 && (at[1].token == tkfile || at[1].token == tkdata)) {
    const bool file = at[1].token == tkfile;
    if (const short err = valuebytes(context, at + 2, source, variables, &bytes)) return err;
    if (!file) return putcontent(context, atoms, source, variables, bytes, format);
    if (bytes.empty()) return setresult(PascalView(resultstr(kResultNoName)));
    return putnamedfile(context, atoms, source, variables, bytes, format);
  }
  if (at[0].token == tkfile) {
    if (const short err = valuebytes(context, at + 1, source, variables, &bytes)) return err;
    if (bytes.empty()) return setresult(PascalView(resultstr(kResultNoName)));
    return putnamedfile(context, atoms, source, variables, bytes, 0);
  }
  if (at[0].token == tkdata) {
    if (const short err = valuebytes(context, at + 1, source, variables, &bytes)) return err;
    return putcontent(context, atoms, source, variables, bytes, kContentText);
  }
  if (formatof(at[0].token) != 0) return kErrNoFileOrData;
  if (at[0].token == tkclipboard) {
    if (!statementends(at[1].token)) return kErrWordsLeft;
    const short err = clipboardtext(&bytes, &code);
    if (err < 0) return setresult(PascalView(resultstr(kResultNoText)));
    if (err != 0) return err;
    return putplain(context, atoms, source, variables, plaintext(bytes, code));
  }
  if (at[0].token == tknone) {
    if (!statementends(at[1].token)) return kErrWordsLeft;
    return putplain(context, atoms, source, variables, incomingtext{});
  }
  if (at[0].token == tkthe) {
    if (at[1].token != tktext) return kErrNotText;
    if (at[2].token != tkof) return kErrNotText;
    return copyfieldtext(context, atoms, source, variables, at + 3);
  }
  if (const short err = valuebytes(context, at, source, variables, &bytes)) return err;
  return putplain(context, atoms, source, variables, plaintext(bytes, kContentText));
}
