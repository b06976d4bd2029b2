// Theme controls: widgets by kind, settings by tag and creator, sub-controls, and drawing into a port.
#include "platform/gui/controls/themecontrols.h"

#include "drawsupport.h"
#include "windowsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include "platform/gui/controls/controlrecord.h"
#include "platform/gui/draw/drawprocs.h"
#include "platform/gui/draw/picture.h"
#include "platform/gui/draw/quickdraw.h"
#include "platform/gui/eventhandlers.h"
#include "platform/gui/windowrecord.h"

#include <gtest/gtest.h>

namespace {

const unsigned char kTitle[] = "\x02OK";

TEST(ThemeControls, PushButtonIsAnEngineDrivenChildOfTheContent) {
  TestWindow w(Rect{50, 100, 250, 400});
  const Rect r{10, 20, 30, 100};
  ControlRef c = nullptr;
  ASSERT_EQ(CreatePushButtonControl(w, &r, kTitle, &c), noErr);
  auto* button = qobject_cast<QPushButton*>(c->widget);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->parentWidget(), w.ref()->widget);
  EXPECT_TRUE(button->testAttribute(Qt::WA_TransparentForMouseEvents));
  EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  EXPECT_EQ(button->text(), "OK");
  EXPECT_EQ(button->geometry(), QRect(20, 10, 80, 20));
  ControlKindRec kind{};
  ASSERT_EQ(GetControlKind(c, &kind), noErr);
  EXPECT_EQ(kind.kind, fourcc("push"));

  const Boolean yes = true;
  ASSERT_EQ(SetControlData(c, 0, kControlPushButtonDefaultTag, 1, &yes), noErr);
  EXPECT_TRUE(button->isDefault());
  Boolean read = false;
  Size size = 0;
  ASSERT_EQ(GetControlData(c, 0, kControlPushButtonDefaultTag, 1, &read, &size), noErr);
  EXPECT_TRUE(read);
  EXPECT_EQ(size, 1);
  EXPECT_EQ(GetControlData(c, 0, kControlSizeTag, 2, &read, &size), errDataNotSupported);

  const Rect home{1, 2, 3, 4};
  ASSERT_EQ(SetControlProperty(c, fourcc("JOVR"), fourcc("Rect"), sizeof home, &home), noErr);
  Rect back{};
  UInt32 actual = 0;
  ASSERT_EQ(GetControlProperty(c, fourcc("JOVR"), fourcc("Rect"), sizeof back, &actual, &back), noErr);
  EXPECT_EQ(back.right, 4);
  EXPECT_EQ(GetControlProperty(c, fourcc("JOVR"), fourcc("Metl"), 2, &actual, &back), controlPropertyNotFoundErr);

  DisposeControl(c);
  EXPECT_FALSE(IsValidControlHandle(c));
  EXPECT_EQ(GetControlData(c, 0, kControlPushButtonDefaultTag, 1, &read, &size), errItemNotControl);
}

TEST(ThemeControls, ValuesShowByKind) {
  TestWindow w(Rect{50, 100, 250, 400});
  const Rect r{10, 10, 30, 150};
  ControlRef box = nullptr, slider = nullptr;
  ASSERT_EQ(CreateCheckBoxControl(w, &r, kTitle, 2, true, &box), noErr);
  EXPECT_EQ(qobject_cast<QCheckBox*>(box->widget)->checkState(), Qt::PartiallyChecked);
  SetControl32BitValue(box, 1);
  EXPECT_EQ(qobject_cast<QCheckBox*>(box->widget)->checkState(), Qt::Checked);

  ASSERT_EQ(CreateSliderControl(w, &r, 50, 0, 100, 0, 0, true, nullptr, &slider), noErr);
  auto* s = qobject_cast<QSlider*>(slider->widget);
  EXPECT_EQ(s->value(), 50);
  s->setValue(70);  // a synthetic drag moves what the engine reads
  EXPECT_EQ(GetControl32BitValue(slider), 70);
  DeactivateControl(slider);
  EXPECT_FALSE(s->isEnabled());
}

TEST(ThemeControls, RadioGroupChoosesOneMemberAndTakesThemAlong) {
  TestWindow w(Rect{50, 100, 250, 400});
  const Rect r{10, 10, 90, 150};
  ControlRef group = nullptr, a = nullptr, b = nullptr;
  ASSERT_EQ(CreateRadioGroupControl(w, &r, &group), noErr);
  ASSERT_EQ(CreateRadioButtonControl(w, &r, kTitle, 0, true, &a), noErr);
  ASSERT_EQ(CreateRadioButtonControl(w, &r, kTitle, 1, true, &b), noErr);
  EmbedControl(a, group);
  EmbedControl(b, group);
  EXPECT_EQ(GetControl32BitValue(group), 2);
  SetControl32BitValue(group, 1);
  EXPECT_TRUE(qobject_cast<QRadioButton*>(a->widget)->isChecked());
  EXPECT_FALSE(qobject_cast<QRadioButton*>(b->widget)->isChecked());
  UInt16 count = 0;
  ASSERT_EQ(CountSubControls(group, &count), noErr);
  EXPECT_EQ(count, 2);
  DisposeControl(group);
  EXPECT_FALSE(IsValidControlHandle(a));
  EXPECT_FALSE(IsValidControlHandle(b));
}

