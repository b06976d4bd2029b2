// The shared program session of the clipboard suites.
#include "tests/exchange/clipboardsession.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <fstream>
#include <memory>

#include "platform/core/files/catalog.h"
#include "platform/core/files/fsobjects.h"
#include "platform/core/pstring.h"
#include "exchange/clipboard/objectscrap.h"
#include "exchange/drag/dragstate.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "store/objread.h"
#include "tests/scripts/scriptsession.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/tempdir.h"

namespace {

// One handler for each question the suites ask. The takelog handler moves the log into "it" before
// emptying it, and importclut joins "it" and "the result" with "|" so that one string carries
// both.
constexpr const char* kScript =
    "on clipkind\r  return the clipBoard\rend clipkind\r"
    "on flavors\r  return the scrapFlavors\rend flavors\r"
    "on cliptext\r  return clipBoard(text)\rend cliptext\r"
    "on flavor n\r  return clipBoard(scrapFlavor, n)\rend flavor\r"
    "on objectprops n\r  return clipBoard(object, n)\rend objectprops\r"
    "on cardref\r  return clipBoard(card)\rend cardref\r"
    "on takelog\r  global log\r  get log\r  put empty into log\r  return it\rend takelog\r"
    "on gocard n\r  go card n\rend gocard\r"
    "on askname\r  ask \"Name?\"\r  return it\rend askname\r"
    "on fieldtext n\r  return card field n\rend fieldtext\r"
    "on wordstyle n, w\r  return the textStyle of word w of card field n\rend wordstyle\r"
    "on charstyle n, c\r  return the textStyle of char c of card field n\rend charstyle\r"
    "on importclut\r  import clut from clipBoard as \"Mine\"\r  return it & \"|\" & the result\rend importclut\r";

// The one session of the process, made at first use by thesession() and ended by sessionend, not
// by static destruction after main.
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
// Registered while statics are initialized, before the test main runs the tests. GoogleTest takes
// ownership of the environment and deletes it.
[[maybe_unused]] const auto* const registered = ::testing::AddGlobalTestEnvironment(new sessionend);

}  // namespace

// The counter rises with each opening, giving clip1.kv45, clip2.kv45 and so on, so a project never
// overwrites the file of one opened before it. If the session is not ready, the && stops before a
// number is used.
bool openclipproject(const fixtureproject& project) {
  scriptsession& s = thesession();
  return s.ready() && s.openproject(project, "clip" + std::to_string(++opened) + ".kv45") == 0;
}

// Arguments travel inside the message, as in "gocard 2".
std::string ask(const std::string& message) {
  thesession().send(message);
  return thesession().result();
}

std::string takelog() { return ask("takelog"); }

// A live reference to the global entry: opening another project changes what an earlier reference
// shows.
wind& currentwindow() { return mainglobals.current; }

// Both layers are cleared first because spots names just one of them; a selection left in the
// other would make two. An index outside the list, such as -1, leaves nothing selected.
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
  // The byte count is passed along, so data with NUL bytes arrives whole.
  data->setData(QString::fromLatin1(mime), QByteArray(bytes.data(), qsizetype(bytes.size())));
  // The clipboard takes ownership of the data object, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(data);
}

// The array parameter holds four characters and the terminator, so a type literal of another
// length does not compile.
std::string typedfile(const TempDir& dir, const std::string& name, const char (&type)[5], const std::string& bytes) {
  FSRef folder{};
  Boolean isfolder = false;
  EXPECT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.path().c_str()), &folder, &isfolder), noErr);
  Str255 pname;
  SetPascal(pname, name);
  // The file is created with its type first and the stream below then fills that same file; the
  // other order would make HCreate fail on an existing name.
  EXPECT_EQ(HCreate(folder.volume, SInt32(folder.node), pname, fourcc("ttxt"), fourcc(type)), noErr);
  const std::string path = dir.path() + "/" + name;
  // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
  // before the path is returned.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  return path;
}

// Both switches are set before the handlers are installed, the state in which the program itself
// would install them.
dragsenabled::dragsenabled() {
  mainglobals.hasdragmgr = 1;
  mainglobals.allowdnd = 1;
  EXPECT_EQ(MyInitDragManager(), noErr);
}

dragsenabled::~dragsenabled() {
  mainglobals.allowdnd = 0;
  MyKillDragManager();
  mainglobals.hasdragmgr = 0;
  mainglobals.allowfavoriteflavors = 0;
  mainglobals.allowautoflavors = 1;
  mainglobals.lockmessages = 0;
  mainglobals.current.tool = toolbrowse;
  // Without an open window there is no list entry to bring up to date.
  if (mainglobals.current.window) putwind(mainglobals.current.window, &mainglobals.current);
}

// A suite that overrides SetUp has to call this one, or its tests start with the scrap an earlier
// test filled.
void ObjectScrapEmptied::SetUp() { dumpspot(objectscraplist(), spotsall); }

fixtureproject blankcardproject() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{100, 100, 300, 400};
  addcard(w, addbackground(w, "Paper"), "One");
  return p;
}

fixtureproject notesproject() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  w.rect = Rect{100, 100, 300, 400};
  fixturespot field = textfield("Notes", "one two three");
  field.rect = Rect{20, 20, 80, 200};
  // The bits are added to those textfield() set, which stay as they are.
  field.flags |= 0x20000 | 0x10000;  // allowDrop, allowDrag
  addcard(w, addbackground(w, "Paper"), "One", {field});
  return p;
}

// The list is the window's own handle, so a change made through the descriptor reaches the open
// card. The card needs at least one object, since index 0 is not checked here.
objread firstcardspot() {
  objread d{};
  d.kind = refspot;
  d.location = currentwindow();
  d.spotlist = currentwindow().cardspots;
  d.spotindex = 0;
  d.holderstoreid = UInt32(currentwindow().cardstoreid);
  return d;
}
