// A file-manager stand-in for desktop checks: one window that takes every drop and writes what
// each drop held to a log, one line a format ("type: size"), then the text of text/plain and a
// line "--"; in source mode a window that drags text or a file when pressed.
//
// Usage: kvdropsink <log file> <x> <y>
//        kvdropsink --text <text> <x> <y>     (text/plain)
//        kvdropsink --file <path> <x> <y>     (a text/uri-list of the file)
#include <QApplication>
#include <QDragEnterEvent>
#include <QDrag>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace {

class Sink final : public QWidget {
 public:
  explicit Sink(const QString& log) : log_(log) {
    setWindowTitle(QStringLiteral("dropsink"));
    setAcceptDrops(true);
    resize(200, 200);
  }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override { event->acceptProposedAction(); }
  void dragMoveEvent(QDragMoveEvent* event) override { event->acceptProposedAction(); }
  void dropEvent(QDropEvent* event) override {
    QFile file(log_);
    if (!file.open(QIODevice::Append)) return;
    const QMimeData* data = event->mimeData();
    for (const QString& format : data->formats())
      file.write(QStringLiteral("%1: %2\n").arg(format).arg(data->data(format).size()).toUtf8());
    if (data->hasText()) file.write(data->text().toUtf8() + "\n");
    file.write("--\n");
    event->setDropAction(Qt::CopyAction);
    event->accept();
  }

 private:
  QString log_;
};

// Starts a drag of its payload at the first press.
class Source final : public QWidget {
 public:
  Source(bool file, const QString& payload) : file_(file), payload_(payload) {
    setWindowTitle(QStringLiteral("dragsource"));
    resize(200, 200);
  }

 protected:
  void mousePressEvent(QMouseEvent*) override {
    auto* data = new QMimeData;
    if (file_) data->setUrls({QUrl::fromLocalFile(payload_)});
    else data->setText(payload_);
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction);
  }

 private:
  bool file_;
  QString payload_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) return 2;
  const QString first = QString::fromLocal8Bit(argv[1]);
  const bool source = first == QStringLiteral("--text") || first == QStringLiteral("--file");
  if (source && argc < 5) return 2;
  const int at = source ? 3 : 2;
  std::unique_ptr<QWidget> window;
  if (source) window = std::make_unique<Source>(first == QStringLiteral("--file"), QString::fromLocal8Bit(argv[2]));
  else window = std::make_unique<Sink>(first);
  window->move(QString::fromLocal8Bit(argv[at]).toInt(), QString::fromLocal8Bit(argv[at + 1]).toInt());
  window->show();
  return app.exec();
}
