// Suspend and resume over real card windows, and the handlers behind the platform's own event
// sources driven by the events the platform would send.
#include "platform/core/files/volumes.h"
#include "platform/gui/eventhandlers.h"
#include "properties/latentvisibility.h"
#include "shell/eventqueue.h"
#include "shell/globals.h"
#include "shell/windowmanagement.h"
#include "tests/shell/cardwindows.h"

namespace {

// Calls the suspend and resume switch and the platform event handlers directly, then checks the
// windows, the internal event queue and the messages recorded in doubles.sent. A handler either
// sends its message at once or queues an event, which a test fetches and, for disks, passes on
// through mainglobals.theevent. The queue, the mount list and the flags in mainglobals are global,
// so the fixture empties the queue before and after each test and puts back the mount list and the
// three flags it saved.
class AppEvents : public CardWindows {
 protected:
  void SetUp() override {
    CardWindows::SetUp();
    saved_ = {mainglobals.inbackground, mainglobals.donthidepalettes, mainglobals.abortrequest};
    while (FetchEventFromInternalQueue(&mainglobals.theevent)) {
    }
  }
  void TearDown() override {
    mainglobals.inbackground = saved_.inbackground;
    mainglobals.donthidepalettes = saved_.donthidepalettes;
    mainglobals.abortrequest = saved_.abortrequest;
    while (FetchEventFromInternalQueue(&mainglobals.theevent)) {
    }
    SetMountPointsForTesting(std::nullopt);
    CardWindows::TearDown();
  }
  struct {
    SInt16 inbackground, donthidepalettes, abortrequest;
  } saved_{};
};

// Owns one platform event for the length of a scope and releases it exactly once, so handlers are
// given its ref and the struct itself is not to be copied.
struct inputevent {
  inputevent(UInt32 eventClass, UInt32 kind) : ref(NewInputEvent(eventClass, kind)) {}
  ~inputevent() { ReleaseInputEvent(ref); }
  EventRef ref;
};

TEST_F(AppEvents, SuspendUnhilitesAndHidesPalettesThenResumeBringsThemBack) {
  WindowRef palette = open(6, {100, 600, 200, 700});
  WindowRef card = open(0, {100, 100, 300, 400});
  setwindowlatentvis(palette, 1);  // as opening a window by script gives it
  // The second round relies on the first: resuming must have shown the palette and hilited the
  // card again before they can be suspended once more. With keep 0 the palette disappears, with
  // keep 1 it stays visible but unhilited.
  for (SInt16 keep : {0, 1}) {
    mainglobals.donthidepalettes = keep;
    doubles.sent.clear();
    mfswitch(0);
    EXPECT_EQ(mainglobals.inbackground, 1);
    EXPECT_FALSE(IsWindowHilited(card));
    EXPECT_EQ(IsWindowVisible(palette), keep != 0);
    if (keep) {
      EXPECT_FALSE(IsWindowHilited(palette));  // kept on screen, it looks inactive
    }
    EXPECT_EQ(doubles.sent, std::vector<std::string>{"suspend"});
    doubles.sent.clear();
    mfswitch(1);
    EXPECT_EQ(mainglobals.inbackground, 0);
    // The resuming flag must be back at 0 when the switch returns, not left for a later pass.
    EXPECT_EQ(mainglobals.resuming, 0);
    EXPECT_TRUE(IsWindowVisible(palette));
    EXPECT_TRUE(IsWindowHilited(card));
    EXPECT_EQ(doubles.sent, std::vector<std::string>{"resume"});
  }
}

TEST_F(AppEvents, HighFunctionKeysBecomeKeyDownsAndTheCancelChordAsksToAbort) {
  inputevent f17(kEventClassKeyboard, kEventRawKeyDown);
  const UInt32 code = 64;
  SetEventParameter(f17.ref, kEventParamKeyCode, typeUInt32, sizeof code, &code);
  EXPECT_EQ(PappRTHighFKeyEventProc(nullptr, f17.ref, nullptr), noErr);
  EXPECT_EQ(mainglobals.carbonhandlerargs.event, nullptr);
  EventRecord e{};
  ASSERT_TRUE(FetchEventFromInternalQueue(&e));
  EXPECT_EQ(e.what, keyDown);
  // The message has the key code in its second byte and the character in its lowest: 64 << 8 is
  // 0x4000, and with 0x10, the character function keys share, it is 0x4010.
  EXPECT_EQ(e.message, (64u << 8) | 0x10u);

  inputevent other(kEventClassKeyboard, kEventRawKeyDown);
  const UInt32 a = 0;
  SetEventParameter(other.ref, kEventParamKeyCode, typeUInt32, sizeof a, &a);
  // Any key the handler does not take must come back as not handled, so that the platform goes on
  // dispatching it, and must queue nothing; otherwise the key would arrive twice.
  EXPECT_EQ(PappRTHighFKeyEventProc(nullptr, other.ref, nullptr), eventNotHandledErr);
  EXPECT_FALSE(FetchEventFromInternalQueue(&e));
}

TEST_F(AppEvents, AMountSaysVolumeMountWithTheNameAsAValue) {
  SetMountPointsForTesting(std::vector<MountPoint>{{"/media/USB", false}, {"/media/a\"b", false}});
  // The volumes are rescanned after the mount list is set, so that the lookups by name below find
  // them. The second name holds a quote to test how the message is built.
  RescanVolumes();
  const auto usb = FindVolumeByName("USB"), odd = FindVolumeByName("a\"b");
  ASSERT_TRUE(usb && odd);
  inputevent mount(kEventClassVolume, kEventVolumeMounted);
  SetEventParameter(mount.ref, kEventParamVolumeRefNum, typeFSVolumeRefNum, sizeof usb->vRefNum, &usb->vRefNum);
  EXPECT_EQ(PeditRTHandleDiskEvent(nullptr, mount.ref, nullptr), noErr);
  // The event is fetched into mainglobals.theevent because HandleFakeDiskEvent takes no argument
  // and reads it there.
  ASSERT_TRUE(FetchEventFromInternalQueue(&mainglobals.theevent));
  EXPECT_EQ(mainglobals.theevent.what, diskEvt);
  HandleFakeDiskEvent();
  // The volume's reference number travels in the modifiers, so changing that one field turns the
  // same event into a mount of the other volume. The quote in its name is sent as "a" & quote &
  // "b", which a script evaluates back to the name.
  mainglobals.theevent.modifiers = EventModifiers(odd->vRefNum);
  HandleFakeDiskEvent();
  EXPECT_EQ(doubles.sent, (std::vector<std::string>{"volumeMount \"USB\"", "volumeMount \"a\" & quote & \"b\""}));

  // Unmounted with no window open: nothing to tell.
  doubles.sent.clear();
  mainglobals.current.window = nullptr;
  mainglobals.theevent.message = fourcc("umou");
  mainglobals.theevent.modifiers = EventModifiers(usb->vRefNum);
  HandleFakeDiskEvent();
  EXPECT_TRUE(doubles.sent.empty());
}

TEST_F(AppEvents, MinimisingACardWindowSaysCollapseWindow) {
  WindowRef card = open(0, {100, 100, 300, 400});
  inputevent collapse(kEventClassWindow, kEventWindowCollapsed);
  SetEventParameter(collapse.ref, kEventParamDirectObject, typeWindowRef, sizeof card, &card);
  EXPECT_EQ(PappRTExpandCollapseWindowProc(nullptr, collapse.ref, nullptr), noErr);
  inputevent expand(kEventClassWindow, kEventWindowExpanded);
  SetEventParameter(expand.ref, kEventParamDirectObject, typeWindowRef, sizeof card, &card);
  EXPECT_EQ(PappRTExpandCollapseWindowProc(nullptr, expand.ref, nullptr), noErr);
  EXPECT_EQ(doubles.sent, (std::vector<std::string>{"collapseWindow", "expandWindow"}));
  WindowRef stranger = plain(0, {50, 50, 90, 90});
  // The same collapse event is used again with its window replaced. A window that is no card
  // window is left to the platform.
  SetEventParameter(collapse.ref, kEventParamDirectObject, typeWindowRef, sizeof stranger, &stranger);
  EXPECT_EQ(PappRTExpandCollapseWindowProc(nullptr, collapse.ref, nullptr), eventNotHandledErr);
}

}  // namespace
