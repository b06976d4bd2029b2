// Printing over QtPrintSupport: QPrinterInfo for printers and papers, QPageSetupDialog and
// QPrintDialog, and each document painted in points on a QPrinter (a queue) or a QPdfWriter (a file).
#include "platform/gui/print/printsystem.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

#include "platform/core/macroman.h"
#include "platform/gui/application.h"
#include "platform/gui/draw/fontregistry.h"
#include "platform/gui/draw/qimageconvert.h"
#include "platform/gui/draw/text.h"
#include "platform/gui/print/printpainter.h"
#include "platform/gui/windowwidget.h"

namespace {

constexpr double kSheetMargin = 72 * 10 / 25.4;  // 10 mm
constexpr int kFileResolution = 600;

QString qtext(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }

QPrinterInfo infofor(std::string_view printer) {
  return printer.empty() ? QPrinterInfo() : QPrinterInfo::printerInfo(qtext(printer));
}

QPageLayout::Orientation qtorientation(SInt16 orientation) {
  return orientation == kLandscape || orientation == kReverseLandscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait;
}

QPageLayout layoutof(const printpageformat& f) {
  const QPageSize size(QSizeF(f.width, f.height), QPageSize::Point, QString(), QPageSize::ExactMatch);
  QPageLayout layout(size, QPageLayout::Portrait, QMarginsF(f.left, f.top, f.right, f.bottom), QPageLayout::Point);
  layout.setMode(QPageLayout::FullPageMode);
  layout.setOrientation(qtorientation(f.orientation));
  return layout;
}

// A layout back into a format: Qt turns the margins with the orientation, so they are read in
// portrait.
printpageformat formatof(const QPageLayout& layout, SInt16 previous) {
  QPageLayout portrait = layout;
  portrait.setOrientation(QPageLayout::Portrait);
  const QSizeF size = portrait.pageSize().size(QPageSize::Point);
  const QMarginsF m = portrait.margins(QPageLayout::Point);
  printpageformat f{size.width(), size.height(), m.left(), m.top(), m.right(), m.bottom(), kPortrait};
  if (layout.orientation() == QPageLayout::Landscape) {
    f.orientation = previous == kReverseLandscape ? kReverseLandscape : kLandscape;
  } else {
    f.orientation = previous == kReversePortrait ? kReversePortrait : kPortrait;
  }
  return f;
}

void applyformat(QPrinter* printer, const printpageformat& format) {
  printer->setFullPage(true);
  printer->setPageLayout(layoutof(format));
}

void applydestination(QPrinter* printer, const printsettings& s) {
  if (s.destination == kToPrinter) {
    printer->setOutputFormat(QPrinter::NativeFormat);
    if (!s.printer.empty()) printer->setPrinterName(qtext(s.printer));
  } else {
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(qtext(s.path));
  }
}

// Sized in pixels: the page is painted in points, one unit a point (unit units where a page port
// draws finer).
QFont qfont(SInt16 font, SInt16 size, UInt8 face, double unit = 1) {
  QFont f(QString::fromStdString(InstalledFamilyFor(font)));
  f.setPixelSize(size > 0 ? size : 12);
  f.setBold(face & 1);
  f.setItalic(face & 2);
  f.setUnderline(face & 4);
  // Characters advance as on screen: what outline, shadow, condense and extend add or take.
  if (const int extra = FaceExtraWidth(face)) f.setLetterSpacing(QFont::AbsoluteSpacing, extra * unit);
  return f;
}

// The ink of outlined and shadowed text, as the screen draws it: a point's edge round the glyphs,
// for shadow also round the glyphs moved a point down and right, the glyphs themselves left
// clear; an underline stays solid.
QPainterPath glyphedge(QFont font, const QString& text, QPointF baseline, UInt8 face, double unit) {
  const bool underlined = font.underline();
  font.setUnderline(false);
  QPainterPath glyphs;
  glyphs.addText(baseline, font, text);
  QPainterPathStroker edge;
  edge.setWidth(2 * unit);
  edge.setJoinStyle(Qt::RoundJoin);
  QPainterPath ink = edge.createStroke(glyphs).united(glyphs);
  if (face & shadow) {
    const QPainterPath moved = glyphs.translated(unit, unit);
    ink = ink.united(edge.createStroke(moved).united(moved));
  }
  ink = ink.subtracted(glyphs);
  if (underlined) {
    ink.addRect(QRectF(baseline.x(), baseline.y() + unit, QFontMetricsF(font).horizontalAdvance(text), unit));
  }
  return ink;
}

QColor qcolor(const RGBColor& c) { return QColor::fromRgb(c.red >> 8, c.green >> 8, c.blue >> 8); }

}  // namespace

