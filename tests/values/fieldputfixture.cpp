// The project, engine state and put helpers of the field put tests.
#include "tests/values/fieldputfixture.h"

#include "fields/fieldediting.h"
#include "fields/fieldhookinstall.h"
#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "render/offscreen.h"
#include "script/chunkexpr.h"
#include "script/evaluator.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "store/objref.h"
#include "tests/support/scripttesting.h"
#include "textengine/txroutes.h"
#include "values/fred.h"
#include "values/fredbuilders.h"
#include "values/pututil.h"
#include "values/variables.h"

fixtureproject FieldPutTest::putproject() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  const RGBColor black{0, 0, 0};
  fixturespot plain = textfield("Plain", "one two");
  plain.rect = Rect{10, 10, 40, 200};
  fixturespot styled = textfield("Styled", "bold and plain", {{0, 0, 1, 12, black}, {4, 0, 0, 12, black}});
  styled.rect = Rect{50, 10, 80, 200};
  fixturespot locked = textfield("Locked", "fixed");
  locked.rect = Rect{90, 10, 120, 200};
  locked.flags |= spotflaglocktext;
  fixturespot rows = textfield("Rows", "a\rb");
  rows.style = 302;
  rows.rect = Rect{130, 10, 190, 200};
  fixturespot notes = textfield("Notes", "");
  notes.rect = Rect{200, 10, 230, 200};
  fixturespot backdots = graphic(stylebitmap, "Dots");
  backdots.rect = Rect{240, 10, 256, 26};
  const size_t paper = addbackground(w, "Paper", {notes, backdots});
  fixturespot carddots = graphic(stylebitmap, "Dots");
  carddots.rect = Rect{200, 250, 232, 282};
  addcard(w, paper, "One", {plain, styled, locked, rows, carddots}).backtexts = {"notes one"};
  fixturespot other = textfield("Other", "two three");
  fixturespot rich = textfield("Rich", "bold and plain", {{0, 0, 1, 12, black}, {4, 0, 0, 12, black}});
  rich.rect = Rect{50, 10, 80, 200};
  addcard(w, paper, "Two", {other, rich}).backtexts = {"notes two"};
  return p;
}

void FieldPutTest::SetUp() {
  // Messages the project does not handle (openField, closeField …) end as handled.
  startpathengine([](hier*, atom*, const char*, Handle) -> short { return 0; });
  installtexthooks();
  installfieldhooks();
  installreferencehooks();
  const Rect screen{0, 0, 1000, 1000};
  SetOffScreenBounds(&screen);
  CreateOffScreen(32);
  mainglobals.openfield = -1;
  mainglobals.openfieldrec = nullptr;
  mainglobals.selectedgraphic = mainglobals.paintindex = -1;
  project_ = std::make_unique<shownproject>(putproject());
  ASSERT_TRUE(project_->ok());
  ASSERT_TRUE(getwind(project_->window(), &mainglobals.current));
  SetPort(GetWindowPort(project_->window()));
  vars_ = NewHandle(0);
}

void FieldPutTest::TearDown() {
  putdownfieldutil();
  putdownwerecs(mainglobals.current.cardspots, 1);
  putdownwerecs(mainglobals.current.backspots, 1);
  dumpvars(vars_);
  vars_ = nullptr;
  project_.reset();
  DisposeOffScreen();
}

short FieldPutTest::put(const std::string& value, SInt16 preposition, const std::string& container) {
  tokenizedscript phrase(container + "\r");
  objdest dest{};
  long used = 0;
  if (const short err = destination(nullptr, phrase.token(0), phrase.chars(), vars_, &used, &dest, 1, 0)) return err;
  fred text{};
  if (const short err = charstonewfred(value.data(), long(value.size()), &text)) {
    releasedestination(&dest);
    return err;
  }
  return pututil(&dest, &text, preposition);
}

std::string FieldPutTest::read(const std::string& container) {
  tokenizedscript phrase(container + "\r");
  fred value{};
  long used = 0;
  const short err = expression(nullptr, phrase.token(0), phrase.chars(), vars_, &used, &value);
  EXPECT_EQ(err, 0) << container;
  if (err != 0) return {};
  const std::string text = valuetext(value);
  disposfred(&value);
  return text;
}

spot& FieldPutTest::cardspot(SInt16 index) { return recordsof<spot>(mainglobals.current.cardspots)[index]; }

std::string FieldPutTest::packedoncard2(SInt16 index) {
  tokenizedscript phrase("card 2\r");
  objread card{};
  long used = 0;
  EXPECT_EQ(readobj(nullptr, phrase.token(0), phrase.chars(), vars_, &used, &card), 0);
  if (card.location.cardspots == nullptr) return {};
  const Handle data = recordsof<spot>(card.location.cardspots)[index].data;
  std::string packed(*data, size_t(GetHandleSize(data)));
  writeobj(&card);
  return packed;
}
