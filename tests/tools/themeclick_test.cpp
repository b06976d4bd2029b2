// Browse clicks on theme buttons through real presses on a headless card window: the live
// control is tracked (highlighted while the mouse is in it), its value changes as its kind says,
// then "mouseUp" or "mouseRelease". A popup's menu pops up and a radio group tracks the member
// pressed.
#include <gtest/gtest.h>

// Before Qt's headers, whose slots macro the store's records would meet.
#include "store/objectcache.h"
#include "tests/support/fixturefile.h"

#include <QTest>
#include <QWindow>

#include "platform/gui/controlparts.h"
#include "platform/core/draw/region.h"
#include "platform/gui/theme/brushes.h"
#include "platform/gui/controls/themetracking.h"
#include "platform/gui/events.h"
#include "render/controllife.h"
#include "render/controlsettings.h"
#include "render/imagewellprobe.h"
#include "render/windowtheme.h"
#include "shell/browseinput.h"
#include "shell/userproptext.h"
#include "tests/platformgui/menuchoosing.h"
#include "tests/tools/browsefixture.h"
#include "render/spotfields.h"
#include "store/objectrecords.h"
#include "tools/simulatedmouse.h"
#include "tools/tooldispatch.h"

namespace {

using Sent = std::vector<std::string>;
constexpr SInt16 kRectangle = 200, kPushButton = 201, kRadio = 203, kCheckBox = 204, kPopup = 206,
                 kImageWell = 211;
constexpr Rect kButton{20, 20, 40, 120};
constexpr QPoint kInside(60, 30), kOutside(200, 150);

SInt32 pointdatum(QPoint p) { return SInt32(UInt32(UInt16(p.y())) << 16 | UInt16(p.x())); }

class ThemeClick : public BrowseInput {
 protected:
  void SetUp() override {
    BrowseInput::SetUp();
    openwindow();
    opencard();
  }
  void TearDown() override {
    const long n = countof<spot>(cards_);
    for (long i = 0; i < n; ++i) {
      dumpspotcontrol(&at(cards_, SInt16(i)));
      for (Handle h : {at(cards_, SInt16(i)).name, at(cards_, SInt16(i)).userprops}) DisposeHandle(h);
    }
    mainglobals.trackedcontrol = nullptr;
    if (card_) putvir(project_->project(), cardid_);
    project_.reset();
    BrowseInput::TearDown();
  }
  SInt16 addtheme(SInt16 style, UInt32 flags) {
    const SInt16 i = add(cards_, style, kButton, "b1");
    make4spot(&at(cards_, i));
    at(cards_, i).flags |= flags;
    return i;
  }
  ControlRef control(SInt16 i) { return static_cast<ControlRef>(at(cards_, i).control); }
  // A button showing its name, with the items of its menu or group in a user property.
  SInt16 addlisted(SInt16 style, const char* property, const std::string& items, const std::string& name) {
    const SInt16 i = addtheme(style, UInt32(spotflagautohilite) | spotflagshowname);
    EXPECT_TRUE(setuserproptext(&at(cards_, i).userprops, property, items));
    PtrToHand(name.data(), &at(cards_, i).name, Size(name.size()));
    return i;
  }
  std::string name(SInt16 i) {
    const Handle h = at(cards_, i).name;
    return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string();
  }
    // The change of a clicked button is recorded in its card, fetched from an open project.
  void opencard() {
    fixtureproject p;
    fixturewindow& w = addwindow(p, "Main");
    addcard(w, addbackground(w, "Paper"), "One");
    project_ = std::make_unique<FixtureFile>(p);
    ASSERT_NE(project_->project(), nullptr);
    cardid_ = project_->ids().cards[0][0];
    ASSERT_EQ(getvir(project_->project(), cardid_, &card_), noErr);
    mainglobals.current.project = project_->project();
    mainglobals.current.cardstoreid = cardid_;
  }
  SInt16 changed() {
    SInt16 c = 0;
    EXPECT_EQ(testvir(project_->project(), cardid_, &c), noErr);
    return c;
  }
  std::unique_ptr<FixtureFile> project_;
  SInt32 cardid_ = 0;
  Handle card_ = nullptr;
  // A press at the point, then the click step; handlers move and release the mouse.
  void pressat(QPoint p) {
    QTest::mousePress(window_->handle(), Qt::LeftButton, {}, p);
    EventRecord down{};
    ASSERT_TRUE(GetNextEvent(mDownMask, &down));
    runedit(stepclick, pointdatum(p), window_->ref());
  }
  void releaseon(const std::string& message, QPoint p) {
    browse.handlers[message] = [this, p] {
      QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, p);
      return short(0);
    };
  }
  // While held the control shows its part highlighted inside, nothing outside.
  ControlPartCode litin = -1, litout = -1;
  void releaseinside(SInt16 i) {
    browse.handlers["mouseStillDown in"] = [this, i] {
      litin = GetControlHilite(control(i));
      QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, kInside);
      return short(0);
    };
  }
  void leaveon(SInt16 i) {
    browse.handlers["mouseStillDown in"] = [this, i] {
      litin = GetControlHilite(control(i));
      QTest::mouseMove(window_->handle(), kOutside);
      return short(0);
    };
    browse.handlers["mouseStillDown out"] = [this, i] {
      litout = GetControlHilite(control(i));
      QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, kOutside);
      return short(0);
    };
  }
};

