// Finding and loading the installed Hunspell dictionaries (an .aff and a .dic file of one name).
#include "glue/spellchecker/dictionaries.h"

#include "glue/spellchecker/learnedwords.h"

#include <hunspell.hxx>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <cstdlib>
#include <map>

// Finds installed Hunspell dictionaries, loads them once and converts words between UTF-16 and
// each dictionary's encoding. Callers go in two steps: ResolveDictionaryName turns a language into
// an installed name, and LoadedDictionary opens exactly that name. The folders are scanned again
// whenever a name is looked up, while loaded dictionaries stay in a cache for the life of the
// process, so the pointers handed out are borrowed. The destructor is defined here because the
// header only forward-declares Hunspell, and unique_ptr needs the full type to delete it.
SpellDictionary::~SpellDictionary() = default;

namespace {

std::vector<std::string> dictionaryfolders() {
  std::vector<std::string> folders;
  if (const char* dicpath = std::getenv("DICPATH")) {
    for (const QString& folder : QString::fromLocal8Bit(dicpath).split(':', Qt::SkipEmptyParts)) {
      folders.push_back(folder.toStdString());
    }
  }
  folders.push_back("/usr/share/hunspell");
  return folders;
}

// Name to the folder that holds it.
std::map<std::string, std::string> installed() {
  std::map<std::string, std::string> found;
  for (const std::string& folder : dictionaryfolders()) {
    const QDir dir(QString::fromStdString(folder));
    for (const QString& aff : dir.entryList({"*.aff"}, QDir::Files | QDir::Readable)) {
      const QString name = aff.chopped(4);
      // Hunspell needs both files, so an .aff without its .dic does not count as installed.
      if (!dir.exists(name + ".dic")) continue;
      // emplace keeps the entry already there, so a dictionary in a DICPATH folder hides one of
      // the same name in /usr/share/hunspell.
      found.emplace(name.toStdString(), folder);
    }
  }
  return found;
}

std::string affencoding(const std::string& affpath) {
  QFile file(QString::fromStdString(affpath));
  if (!file.open(QIODevice::ReadOnly)) return "UTF-8";
  while (!file.atEnd()) {
    const QByteArray line = file.readLine().trimmed();
    if (line.startsWith("SET ")) return line.mid(4).trimmed().toStdString();
  }
  return "UTF-8";
}

std::string normalised(std::string_view language) {
  std::string name(language);
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

}  // namespace

std::vector<std::string> InstalledDictionaryNames() {
  std::vector<std::string> names;
  for (const auto& [name, folder] : installed()) names.push_back(name);
  return names;
}

// With only en_US installed, "en-GB" becomes "en_GB", is not found, is cut to "en" and yields
// "en_US": another region's dictionary is preferred to none. The map is sorted, so "en" with en_GB
// and en_US installed gives en_GB.
std::string ResolveDictionaryName(std::string_view language) {
  if (language.empty()) return {};
  const auto dictionaries = installed();
  const std::string name = normalised(language);
  if (dictionaries.contains(name)) return name;
  const std::string code = name.substr(0, name.find('_'));
  for (const auto& [installedname, folder] : dictionaries) {
    // The underscore keeps a two-letter code from matching a longer code that merely starts with
    // the same letters.
    if (installedname == code || installedname.starts_with(code + "_")) return installedname;
  }
  return {};
}

SpellDictionary* LoadedDictionary(const std::string& name) {
  static std::map<std::string, std::unique_ptr<SpellDictionary>> loaded;
  if (const auto found = loaded.find(name); found != loaded.end()) return found->second.get();
  const auto dictionaries = installed();
  const auto folder = dictionaries.find(name);
  // A miss is not cached, so a dictionary installed later can still be found.
  if (folder == dictionaries.end()) return nullptr;
  auto dictionary = std::make_unique<SpellDictionary>();
  dictionary->name = name;
  const std::string base = folder->second + "/" + name;
  dictionary->dicpath = base + ".dic";
  dictionary->encoding = affencoding(base + ".aff");
  dictionary->hunspell = std::make_unique<Hunspell>((base + ".aff").c_str(), dictionary->dicpath.c_str());
  // Hunspell's add lasts only as long as the object, so the learned words are put back at each
  // load. A word goes into both Hunspell and the learned set or into neither.
  for (const std::u16string& word : ReadLearnedWords(name)) {
    const std::string text = ToDictionaryText(*dictionary, word);
    if (text.empty()) continue;
    dictionary->hunspell->add(text);
    dictionary->learned.insert(word);
  }
  return loaded.emplace(name, std::move(dictionary)).first->second.get();
}

// Callers take an empty result to mean that the dictionary cannot hold the word, as with a
// Cyrillic word and a Latin-1 dictionary. The error flag is meaningful only after the encoding has
// run.
std::string ToDictionaryText(const SpellDictionary& dictionary, std::u16string_view word) {
  const QString text = QString::fromUtf16(word.data(), qsizetype(word.size()));
  QStringEncoder encode(dictionary.encoding.c_str(), QStringConverter::Flag::Stateless);
  if (!encode.isValid()) return text.toStdString();
  const QByteArray bytes = encode.encode(text);
  return encode.hasError() ? std::string() : bytes.toStdString();
}

std::u16string FromDictionaryText(const SpellDictionary& dictionary, std::string_view text) {
  QStringDecoder decode(dictionary.encoding.c_str(), QStringConverter::Flag::Stateless);
  const QString decoded = decode.isValid() ? decode.decode(QByteArrayView(text.data(), qsizetype(text.size())))
                                           : QString::fromUtf8(text.data(), qsizetype(text.size()));
  return decoded.toStdU16String();
}

const std::vector<std::u16string>& DictionaryStems(SpellDictionary& dictionary) {
  if (dictionary.stemsread) return dictionary.stems;
  // Set before the file is opened, so a .dic that cannot be read gives an empty list and is not
  // tried again.
  dictionary.stemsread = true;
  QFile file(QString::fromStdString(dictionary.dicpath));
  if (!file.open(QIODevice::ReadOnly)) return dictionary.stems;
  file.readLine();  // the word count
  while (!file.atEnd()) {
    std::string line = file.readLine().toStdString();
    // Cuts off the affix flags and other fields: "walk/SDG" leaves "walk". The min is needed
    // because erase throws when given npos, which is what a line without any of these characters
    // yields.
    line.erase(std::min(line.find_first_of("/\t\r\n "), line.size()));
    if (!line.empty()) dictionary.stems.push_back(FromDictionaryText(dictionary, line));
  }
  return dictionary.stems;
}