TEST(ThemeControls, PopupShowsTheItemsOfItsMenu) {
  TestWindow w(Rect{50, 100, 250, 400});
  MenuRef menu = NewMenu(20000, reinterpret_cast<ConstStr255Param>("\x01P"));
  AppendMenu(menu, reinterpret_cast<ConstStr255Param>("\x0bOne;Two;Six"));
  InsertMenu(menu, hierMenu);
  const Rect r{10, 10, 30, 150};
  ControlRef c = nullptr;
  ASSERT_EQ(CreatePopupButtonControl(w, &r, kTitle, 20000, false, 0, 0, normal, &c), noErr);
  EXPECT_EQ(GetControl32BitMaximum(c), 3);
  SetControl32BitValue(c, 2);
  auto* box = qobject_cast<QComboBox*>(c->widget);
  EXPECT_EQ(box->count(), 3);
  EXPECT_EQ(box->currentText(), "Two");
  Rect best{};
  ASSERT_EQ(GetBestControlRect(c, &best, nullptr), noErr);
  EXPECT_GT(best.bottom - best.top, 10);
  DisposeControl(c);
  DisposeMenu(menu);
}

TEST(ThemeControls, DrawingChangesOnlyTheBoundsOfTheVisibleControl) {
  TestWindow w(Rect{50, 100, 250, 400});
  TestWorld world(32, 120, 60);
  const Rect r{10, 20, 40, 100};
  ControlRef c = nullptr;
  ASSERT_EQ(CreateCheckBoxControl(w, &r, kTitle, 1, true, &c), noErr);
  const std::vector<UInt8> white = world.snapshot();
  HideControl(c);
  Draw1Control(c);  // hidden: nothing
  EXPECT_EQ(world.snapshot(), white);
  ShowControl(c);
  Draw1Control(c);
  int changed = 0;
  for (int v = 0; v < 60; ++v)
    for (int h = 0; h < 120; ++h)
      if ((world.pixel(h, v) & 0xFFFFFF) != 0xFFFFFF) {
        ++changed;
        EXPECT_TRUE(h >= r.left && h < r.right && v >= r.top && v < r.bottom) << h << "," << v;
      }
  EXPECT_GT(changed, 20);
}

OSStatus redbehind(ControlRef, SInt16 message, SInt16, Boolean) {
  if (message != kControlMsgSetUpBackground) return 1;
  const RGBColor red{0xFFFF, 0, 0};
  RGBBackColor(&red);
  return noErr;
}

TEST(ThemeControls, ColourProcedureSetsTheBackgroundBehind) {
  TestWindow w(Rect{50, 100, 250, 400});
  TestWorld world(32, 120, 60);
  const Rect r{10, 20, 40, 100};
  ControlRef c = nullptr;
  ASSERT_EQ(CreateSeparatorControl(w, &r, &c), noErr);
  SetControlColorProc(c, redbehind);
  ShowControl(c);
  Draw1Control(c);
  EXPECT_EQ(world.pixel(50, 12) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(world.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(ThemeControls, ABevelButtonsGraphicGoesWhereItsAlignmentSays) {
  TestWindow w(Rect{50, 100, 250, 400});
  TestWorld world(32, 120, 60);
  const Rect frame{0, 0, 10, 10};
  PicHandle square = OpenPicture(&frame);
  const RGBColor blue{0, 0, 0xFFFF};
  RGBForeColor(&blue);
  PaintRect(&frame);
  ClosePicture();
  const Rect r{10, 20, 40, 100};
  ControlRef c = nullptr;
  ControlButtonContentInfo content{};
  content.contentType = kControlContentPictHandle;
  content.u.handle = reinterpret_cast<Handle>(square);
  ASSERT_EQ(CreateBevelButtonControl(w, &r, nullptr, 0, 0, &content, 0, 0, 0, &c), noErr);
  ShowControl(c);
  const auto bluefrom = [&] {
    for (int h = r.left; h < r.right; ++h)
      if ((world.pixel(h, 25) & 0xFFFFFF) == 0x0000FF) return h;
    return -1;
  };
  Draw1Control(c);
  EXPECT_EQ(bluefrom(), 55);  // centred
  ASSERT_EQ(SetBevelButtonGraphicAlignment(c, kControlBevelButtonAlignLeft, 2, 0), noErr);
  Draw1Control(c);
  EXPECT_EQ(bluefrom(), 22);
  ASSERT_EQ(SetBevelButtonGraphicAlignment(c, kControlBevelButtonAlignRight, 20, 0), noErr);
  Draw1Control(c);
  int last = -1;
  for (int h = r.left; h < r.right; ++h)
    if ((world.pixel(h, 25) & 0xFFFFFF) == 0x0000FF) last = h;
  EXPECT_EQ(last, 79);  // 20 in from the right
  DisposeControl(c);
  KillPicture(square);
}

TEST(ThemeControls, ADrawHandlerWrapsTheDrawingOrLeavesItToTheControl) {
  TestWindow w(Rect{50, 100, 250, 400});
  const Rect r{10, 20, 40, 100};
  ControlRef c = nullptr;
  ASSERT_EQ(CreateCheckBoxControl(w, &r, kTitle, 1, true, &c), noErr);
  const auto drawnwith = [&](ControlDrawHandler handler) {
    TestWorld world(32, 120, 60);
    SetControlDrawHandler(c, handler);
    Draw1Control(c);
    return world.snapshot();
  };
  const std::vector<UInt8> itself = drawnwith(nullptr);
  EXPECT_EQ(drawnwith([](ControlRef, SInt16, ControlDrawNext) -> OSStatus { return eventNotHandledErr; }), itself);
  EXPECT_EQ(drawnwith([](ControlRef control, SInt16 part, ControlDrawNext next) -> OSStatus {
              EXPECT_EQ(part, 0);
              next(control);
              return noErr;
            }),
            itself);
  const std::vector<UInt8> handled = drawnwith([](ControlRef, SInt16, ControlDrawNext) -> OSStatus { return noErr; });
  EXPECT_NE(handled, itself);  // handled without drawing: still white
  DisposeControl(c);
}


}  // namespace