TEST_F(ThemeClick, ACheckBoxReleasedOnItTurnsOnAndSaysMouseUp) {
  const SInt16 i = addtheme(kCheckBox, spotflagautohilite);
  releaseinside(i);
  pressat(kInside);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown in b1", "mouseUp b1"}));
  EXPECT_EQ(litin, kControlCheckBoxPart);
  EXPECT_EQ(getcontrolvalue(&at(cards_, i)), 1);
  EXPECT_TRUE(at(cards_, i).flags & spotflaghilited);
  EXPECT_EQ(mainglobals.trackedcontrol, nullptr);
  EXPECT_EQ(changed(), 1);
  // A second click turns it off again.
  browse.sent.clear();
  pressat(kInside);
  EXPECT_EQ(getcontrolvalue(&at(cards_, i)), 0);
  EXPECT_FALSE(at(cards_, i).flags & spotflaghilited);
}

// A classic check box toggles and the click goes on when its card cannot be marked as changed:
// with the card no longer held by the cache (reported), and without a project.
TEST_F(ThemeClick, AClassicCheckBoxTogglesWhenItsCardCannotBeMarked) {
  const SInt16 i = add(cards_, kCheckBox, kButton, "b1", kVisible | spotflagautohilite);
  ASSERT_EQ(putvir(project_->project(), cardid_), noErr);
  card_ = nullptr;
  releaseon("mouseStillDown", kInside);
  testing::internal::CaptureStderr();
  pressat(kInside);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("not marked for saving"), std::string::npos);
  EXPECT_TRUE(at(cards_, i).flags & spotflaghilited);
  EXPECT_EQ(browse.sent.back(), "mouseUp b1");
  mainglobals.current.project = nullptr;
  browse.sent.clear();
  testing::internal::CaptureStderr();
  pressat(kInside);
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("not marked for saving"), std::string::npos);
  EXPECT_FALSE(at(cards_, i).flags & spotflaghilited);
  EXPECT_EQ(browse.sent.back(), "mouseUp b1");
}

TEST_F(ThemeClick, ACheckBoxReleasedOutsideKeepsItsValueAndSaysMouseRelease) {
  const SInt16 i = addtheme(kCheckBox, spotflagautohilite);
  leaveon(i);
  pressat(kInside);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown in b1", "mouseStillDown out b1", "mouseRelease b1"}));
  EXPECT_EQ(litin, kControlCheckBoxPart);
  EXPECT_EQ(litout, kControlNoPart);
  EXPECT_EQ(getcontrolvalue(&at(cards_, i)), 0);
  EXPECT_FALSE(at(cards_, i).flags & spotflaghilited);
}

TEST_F(ThemeClick, APushButtonIsHighlightedWhileHeldAndSaysMouseUp) {
  const SInt16 i = addtheme(kPushButton, spotflagautohilite);
  releaseinside(i);
  pressat(kInside);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown in b1", "mouseUp b1"}));
  EXPECT_EQ(litin, kControlButtonPart);
  if (ControlRef c = control(i)) {
    EXPECT_EQ(GetControlHilite(c), kControlNoPart);
  }
  EXPECT_FALSE(at(cards_, i).flags & spotflaghilited);
}

TEST_F(ThemeClick, ARectangleSaysMouseStillDownEachStepAndMouseReleaseOutside) {
  addtheme(kRectangle, spotflagautohilite);
  int steps = 0;
  browse.handlers["mouseStillDown"] = [&] {
    if (++steps == 1) QTest::mouseMove(window_->handle(), kOutside);
    else QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, kOutside);
    return short(0);
  };
  pressat(kInside);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown b1", "mouseStillDown b1", "mouseRelease b1"}));
}

