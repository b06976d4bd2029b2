// The language forms of spellCheck: learned words (in the glue and in the user's file), the
// checker's language, automatic identification, the language lists and the name tables.
#include "externals/spellcheckforms.h"

#include "platform/core/bundle.h"
#include "platform/core/files/wholefile.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "platform/core/utf.h"
#include "store/memoryguard.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/osprobes.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace {

// Handles learned words, the checker's language and the conversion between language names and
// codes. Learned words take two routes: single words go to the glue entries, while the whole list
// is read from or written to a file chosen by the current language. Script text is Mac Roman with
// returns between lines, and the file is UTF-8 with newlines, so both directions convert. Several
// glue entries can be null, and the forms test those before calling them.
constexpr short kMessageStrings = 1000;
constexpr short kLearnedWordsFolder = 33;
constexpr short kNoLanguageFileName = 34;
// Bytes of a name past this length are cut off before the lookup.
constexpr size_t kLongestLanguageName = 256;

std::string messagestring(short index) {
  // The result is a Pascal string: its length is in byte 0 and its characters start at byte 1.
  Str255 text{};
  GetIndString(text, kMessageStrings, index);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// The bundle table works in UTF-8, so the key is converted on the way in and the answer on the way
// out. A key that the table lacks comes back as itself, which languagelines relies on.
std::string tablelookup(const char* table, std::string_view macroman) {
  return UTF8ToMacRomanLossy(BundleLocalizedString(table, MacRomanToUTF8(macroman)));
}

// The learned-words file of the checker's language (or of no language, while languages are
// identified automatically); empty when the folder is not known.
std::string learnedwordspath(spellcall& call) {
  std::string folder = messagestring(kLearnedWordsFolder);
  if (folder.empty()) return {};
  // Only a tilde in first place is replaced, and without HOME it is simply removed.
  if (folder.front() == '~') {
    const char* home = std::getenv("HOME");
    folder.replace(0, 1, home != nullptr ? home : "");
  }
  const bool identifying =
      RunningOnCarbonXdotsix() && call.glue.getautoidentify != nullptr && call.glue.getautoidentify() != 0;
  // While languages are identified automatically, no language is asked for, so the name stays
  // empty and the next step takes the fixed name from the string list.
  ownedglue language(identifying ? nullptr : call.glue.getlanguage());
  std::string name;
  if (!macromanofglue(language.get(), &name) || name.empty()) name = messagestring(kNoLanguageFileName);
  return folder + name;
}

short readlearnedwords(spellcall& call, fred* value) {
  const std::string path = learnedwordspath(call);
  std::error_code error;
  const auto size = std::filesystem::file_size(path, error);
  // The size call reports failure through error and does not throw, so a file that does not exist
  // yet reads as an empty list.
  if (path.empty() || error) return spelltext("", value);
  // Room for twice the file size is asked for before reading, since the bytes and their converted
  // copy exist together.
  if (nomemory(Size(2 * size))) return kSpellErrNoMemory;
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return spelltext("", value);
  // If repairing the bytes would change them, the file is not valid UTF-8, and the answer is empty
  // instead of altered words.
  if (ReplaceBadUTF8(bytes) != bytes) return spelltext("", value);
  while (!bytes.empty() && bytes.back() == '\n') bytes.pop_back();
  std::string text = UTF8ToMacRomanLossy(bytes);
  std::replace(text.begin(), text.end(), '\n', '\r');
  return spelltext(text, value);
}

short writelearnedwords(spellcall& call, fred* value, evaluatedargument& list) {
  const std::string path = learnedwordspath(call);
  if (path.empty()) return kSpellErrNoPath;
  Handle handle = nullptr;
  fredtotexthand(&list.value, &handle);
  if (handle == nullptr) return kSpellErrNotText;
  std::string text(*handle, size_t(GetHandleSize(handle)));
  DisposeHandle(handle);
  // The file ends with a newline, which readlearnedwords strips again: a and b are stored as two
  // ended lines and come back with one return between them. An empty text is stored as a single
  // newline and reads back as empty.
  if (text.empty() || text.back() != '\r') text.push_back('\r');
  std::replace(text.begin(), text.end(), '\r', '\n');
  std::error_code error;
  // The folder must exist before the file is replaced; failure of either step gives 227.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  if (error || !ReplaceWholeFile(path, path + ".XXXXXX", MacRomanToUTF8(text), ReplacementMode(path))) {
    return kSpellErrNoPath;
  }
  return spelltext("", value);
}

// A word argument as a glue string, passed to the learning entry unless it is empty or unbound.
short learning(spellcall& call, fred* value, void (*entry)(GlueRef)) {
  evaluatedargument argument;
  // The argument is read even when entry is null, because funspellcheck expects the position to be
  // at the closing parenthesis afterwards.
  if (const short err = call.read(argument)) return err;
  ownedglue word;
  if (const short err = fredtogluestring(&argument.value, &word)) return err;
  if (entry != nullptr && GlueStringLength(word.get()) > 0) entry(word.get());
  return spelltext("", value);
}

