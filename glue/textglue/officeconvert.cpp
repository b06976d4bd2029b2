// Running the office suite's converter: `soffice --headless --convert-to <filter>` over a copy of
// the input in a private 0700 folder of the call's own, with a profile of its own there (so that
// no user's settings are read or changed and a running instance is not joined) and its output
// written there too; the folder goes when the call ends. The converter runs in a process group of
// its own, so that a converter that hangs is killed with everything it started. The converter
// opens whatever it is given as something (any bytes as plain text), so only Word documents
// (a compound file, or the older formats by their first two bytes) and RTF are handed to it.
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

constexpr std::string_view kCompoundFile = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
constexpr std::array<std::string_view, 4> kOlderWord{"\xDB\xA5", "\x9B\xA5", "\xFE\x37", "\x31\xBE"};

bool isword(const QByteArray& bytes) {
  const std::string_view start(bytes.constData(), size_t(bytes.size()));
  if (start.starts_with(kCompoundFile)) return true;
  for (std::string_view signature : kOlderWord)
    if (start.starts_with(signature)) return true;
  return false;
}

bool isinputof(const QByteArray& bytes, officeconversion conversion) {
  return conversion == officeconversion::rtftoword ? bytes.startsWith("{\\rtf") : isword(bytes);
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
  QTemporaryDir folder;
  if (program.isEmpty() || !isinputof(input, conversion) || !folder.isValid()) return std::nullopt;
  const officefilter& filter = filterof(conversion);
  const QString source = folder.filePath(QStringLiteral("document.") + QString::fromLatin1(filter.inputextension));
  const QString output = folder.filePath(QStringLiteral("out"));
  if (!writefile(source, input)) return std::nullopt;
  const QStringList arguments{
      QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(folder.filePath(QStringLiteral("profile"))).toString(),
      QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nolockcheck"),
      QStringLiteral("--convert-to"), QString::fromLatin1(filter.filter), QStringLiteral("--outdir"), output, source};
  if (!runconverter(program, arguments)) return std::nullopt;
  QFile result(output + QStringLiteral("/document.") + QString::fromLatin1(filter.outputextension));
  if (!result.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray converted = result.readAll();
  if (conversion == officeconversion::wordtotext && converted.startsWith("\xEF\xBB\xBF")) converted.remove(0, 3);
  if (converted.isEmpty()) return std::nullopt;
  return converted;
}