TEST_F(ThemeClick, WithoutAutoHiliteTheButtonIsTrackedByHandAndNotToggled) {
  const SInt16 i = addtheme(kCheckBox, 0);
  releaseon("mouseStillDown", kInside);
  pressat(kInside);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown b1", "mouseUp b1"}));
  EXPECT_EQ(getcontrolvalue(&at(cards_, i)), 0);
}

TEST_F(ThemeClick, AnErrorOfMouseDownEndsTheClick) {
  addtheme(kPushButton, spotflagautohilite);
  browse.handlers["mouseDown"] = [] { return short(57); };
  pressat(kInside);
  QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, kInside);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1"}));
  EXPECT_EQ(mainglobals.trackedcontrol, nullptr);
}

TEST_F(ThemeClick, LittleArrowsStepTheirValueByTheArrowPressed) {
  const SInt16 i = addtheme(217, spotflagautohilite);
  const SInt16 before = getcontrolvalue(&at(cards_, i));
  releaseon("mouseStillDown " + std::to_string(before + 1), QPoint(60, 22));
  pressat(QPoint(60, 22));
  EXPECT_EQ(browse.sent, (Sent{"mouseDown up b1", "mouseStillDown " + std::to_string(before + 1) + " b1", "mouseUp b1"}));
  EXPECT_EQ(getcontrolvalue(&at(cards_, i)), before + 1);
}

// A handler that takes the held control down finds it up again at its button at the next step.
TEST_F(ThemeClick, AControlTakenDownByAHandlerIsBroughtUpAgainWhileHeld) {
  const SInt16 i = addtheme(kRectangle, spotflagautohilite);
  int steps = 0;
  Rect seen{};
  bool shown = false;
  browse.handlers["mouseStillDown"] = [&] {
    if (++steps == 1) {
      docontroldown(&at(cards_, i));
      return short(0);
    }
    GetControlBounds(control(i), &seen);
    shown = IsControlVisible(control(i));
    QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, kInside);
    return short(0);
  };
  pressat(kInside);
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(EqualRect(&seen, &kButton));
  EXPECT_TRUE(shown);
  EXPECT_EQ(browse.sent.back(), "mouseUp b1");
}

// A slider left without bounds by its handler comes up again, so the next step's value is read
// along its own length (0 to 99 over its 100 pixels).
TEST_F(ThemeClick, ASliderLeftWithoutBoundsIsBroughtUpAgain) {
  const SInt16 i = addtheme(209, spotflagautohilite);
  setcontrolmax(&at(cards_, i), 99);
  Rect seen{};
  browse.handlers["mouseStillDown 40"] = [&] {
    const Rect none{0, 0, 0, 0};
    SetControlBounds(control(i), &none);
    QTest::mouseMove(window_->handle(), QPoint(100, 30));
    return short(0);
  };
  for (const char* later : {"mouseStillDown 80", "mouseStillDown 99"})
    browse.handlers[later] = [&] {
      GetControlBounds(control(i), &seen);
      QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, QPoint(100, 30));
      return short(0);
    };
  pressat(kInside);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown 40 b1", "mouseStillDown 80 b1", "mouseUp b1"}));
  EXPECT_TRUE(EqualRect(&seen, &kButton));
  EXPECT_EQ(getcontrolvalue(&at(cards_, i)), 80);
}

TEST_F(ThemeClick, AClickCommandTogglesACheckBoxWithoutTheRealMouse) {
  const SInt16 i = addtheme(kCheckBox, spotflagautohilite);
  mainglobals.simulatedclick = 1;
  const Point p{SInt16(kInside.y()), SInt16(kInside.x())};
  EXPECT_EQ(handletools(p, p, senderclick), 0);
  mainglobals.simulatedclick = 0;
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown in b1", "mouseUp b1"}));
  EXPECT_EQ(getcontrolvalue(&at(cards_, i)), 1);
  EXPECT_TRUE(at(cards_, i).flags & spotflaghilited);
}

// The menu is armed by "mouseDown"; nothing after it runs the event loop before the menu pops up.
TEST_F(ThemeClick, AButtonWithAMenuTakesTheItemChosenAndSaysMouseUpWithIt) {
  constexpr SInt16 kBevel = 205, kPrimaryGroup = 220;
  for (const SInt16 style : {kPopup, kPrimaryGroup, kBevel}) {
    browse.sent.clear();
    const SInt16 i = addlisted(style, "popupData", "One;Two;Three", "Two");
    if (style == kBevel) setBevelBtnBehavior(&at(cards_, i), 0x400);
    browse.handlers["mouseDown"] = [] {
      whenMenuOpens(3);
      return short(0);
    };
    pressat(kInside);
    QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, kInside);
    // Bevels and groups hear every step of the action, popups none.
    const Sent expected = style == kPopup ? Sent{"mouseDown b1", "mouseUp 3 b1"}
                                          : Sent{"mouseDown b1", "mouseStillDown b1", "mouseUp 3 b1"};
    EXPECT_EQ(browse.sent, expected) << style;
    EXPECT_EQ(getcontrolvalue(&at(cards_, i)), 3) << style;
    EXPECT_EQ(name(i), "Three") << style;
    EXPECT_EQ(changed(), 1);
    EXPECT_EQ(mainglobals.trackedcontrol, nullptr);
  }  // each button lies over the last, so the next press is its own
}