std::vector<std::string> printernames(int* defaultindex) {
  const QStringList names = QPrinterInfo::availablePrinterNames();
  const QString fallback = QPrinterInfo::defaultPrinterName();
  std::vector<std::string> out;
  *defaultindex = names.isEmpty() ? -1 : 0;
  for (qsizetype i = 0; i < names.size(); ++i) {
    if (names[i] == fallback) *defaultindex = int(i);
    out.push_back(names[i].toStdString());
  }
  return out;
}

std::string printermodel(std::string_view printer) { return infofor(printer).makeAndModel().toStdString(); }

std::vector<printpaper> printerpapers(std::string_view printer) {
  std::vector<printpaper> out;
  const QPrinterInfo info = infofor(printer);
  if (!info.isNull()) {
    for (const QPageSize& size : info.supportedPageSizes()) {
      const QSizeF points = size.size(QPageSize::Point);
      out.push_back({size.name().toStdString(), points.width(), points.height()});
    }
    return out;
  }
  for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
    if (id == int(QPageSize::Custom)) continue;
    const QPageSize size{QPageSize::PageSizeId(id)};
    const QSizeF points = size.size(QPageSize::Point);
    out.push_back({size.name().toStdString(), points.width(), points.height()});
  }
  return out;
}

printpageformat defaultpageformat(std::string_view printer) {
  const QPrinterInfo info = infofor(printer);
  QPageSize size = info.isNull() ? QPageSize() : info.defaultPageSize();
  if (!size.isValid()) {
    size = QPageSize(QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? QPageSize::Letter
                                                                                         : QPageSize::A4);
  }
  const QSizeF points = size.size(QPageSize::Point);
  printpageformat f{points.width(), points.height()};
  printermargins(printer, {size.name().toStdString(), points.width(), points.height()}, &f);
  return f;
}

void printermargins(std::string_view printer, const printpaper& paper, printpageformat* format) {
  format->width = paper.width;
  format->height = paper.height;
  QMarginsF m;
  if (!printer.empty() && !infofor(printer).isNull()) {
    QPrinter probe(QPrinterInfo::printerInfo(qtext(printer)));
    probe.setPageSize(QPageSize(QSizeF(paper.width, paper.height), QPageSize::Point));
    m = probe.pageLayout().minimumMargins();
  }
  // A sheet imageable to its edges (a PDF file, a queue that writes one) still gets a margin.
  if (m.isNull()) m = QMarginsF(kSheetMargin, kSheetMargin, kSheetMargin, kSheetMargin);
  format->left = m.left();
  format->top = m.top();
  format->right = m.right();
  format->bottom = m.bottom();
}

printrect unadjustedpaperrect(const printpageformat& f) { return {0, 0, f.height, f.width}; }

printrect adjustedpaperrect(const printpageformat& f) {
  const bool turned = f.orientation == kLandscape || f.orientation == kReverseLandscape;
  const double w = turned ? f.height : f.width, h = turned ? f.width : f.height;
  // Turned a quarter to the left: the portrait top inset becomes the left one.
  const double left = turned ? f.top : f.left, top = turned ? f.right : f.top;
  return {-top, -left, h - top, w - left};
}

printrect adjustedpagerect(const printpageformat& f) {
  const bool turned = f.orientation == kLandscape || f.orientation == kReverseLandscape;
  const double w = f.width - f.left - f.right, h = f.height - f.top - f.bottom;
  return {0, 0, turned ? w : h, turned ? h : w};
}