short languagelines(GlueRef codes, fred* value) {
  std::string lines;
  for (int32_t i = 0; i < GlueArrayCount(codes); ++i) {
    std::string code;
    // A code without a Mac Roman form, or longer than 255 bytes, is left out of the list without
    // an error.
    if (!macromanofglue(GlueArrayAt(codes, i), &code) || code.size() > 255) continue;
    const std::string name = tablelookup("ISOToEnglish", code);
    if (!lines.empty()) lines.push_back('\r');
    // Each line is the code, a tab and the name. If the table has no name, the lookup returns the
    // code, and the part after the tab stays empty.
    lines += code + "\t" + (name != code ? name : std::string());
  }
  return spelltext(lines, value);
}

short textargument(spellcall& call, std::string* text) {
  evaluatedargument argument;
  if (const short err = call.read(argument)) return err;
  Handle handle = nullptr;
  fredtotexthand(&argument.value, &handle);
  if (handle == nullptr) return kSpellErrNoMemory;
  text->assign(*handle, size_t(GetHandleSize(handle)));
  DisposeHandle(handle);
  return 0;
}

}  // namespace

std::string englishtoiso(std::string_view name) {
  std::string capitalised(name.substr(0, kLongestLanguageName));
  bool wordstart = true;
  for (char& c : capitalised) {
    // The character functions need an unsigned value, as a Mac Roman byte from 0x80 up may be
    // negative in a char.
    const auto byte = static_cast<unsigned char>(c);
    const bool letter = std::isalpha(byte) || byte >= 0x80;
    if (letter) c = char(wordstart ? MacRomanUpper(byte) : byte < 0x80 ? std::tolower(byte) : byte);
    // Anything but a letter or an apostrophe starts a new word: brazilian portuguese becomes
    // Brazilian Portuguese, but o'neil becomes O'neil. Bytes from 0x80 up count as letters and
    // keep their case inside a word.
    wordstart = !letter && byte != '\'';
  }
  return tablelookup("EnglishToISO", capitalised);
}

short learnform(spellcall& call, fred* value) { return learning(call, value, call.glue.learnword); }

short unlearnform(spellcall& call, fred* value) { return learning(call, value, call.glue.unlearnword); }

short haslearnedform(spellcall& call, fred* value) {
  evaluatedargument argument;
  if (const short err = call.read(argument)) return err;
  ownedglue word;
  if (const short err = fredtogluestring(&argument.value, &word)) return err;
  // Empty text means that the glue cannot tell, as opposed to false for a word that is not
  // learned.
  if (call.glue.haslearnedword == nullptr) return spelltext("", value);
  return spellflag(call.glue.haslearnedword(word.get()) != 0, value);
}

short learnedwordsform(spellcall& call, fred* value) {
  if (call.none()) return readlearnedwords(call, value);
  evaluatedargument list;
  if (const short err = call.read(list)) return err;
  return writelearnedwords(call, value, list);
}

short languageform(spellcall& call, fred* value) {
  if (call.none()) {
    ownedglue language(call.glue.getlanguage());
    std::string name;
    return spelltext(macromanofglue(language.get(), &name) ? name : std::string(), value);
  }
  evaluatedargument argument;
  if (const short err = call.read(argument)) return err;
  ownedglue language;
  if (const short err = fredtogluestring(&argument.value, &language)) {
    // The value is set to false even though an error is returned as well.
    spellflag(false, value);
    return err;
  }
  return spellflag(language.get() != nullptr && call.glue.setlanguage(language.get()) != 0, value);
}

short identifyform(spellcall& call, fred* value) {
  if (call.none()) {
    if (call.glue.getautoidentify == nullptr) return spelltext("", value);
    return spellflag(call.glue.getautoidentify() != 0, value);
  }
  evaluatedargument argument;
  if (const short err = call.read(argument)) return err;
  SInt16 flag = 0;
  // A missing entry or an argument that is not a boolean answers false without raising an error.
  if (call.glue.setautoidentify == nullptr || fredtobool(&argument.value, &flag) != 0) return spellflag(false, value);
  call.glue.setautoidentify(flag != 0);
  // The setting is read back, so the answer tells whether the change took hold, not what the
  // setting is: turning identification off successfully gives true.
  return spellflag((call.glue.getautoidentify() != 0) == (flag != 0), value);
}

short availablelanguagesform(spellcall& call, fred* value) {
  ownedglue codes(call.glue.availablelanguages != nullptr ? call.glue.availablelanguages() : nullptr);
  return languagelines(codes.get(), value);
}

short preferredlanguagesform(spellcall& call, fred* value) {
  ownedglue codes(call.glue.preferredlanguages != nullptr ? call.glue.preferredlanguages() : nullptr);
  return languagelines(codes.get(), value);
}

short english2isoform(spellcall& call, fred* value) {
  std::string name;
  if (const short err = textargument(call, &name)) return err;
  return spelltext(englishtoiso(name), value);
}

short iso2englishform(spellcall& call, fred* value) {
  std::string code;
  if (const short err = textargument(call, &code)) return err;
  // A code that is not in the table is returned unchanged.
  return spelltext(tablelookup("ISOToEnglish", code), value);
}
