// Running the office suite's converter: `soffice --headless --convert-to <filter>` over a copy of
// the input in a private 0700 folder of the call's own, with a profile of its own there (so that
// no user's settings are read or changed and a running instance is not joined) and its output
// written there too; the folder goes when the call ends. The converter runs in a process group of
// its own, so that a converter that hangs is killed with everything it started. Left to itself
// the converter opens whatever it is given as something (any bytes as plain text), so the input is
// read only with the import filters of its kind, told by its first bytes: a compound file as Word
// 97, 95 or 6, the older Word for Windows by its signature, RTF as RTF; anything else is not
// handed over.
#include "glue/textglue/officeconvert.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <signal.h>
#include <unistd.h>

#include <array>
#include <string_view>

namespace {

constexpr int kLongestConversionMs = 60000;

struct officefilter {
  officeconversion conversion;
  const char* inputextension;
  const char* filter;
  const char* outputextension;
};
constexpr std::array<officefilter, 3> kFilters{{
    {officeconversion::wordtortf, "doc", "rtf", "rtf"},
    {officeconversion::rtftoword, "rtf", "doc:MS Word 97", "doc"},
    {officeconversion::wordtotext, "doc", "txt:Text (encoded):UTF8", "txt"},
}};

struct inputkind {
  std::string_view signature;
  bool word;  // else RTF
  std::array<const char*, 3> filters;  // tried in turn; null ends the list
};
constexpr std::array<inputkind, 4> kInputKinds{{
    {"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", true, {"MS Word 97", "MS Word 95", "MS WinWord 6.0"}},
    {"\xDB\xA5", true, {"MS WinWord 5", nullptr, nullptr}},
    {"\x9B\xA5", true, {"MS WinWord 5", nullptr, nullptr}},
    {"{\\rtf", false, {"Rich Text Format", nullptr, nullptr}},
}};

// The import filters for the input; none when it is not of the conversion's kind.
const inputkind* inputkindof(const QByteArray& bytes, officeconversion conversion) {
  const std::string_view start(bytes.constData(), size_t(bytes.size()));
  const bool word = conversion != officeconversion::rtftoword;
  for (const inputkind& kind : kInputKinds)
    if (kind.word == word && start.starts_with(kind.signature)) return &kind;
  return nullptr;
}

const officefilter& filterof(officeconversion conversion) {
  for (const officefilter& filter : kFilters)
    if (filter.conversion == conversion) return filter;
  return kFilters.front();
}

bool writefile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Runs the converter to its end; false when it cannot start, fails or is killed for taking too long.
bool runconverter(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProgram(program);
  process.setArguments(arguments);
  process.setStandardInputFile(QProcess::nullDevice());
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.setChildProcessModifier([] { setpgid(0, 0); });
  process.start();
  if (!process.waitForStarted()) return false;
  if (!process.waitForFinished(kLongestConversionMs)) {
    // The group leader is not yet reaped, so its group still names only what it started.
    ::kill(-pid_t(process.processId()), SIGKILL);
    process.waitForFinished();
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

}  // namespace

std::optional<QByteArray> officeconvert(const QByteArray& input, officeconversion conversion) {
  const QString program = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  const inputkind* kind = inputkindof(input, conversion);
  QTemporaryDir folder;
  if (program.isEmpty() || kind == nullptr || !folder.isValid()) return std::nullopt;
  const officefilter& filter = filterof(conversion);
  const QString source = folder.filePath(QStringLiteral("document.") + QString::fromLatin1(filter.inputextension));
  const QString output = folder.filePath(QStringLiteral("out"));
  if (!writefile(source, input)) return std::nullopt;
  QFile result(output + QStringLiteral("/document.") + QString::fromLatin1(filter.outputextension));
  for (const char* importfilter : kind->filters) {
    if (importfilter == nullptr) break;
    const QStringList arguments{
        QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString(),
        QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
        QStringLiteral("--infilter=") + QString::fromLatin1(importfilter), QStringLiteral("--convert-to"),
        QString::fromLatin1(filter.filter), QStringLiteral("--outdir"), output, source};
    // What a failed run left behind is no output of the next one.
    result.remove();
    if (runconverter(program, arguments) && result.open(QIODevice::ReadOnly)) break;
  }
  if (!result.isOpen()) return std::nullopt;
  QByteArray converted = result.readAll();
  if (conversion == officeconversion::wordtotext && converted.startsWith("\xEF\xBB\xBF")) converted.remove(0, 3);
  if (converted.isEmpty()) return std::nullopt;
  return converted;
}
