// Reading and writing the learned-words files.
#include "glue/spellchecker/learnedwords.h"

#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cstdlib>

namespace {

// Keeps learned words in one text file per dictionary name, in a folder read from a string list
// resource. LearnedWordsPath builds the path for both the reader and the writer, which take an
// empty path to mean that there is no file.
constexpr short kMessageStrings = 1000;
constexpr short kLearnedWordsFolder = 33;

}  // namespace

std::string LearnedWordsPath(const std::string& language) {
  Str255 folder{};
  GetIndString(folder, kMessageStrings, kLearnedWordsFolder);
  std::string path(PascalView(folder));
  if (path.empty()) return {};
  if (path.front() == '~') {
    const char* home = std::getenv("HOME");
    path.replace(0, 1, home != nullptr ? home : "");
  }
  // No separator is added, so the folder string has to bring its own final slash.
  return path + language;
}

std::vector<std::u16string> ReadLearnedWords(const std::string& language) {
  std::vector<std::u16string> words;
  const std::string path = LearnedWordsPath(language);
  QFile file(QString::fromStdString(path));
  if (path.empty() || !file.open(QIODevice::ReadOnly)) return words;
  for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
    const QString word = line.trimmed();
    if (!word.isEmpty()) words.push_back(word.toStdU16String());
  }
  return words;
}

bool WriteLearnedWords(const std::string& language, const std::set<std::u16string>& words) {
  const std::string path = LearnedWordsPath(language);
  if (path.empty()) return false;
  const QString name = QString::fromStdString(path);
  // The folder may not exist before the first word is learned.
  if (!QDir().mkpath(QFileInfo(name).path())) return false;
  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) return false;
  for (const std::u16string& word : words) {
    file.write(QString::fromStdU16String(word).toUtf8());
    file.write("\n");
  }
  // QSaveFile remembers a failed write, so commit returns false and leaves the old file in place;
  // the writes above need no checks.
  return file.commit();
}
