// The text of PDF documents, page by page through poppler.
#include "glue/textglue/pdftext.h"

#include <poppler-qt6.h>

#include <memory>
#include <mutex>

namespace {

// The PDF reader's complaints about damaged documents are not the engine's to print.
void quietpdfreader() {
  static std::once_flag once;
  std::call_once(once, [] { Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant()); });
}

}  // namespace

std::optional<QString> pdfpagestext(const QByteArray& pdf) {
  quietpdfreader();
  const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
  if (document == nullptr || document->isLocked()) return std::nullopt;
  QString text;
  for (int index = 0; index < document->numPages(); ++index) {
    if (const std::unique_ptr<Poppler::Page> page = document->page(index)) text += page->text(QRectF());
  }
  return text;
}
