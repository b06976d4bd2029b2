// A file-manager stand-in for desktop checks: one window that takes every drop and writes what
// each drop held to a log, one line a format ("type: size"), then the text of text/plain and a
// line "--".
//
// Usage: kvdropsink <log file> <x> <y>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QWidget>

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

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc < 4) return 2;
  Sink sink(QString::fromLocal8Bit(argv[1]));
  sink.move(QString::fromLocal8Bit(argv[2]).toInt(), QString::fromLocal8Bit(argv[3]).toInt());
  sink.show();
  return app.exec();
}