int pagesetupdialog(const printsettings& settings, printpageformat* format) {
  QPrinter printer;
  applydestination(&printer, settings);
  applyformat(&printer, *format);
  QPageSetupDialog dialog(&printer, DialogOwnerWidget(nullptr));
  if (dialog.exec() != QDialog::Accepted) return 0;
  *format = formatof(printer.pageLayout(), format->orientation);
  return 1;
}

int printdialog(printsettings* settings, printpageformat* format, UInt32 pagecount) {
  QPrinter printer;
  applydestination(&printer, *settings);
  applyformat(&printer, *format);
  printer.setCopyCount(int(settings->copies));
  printer.setDocName(qtext(settings->jobname));
  QPrintDialog dialog(&printer, DialogOwnerWidget(nullptr));
  const int last = int(pagecount > 32000 ? 32000 : (pagecount < 1 ? 1 : pagecount));
  dialog.setMinMax(1, last);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange);
  if (dialog.exec() != QDialog::Accepted) return 0;
  settings->copies = UInt32(printer.copyCount());
  settings->firstpage = printer.fromPage() > 0 ? UInt32(printer.fromPage()) : 1;
  settings->lastpage = printer.toPage() > 0 ? UInt32(printer.toPage()) : 0xFFFFFFFF;
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    settings->destination = kToFile;
    settings->path = printer.outputFileName().toStdString();
  } else {
    settings->printer = printer.printerName().toStdString();
  }
  *format = formatof(printer.pageLayout(), format->orientation);
  return 1;
}

// A queue's document goes through the printer; a file's through a PDF writer on a file of the
// engine's own, whose write errors are judged after the last flush: the writer itself ends
// successfully even when every write failed.
struct printdocument {
  std::unique_ptr<QPrinter> printer;
  QFile file;
  std::unique_ptr<QPdfWriter> writer;
  QPainter painter;
  bool pagebegun = false;
  bool preview = false;

  QPagedPaintDevice* device() const {
    return writer ? static_cast<QPagedPaintDevice*>(writer.get()) : printer.get();
  }
};