TEST_F(ThemeClick, APopupLeftWithoutAChoiceKeepsItsItemAndSaysMouseRelease) {
  const SInt16 i = addlisted(kPopup, "popupData", "One;Two;Three", "Two");
  browse.handlers["mouseDown"] = [] {
    whenMenuOpens(0);
    return short(0);
  };
  pressat(kInside);
  QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, kInside);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseRelease b1"}));
  EXPECT_EQ(getcontrolvalue(&at(cards_, i)), 2);
  EXPECT_EQ(name(i), "Two");
}

// Members "A", "B", "C" laid out one above the other at steps of 41 pixels, "A" on.
class RadioGroupClick : public ThemeClick {
 protected:
  void SetUp() override {
    ThemeClick::SetUp();
    group_ = addlisted(kRadio, "radioData", "A\rB\rC", "A");
    at(cards_, group_).rect = Rect{20, 20, 120, 120};
  }
  ControlRef member(UInt16 n) {
    ControlRef m = nullptr;
    GetIndexedSubControl(control(group_), n, &m);
    return m;
  }
  SInt16 group_ = 0;
  static constexpr QPoint kOnB{60, 70};
};

TEST_F(RadioGroupClick, TheMemberPressedTurnsOnAndNamesTheButton) {
  ControlPartCode lit = -1;
  browse.handlers["mouseStillDown in"] = [&] {
    lit = GetControlHilite(member(2));
    QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, kOnB);
    return short(0);
  };
  pressat(kOnB);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown in b1", "mouseUp 2 b1"}));
  EXPECT_EQ(lit, kControlCheckBoxPart) << "the member shows the press";
  EXPECT_EQ(getcontrolvalue(&at(cards_, group_)), 2);
  EXPECT_EQ(name(group_), "B");
  EXPECT_EQ(changed(), 1);
  ASSERT_NE(control(group_), nullptr);
  EXPECT_EQ(std::vector<SInt32>({GetControl32BitValue(member(1)), GetControl32BitValue(member(2)),
                                 GetControl32BitValue(member(3))}),
            std::vector<SInt32>({0, 1, 0}));
}

TEST_F(RadioGroupClick, AMemberReleasedOutsideLeavesTheChoiceAndSaysMouseRelease) {
  leaveon(group_);
  pressat(kOnB);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown in b1", "mouseStillDown out b1", "mouseRelease b1"}));
  EXPECT_EQ(getcontrolvalue(&at(cards_, group_)), 1);
  EXPECT_EQ(name(group_), "A");
}

TEST_F(RadioGroupClick, APressBetweenMembersIsIgnored) {
  pressat(QPoint(60, 50));
  QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, QPoint(60, 50));
  EXPECT_TRUE(browse.sent.empty());
}

// What a handler sees of the port: its pen width and its window's theme brush.
struct portseen {
  SInt16 pen = -1;
  ThemeBrush brush = -1;
};
portseen seeport(WindowRef w) {
  PenState pen{};
  GetPenState(&pen);
  return {pen.pnSize.h, GetThemeWindowBackground(w)};
}

TEST_F(ThemeClick, TheControlTracksInTheNormalPenAndTheLastMessageHasTheCallers) {
  const SInt16 i = addtheme(kCheckBox, spotflagautohilite);
  PenSize(3, 3);
  portseen held, last;
  browse.handlers["mouseStillDown in"] = [&] {
    held = seeport(window_->ref());
    QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, kInside);
    return short(0);
  };
  browse.handlers["mouseUp"] = [&] {
    last = seeport(window_->ref());
    return short(0);
  };
  pressat(kInside);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown in b1", "mouseUp b1"}));
  EXPECT_EQ(held.pen, 1);
  EXPECT_EQ(last.pen, 3);
  EXPECT_EQ(getcontrolvalue(&at(cards_, i)), 1);
  PenNormal();
}

