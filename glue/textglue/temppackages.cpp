// textglue's names for temporary RTFD packages, drawn from the C library's random number, in a
// folder of the run's own, made 0700 in the system's temporary folder and removed with everything
// in it when the program ends.
#include "glue/glueexports.h"
#include "glue/textglue/conversionframe.h"
#include "glue/textglue/packagenames.h"

#include <QDir>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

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
  const QString path = freepackagepath(folder, [] { return static_cast<unsigned long>(random()); });
  return path.isEmpty() ? nullptr : GlueStringOfText(path);
}

}  // extern "C"