namespace {

bool openpdfwriter(printdocument* document, const printsettings& settings, const printpageformat& format) {
  document->file.setFileName(qtext(settings.path));
  if (!document->file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  document->writer = std::make_unique<QPdfWriter>(&document->file);
  document->writer->setTitle(qtext(settings.jobname));
  document->writer->setCreator(QCoreApplication::applicationName());
  document->writer->setPageLayout(layoutof(format));
  // Drawn as for a printer of 600 dots an inch: what prints as pixels is that fine.
  document->writer->setResolution(kFileResolution);
  return true;
}

bool openprinter(printdocument* document, const printsettings& settings, const printpageformat& format) {
  document->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrinter& printer = *document->printer;
  applydestination(&printer, settings);
  applyformat(&printer, format);
  printer.setCopyCount(int(settings.copies));
  printer.setDocName(qtext(settings.jobname));
  return printer.isValid();
}

// The file's writes judged: its error state after the final flush and after the close.
bool closedcleanly(QFile* file) {
  if (!file->isOpen()) return true;
  const bool flushed = file->flush() && file->error() == QFileDevice::NoError;
  file->close();
  return flushed && file->error() == QFileDevice::NoError;
}

}  // namespace

OSStatus beginprintdocument(const printsettings& settings, const printpageformat& format, printdocument** out) {
  *out = nullptr;
  const bool toqueue = settings.destination == kToPrinter;
  if (toqueue && QPrinterInfo::availablePrinterNames().isEmpty()) return kPMNoDefaultPrinter;
  auto document = std::make_unique<printdocument>();
  if (toqueue ? !openprinter(document.get(), settings, format) : !openpdfwriter(document.get(), settings, format)) {
    return toqueue ? kPMNoDefaultPrinter : kPMGeneralError;
  }
  QPagedPaintDevice* device = document->device();
  if (!document->painter.begin(device)) return kPMGeneralError;
  // Bitmaps keep their pixels: no lossy compression on the page.
  document->painter.setRenderHint(QPainter::LosslessImageRendering);
  // Draw in points with the printable area's top-left at 0,0.
  const double scale = device->logicalDpiX() / 72.0;
  document->painter.scale(scale, scale);
  document->painter.translate(format.orientation == kLandscape || format.orientation == kReverseLandscape
                                  ? QPointF(format.top, format.right)
                                  : QPointF(format.left, format.top));
  document->preview = settings.destination == kToPreview;
  *out = document.release();
  return 0;
}

QPainter& printpainter(printdocument* document) { return document->painter; }

OSStatus beginprintpage(printdocument* document) {
  if (document->pagebegun && !document->device()->newPage()) return kPMGeneralError;
  document->pagebegun = true;
  return 0;
}

void drawprintimage(printdocument* document, const BitMap* bits, const Rect& source, const printrect& dest) {
  const QImage image = PixMapToQImage(bits);
  const QRectF from(source.left - bits->bounds.left, source.top - bits->bounds.top, source.right - source.left,
                    source.bottom - source.top);
  document->painter.drawImage(QRectF(dest.left, dest.top, dest.right - dest.left, dest.bottom - dest.top), image,
                              from);
}

void drawprinttext(printdocument* document, std::string_view macroman, SInt16 font, SInt16 size, UInt8 face,
                   const RGBColor& color, double x, double baseline, double unit) {
  QPainter& p = document->painter;
  const QFont f = qfont(font, size, face, unit);
  const QString text = QString::fromStdString(MacRomanToUTF8(macroman));
  if ((face & (outline | shadow)) == 0) {
    p.setFont(f);
    p.setPen(qcolor(color));
    p.drawText(QPointF(x, baseline), text);
    return;
  }
  // The edge is the ink. The text goes over it unseen, so that it can still be found and copied:
  // set close, as one word, and stretched to the edge's width.
  p.fillPath(glyphedge(f, text, QPointF(x, baseline), face, unit), qcolor(color));
  QFont close = f;
  close.setLetterSpacing(QFont::AbsoluteSpacing, 0);
  const double closewidth = QFontMetricsF(close).horizontalAdvance(text);
  p.save();
  p.translate(x, baseline);
  if (closewidth > 0) p.scale(QFontMetricsF(f).horizontalAdvance(text) / closewidth, 1);
  p.setFont(close);
  p.setPen(Qt::transparent);
  p.drawText(QPointF(0, 0), text);
  p.restore();
}

double printtextwidth(std::string_view macroman, SInt16 font, SInt16 size, UInt8 face) {
  return QFontMetricsF(qfont(font, size, face)).horizontalAdvance(QString::fromStdString(MacRomanToUTF8(macroman)));
}

void frameprintrect(printdocument* document, const printrect& r, const RGBColor& color) {
  QPainter& p = document->painter;
  p.setPen(QPen(qcolor(color), 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(r.left + 0.5, r.top + 0.5, r.right - r.left - 1, r.bottom - r.top - 1));
}

OSStatus endprintpage(printdocument*) { return 0; }

int printresolution(printdocument* document) { return document->device()->logicalDpiX(); }

OSStatus endprintdocument(printdocument* document) {
  const std::unique_ptr<printdocument> owned(document);
  // A document without a page still makes a readable file.
  const bool ended = document->painter.end() && closedcleanly(&document->file);
  if (document->preview) {
    // Without a display there is no viewer to show the preview to: the file goes at once.
    const QString file = document->file.fileName();
    if (ended && guiondisplay()) QDesktopServices::openUrl(QUrl::fromLocalFile(file));
    else QFile::remove(file);
  }
  return ended ? 0 : kPMGeneralError;
}

void abandonprintdocument(printdocument* document) {
  const std::unique_ptr<printdocument> owned(document);
  if (document->painter.isActive()) document->painter.end();
  document->file.close();
}

std::string desktopfolderpath() { return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation).toStdString(); }