TEST_F(ThemeClick, MouseReleaseComesOverTheWindowsOwnThemeBackground) {
  addtheme(kPushButton, spotflagautohilite);
  const ThemeBrush own = getheme(&mainglobals.current);
  ASSERT_EQ(SetThemeWindowBackground(window_->ref(), own == 3 ? 5 : 3, false), noErr);
  PenSize(2, 2);
  portseen released;
  leaveon(0);
  browse.handlers["mouseRelease"] = [&] {
    released = seeport(window_->ref());
    return short(0);
  };
  pressat(kInside);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown in b1", "mouseStillDown out b1", "mouseRelease b1"}));
  EXPECT_EQ(released.brush, own);
  EXPECT_EQ(released.pen, 2);
  PenNormal();
}

// A handler that narrows the port's clip leaves the whole port clipped after the click, less the
// bars of a scrolling window (style 1).
TEST_F(ThemeClick, AfterTheClickThePortIsClippedToItsBounds) {
  for (const SInt16 style : {SInt16(0), SInt16(1)}) {
    SCOPED_TRACE(style);
    addtheme(kPushButton, spotflagautohilite);
    recordsof<windowobject>(object_)->style = style;
    browse.handlers["mouseStillDown in"] = [&] {
      QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, kInside);
      return short(0);
    };
    browse.handlers["mouseUp"] = [] {
      const Rect corner{0, 0, 5, 5};
      ClipRect(&corner);
      return short(0);
    };
    pressat(kInside);
    EXPECT_EQ(browse.sent.back(), "mouseUp b1");
    const GrafPtr port = GetWindowPort(window_->ref());
    EXPECT_EQ(CurrentPort(), port);
    Rect bounds{}, clipped{};
    GetPortBounds(port, &bounds);
    RgnHandle clip = NewRgn();
    GetClip(clip);
    GetRegionBounds(clip, &clipped);
    DisposeRgn(clip);
    const SInt16 bars = style == 1 ? mainglobals.scrollbarwidth : 0;
    const Rect expected{bounds.top, bounds.left, SInt16(bounds.bottom - bars), SInt16(bounds.right - bars)};
    EXPECT_TRUE(EqualRect(&clipped, &expected)) << clipped.top << "," << clipped.left << "," << clipped.bottom << ","
                                                << clipped.right;
    dumpspotcontrol(&at(cards_, 0));
    SetHandleSize(cards_, 0);
    browse.sent.clear();
  }
}

// Our toolkit's well fills its centre with the view's white base, so wells are tracked by hand:
// plain "mouseStillDown" while held, then "mouseUp" on it or "mouseRelease" off it.
TEST_F(ThemeClick, AnImageWellWhoseCentreStaysWhiteIsTrackedByHandAndReleasedOnIt) {
  ASSERT_EQ(imagewellisbroken(), 1);
  addtheme(kImageWell, spotflagautohilite);
  releaseon("mouseStillDown", kInside);
  pressat(kInside);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown b1", "mouseUp b1"}));
  EXPECT_EQ(mainglobals.trackedcontrol, nullptr);
}

TEST_F(ThemeClick, AnImageWellTrackedByHandAndReleasedOffItSaysMouseRelease) {
  ASSERT_EQ(imagewellisbroken(), 1);
  addtheme(kImageWell, spotflagautohilite);
  releaseon("mouseStillDown", kOutside);
  pressat(kInside);
  // The move out with the button held is a step of its own.
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown b1", "mouseStillDown b1", "mouseRelease b1"}));
}

// A handler's click on another button (tracked by hand: the real button is held) leaves the outer
// click its button: it still ends with its own "mouseUp".
TEST_F(ThemeClick, AClickMadeByAHandlerLeavesTheOuterClickItsButton) {
  addtheme(kPushButton, spotflagautohilite);
  const SInt16 second = add(cards_, kCheckBox, Rect{60, 20, 80, 120}, "b2");
  make4spot(&at(cards_, second));
  bool nested = false;
  browse.handlers["mouseStillDown in"] = [&] {
    if (nested) return short(0);
    nested = true;
    mainglobals.simulatedclick = 1;
    const Point p{70, 60};
    handletools(p, p, senderclick);
    mainglobals.simulatedclick = 0;
    QTest::mouseRelease(window_->handle(), Qt::LeftButton, {}, kInside);
    return short(0);
  };
  pressat(kInside);
  EXPECT_EQ(browse.sent, (Sent{"mouseDown b1", "mouseStillDown in b1", "mouseDown b2", "mouseUp b2", "mouseUp b1"}));
  EXPECT_EQ(mainglobals.trackeddescriptor, nullptr);
}

}  // namespace
