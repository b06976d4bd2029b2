/*
 * Draws numbers until one names nothing that exists; the path is not reserved, so another process
 * may take it first.
 */
#include "glue/textglue/packagenames.h"

#include <QFileInfo>

namespace {

constexpr int kDraws = 100;

}  // namespace

QString freepackagepath(const QString& folder, const std::function<unsigned long()>& draw) {
  for (int attempt = 0; attempt < kDraws; ++attempt) {
    const QString path = folder + u'/' + QString::asprintf("%8lu.rtfd", draw());
    if (!QFileInfo::exists(path)) return path;
  }
  return {};
}
