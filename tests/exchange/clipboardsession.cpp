// The shared program session of the clipboard suites.
#include "tests/exchange/clipboardsession.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <memory>

#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "tests/scripts/scriptsession.h"
#include "tests/support/fixtureproject.h"

namespace {

constexpr const char* kScript =
    "on clipkind\r  return the clipBoard\rend clipkind\r"
    "on flavors\r  return the scrapFlavors\rend flavors\r"
    "on cliptext\r  return clipBoard(text)\rend cliptext\r"
    "on flavor n\r  return clipBoard(scrapFlavor, n)\rend flavor\r"
    "on objectprops n\r  return clipBoard(object, n)\rend objectprops\r"
    "on cardref\r  return clipBoard(card)\rend cardref\r"
    "on takelog\r  global log\r  get log\r  put empty into log\r  return it\rend takelog\r"
    "on gocard n\r  go card n\rend gocard\r";

std::unique_ptr<scriptsession> session;
int opened = 0;

scriptsession& thesession() {
  if (!session) session = std::make_unique<scriptsession>(kScript, true);
  return *session;
}

// Ends the session after the last test, before the test main ends the toolkit.
class sessionend : public ::testing::Environment {
 public:
  void TearDown() override { session.reset(); }
};
[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new sessionend);

}  // namespace

bool openclipproject(const fixtureproject& project) {
  scriptsession& s = thesession();
  return s.ready() && s.openproject(project, "clip" + std::to_string(++opened) + ".kv45") == 0;
}

std::string ask(const std::string& message) {
  thesession().send(message);
  return thesession().result();
}

std::string takelog() { return ask("takelog"); }

wind& currentwindow() { return mainglobals.current; }

void selectonly(Handle spots, long index) {
  for (Handle layer : {mainglobals.current.cardspots, mainglobals.current.backspots})
    for (long i = 0; i < countof<spot>(layer); ++i) recordsof<spot>(layer)[i].hilite = 0;
  for (long i = 0; i < countof<spot>(spots); ++i) recordsof<spot>(spots)[i].hilite = i == index ? 1 : 0;
}

void editbackground(bool on) {
  mainglobals.current.editingbackground = on ? 1 : 0;
  putwind(mainglobals.current.window, &mainglobals.current);
}

void putforeign(const char* mime, const std::string& bytes) {
  auto* data = new QMimeData;
  data->setData(QString::fromLatin1(mime), QByteArray(bytes.data(), qsizetype(bytes.size())));
  QGuiApplication::clipboard()->setMimeData(data);
}
