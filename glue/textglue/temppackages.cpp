// textglue's names for temporary RTFD packages: "%8lu.rtfd" (the C library's random number,
// right-aligned in eight places) in a folder of the run's own, made 0700 in the system's
// temporary folder and removed with everything in it when the program ends. A name already taken
// is drawn again; nothing is written.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kDraws = 100;

// Kept to the very end of the run (never destroyed), so that the removal at exit still knows it.
const std::string& packagefolder() {
  static const std::string* folder = [] {
    std::string path = (QDir::tempPath() + QStringLiteral("/kestravox-rtfd-XXXXXX")).toStdString();
    if (mkdtemp(path.data()) == nullptr) path.clear();
    auto* kept = new std::string(path);
    if (!path.empty()) {
      std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(packagefolder(), ignored);
      });
    }
    return kept;
  }();
  return *folder;
}

}  // namespace

extern "C" {

GlueRef TempRTFDPathName(void) {
  const QString folder = QString::fromStdString(packagefolder());
  if (folder.isEmpty()) return nullptr;
  for (int draw = 0; draw < kDraws; ++draw) {
    const QString path = folder + u'/' + QString::asprintf("%8lu.rtfd", static_cast<unsigned long>(random()));
    if (!QFileInfo::exists(path)) return GlueStringOfText(path);
  }
  return nullptr;
}

}  // extern "C"
