// Message-path test base over a written project and a real open-window entry.
#include "tests/script/pathfixture.h"

#include "platform/core/files/catalog.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "properties/propertyget.h"
#include "script/atom.h"
#include "script/hier.h"
#include "script/hiercache.h"
#include "script/levels.h"
#include "script/messagepath.h"
#include "script/messagesend.h"
#include "script/repeatstack.h"
#include "script/scripterrors.h"
#include "script/scriptroutes.h"
#include "script/scriptslots.h"
#include "script/sendmes.h"
#include "shell/globals.h"
#include "shell/settings.h"
#include "shell/shellutils.h"
#include "shell/windowlist.h"
#include "store/objref.h"
#include "store/projectrecord.h"
#include "system/pathforms.h"
#include "tests/support/guiapplication.h"
#include "tests/support/scripttesting.h"

// These two are static because the recorder is a plain function handed to the engine and has no
// fixture object to reach them through.
std::vector<builtincall> PathFixture::calls;
bool (*PathFixture::extra)(const std::string&, hier*, atom*, const char*, Handle) = nullptr;

namespace {

std::string handletext(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string(); }

short recordbuiltin(hier* path, atom* atoms, const char* text, Handle vars) {
  const std::string word(text + atoms[0].offset, size_t(atoms[0].length));
  builtincall call;
  call.word = word;
  call.target = handletext(mainglobals.targettext);
  // The path is live only while the send runs, so its kinds and texts are copied here. Tests look
  // at the record after the send, when `currentpath` is null again.
  if (hier* p = mainglobals.currentpath) {
    for (int i = 0; i < kPathEntries; ++i) {
      call.kinds.push_back(p[i].kind);
      // `kinds` gets an element for each entry, empty ones included, so positions in the path can
      // be checked. `levels` gets only entries that have a reference text.
      if (p[i].kind != 0 && p[i].reftext != nullptr) call.levels.push_back(handletext(p[i].reftext));
      if (p[i].kind == 7) break;
    }
  }
  // The test's own function comes before the record is stored. A word it takes leaves no record,
  // and calls made by sends inside it are stored first.
  if (PathFixture::extra != nullptr && PathFixture::extra(word, path, atoms, text, vars)) return 0;
  PathFixture::calls.push_back(call);
  return 0;
}

}  // namespace

fixtureproject PathFixture::pathproject() {
  fixtureproject p;
  p.script = "on tell\r  fromproject\rend tell";
  fixturewindow& w = addwindow(p, "Main", "on fromwindow\r  windowsaw\rend fromwindow");
  addbackground(w, "Paper", {button("Shared")});
  w.backgrounds.back().script = "on frombackground\r  backgroundsaw\rend frombackground";
  std::vector<fixturespot> buttons;
  for (int i = 1; i <= 7; ++i) buttons.push_back(button("B" + std::to_string(i)));
  buttons[0].script = "on mouseUp\r  clicked\rend mouseUp";
  // The order is top, left, bottom, right, so B1 is 60 wide and 20 high. The test of the
  // transition origin reads this rectangle back from the open card.
  buttons[0].rect = Rect{20, 30, 40, 90};
  addcard(w, 0, "First", buttons).script = "on fromcard\r  cardsaw\rend fromcard";
  addcard(w, 0, "Second");
  addmenu(p, "File", {"Open", "Close"}).script = "on frommenu\r  menusaw\rend frommenu";
  return p;
}

std::string PathFixture::text(Handle h) { return handletext(h); }

void PathFixture::SetUp() {
  startpathengine(recordbuiltin);
  // Both are static and outlive a fixture object, so without this a test would see the calls and
  // the hook of the one before it.
  calls.clear();
  extra = nullptr;
  project_ = std::make_unique<shownproject>(pathproject());
  ASSERT_TRUE(project_->ok());
  shown_ = project_->shown();
  window_ = project_->window();
  folder_ = project_->path();
}

void PathFixture::TearDown() {
  // The descriptors go while the project is still open, then the project itself. The globals are
  // checked last, so anything still in use at that point was left behind by the test.
  for (objread* d : held_) {
    writeobj(d);
    delete d;
  }
  held_.clear();
  project_.reset();
  EXPECT_EQ(mainglobals.hiercount, 0) << "a compiled script stayed in use";
  EXPECT_EQ(mainglobals.senddepth, 0);
  EXPECT_EQ(mainglobals.currentpath, nullptr);
}

objread* PathFixture::reference(const std::string& phrase) {
  tokenizedscript script(phrase);
  long used = 0;
  auto* d = new objread{};
  const short err = readobj(nullptr, script.token(0), script.chars(), nullptr, &used, d);
  EXPECT_EQ(err, 0) << phrase;
  // A descriptor that could not be read is deleted at once and never enters `held_`, so TearDown
  // does not meet it. Callers have to test for null before they use the result.
  if (err != 0) {
    delete d;
    return nullptr;
  }
  held_.push_back(d);
  return d;
}
