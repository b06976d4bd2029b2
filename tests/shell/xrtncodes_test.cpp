// The codes the main loop and its window, update, disk, suspend and resume and cursor steps offer
// the externals, caused through real passes over real card windows and handed to handlers in the
// real event registry: each reaches the handler registered for its target (and one registered for
// another target only when sent for 0), and the engine leaves out its own handling when the
// handler takes it, not otherwise. The window manager's gestures are raised as the window widget
// raises them, through PostWindowGesture; so are the collapse box and proxy icon, which no widget
// raises here. The codes of commands, menus, lists, unloading and opening and closing projects are
// offered by their own suites and the golden scripts.
#include "externals/xrtnblock.h"
#include "externals/xrtnevents.h"
#include "platform/gui/events.h"
#include "platform/core/clock.h"
#include "platform/gui/cursors.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windowports.h"
#include "shell/browseinput.h"
#include "shell/eventqueue.h"
#include "shell/mainloop.h"
#include "shell/windowkinds.h"
#include "shell/windowmanagement.h"
#include "tests/shell/cardwindows.h"

// Toolkit headers last: their `slots` keyword would rename a store field.
#include "platform/gui/windowrecord.h"

#include <QTest>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr UInt32 kGrowBox = 0x4, kMovable = 0x8;

// What the handlers heard: the code, and which registration (the row's own, the decoy's, or an
// observer's of another code).
enum registration : uintptr_t { own = 1, decoy = 2, observer = 3 };
struct heard {
  SInt16 code;
  uintptr_t which;
};
std::vector<heard> heardlog;
SInt16 takencode = 0;

// Only the row's own registration takes its code, and only when the row asks.
int16_t handler(uint32_t code, uintptr_t, uintptr_t, uintptr_t which, kvx_xrtnblock*) {
  heardlog.push_back({SInt16(code), which});
  return which == own && code == UInt32(takencode) ? 1 : 0;
}

class XrtnCodes : public CardWindows {
 public:
  using CardWindows::open;
  using CardWindows::plain;
  using CardWindows::windows_;

  void SetUp() override {
    CardWindows::SetUp();
    saved_ = mainglobals;
    mainglobals.allowmodal = 1;
    mainglobals.allowmousemessages = 1;
    mainglobals.growlimit = Rect{20, 20, 1500, 1500};
    mainglobals.dontlimitwindows = 1;
    mainglobals.inbackground = 0;
    mainglobals.scrollbarwidth = 15;
    initxrtns();
  }
  void TearDown() override {
    resetxrtnevents();
    CardWindows::TearDown();
    mainglobals.allowmodal = saved_.allowmodal;
    mainglobals.allowmousemessages = saved_.allowmousemessages;
    mainglobals.dontlimitwindows = saved_.dontlimitwindows;
    mainglobals.inbackground = saved_.inbackground;
    mainglobals.scrollbarwidth = saved_.scrollbarwidth;
    mainglobals.redrawdefaults = saved_.redrawdefaults;
    mainglobals.growlimit = saved_.growlimit;
  }

  // A card window whose entry has no project (nothing cached to mark as changed), current.
  WindowRef card(UInt32 flags = 0) {
    WindowRef w = open(0, {100, 100, 300, 400}, flags, 300, 400);
    wind entry{};
    getwind(w, &entry);
    entry.project = nullptr;
    putwind(w, &entry);
    mainglobals.current = entry;
    settle();
    return w;
  }
  void passes(int n) {
    for (int i = 0; i < n; ++i) mainlooppass(&pass_);
  }
  // The passes that activations and updates take, up to the next null event.
  void settle() {
    EventRecord e{};
    for (int i = 0; i < 20 && (EventAvail(everyEvent, &e) || NextWindowToUpdate()); ++i) mainlooppass(&pass_);
    doubles = windowdoubles{};
    heardlog.clear();
  }
  static Rect content(WindowRef w) {
    Rect r{};
    windtorect(w, &r);
    return r;
  }
  static void post(EventKind what, std::uintptr_t message, Point where = {0, 0}) {
    EventRecord e{};
    e.what = what;
    e.message = message;
    e.where = where;
    e.when = TickCount();
    PostEventRecord(e);
  }
  // A gesture of the window manager on the window, ending (for a drag or grow) 20 points on.
  void gesture(WindowRef w, WindowPartCode part) {
    const Rect r = content(w);
    SetWindowTrackEnd(Point{SInt16(r.top - 1 + 20), SInt16(r.left + 20)});
    PostWindowGesture(w, part);
    passes(1);
  }
  static bool edited(SInt16 action) {
    return std::any_of(doubles.edits.begin(), doubles.edits.end(), [&](const editcall& c) { return c.action == action; });
  }
  static bool sent(const std::string& prefix) {
    return std::any_of(doubles.sent.begin(), doubles.sent.end(),
                       [&](const std::string& m) { return m.rfind(prefix, 0) == 0; });
  }
  static bool logged(SInt16 code) {
    return std::any_of(heardlog.begin(), heardlog.end(), [&](const heard& h) { return h.code == code; });
  }

  looppass pass_;
  globalrecord saved_{};
  Rect before_{};
};

// One code: the target it is sent for (null for 0) once the windows are made, how it is caused,
// and whether the engine then did its own handling; whether it does that when the code is taken
// (the codes the engine ignores) and when it is not (some codes have no handling of their own).
struct coderow {
  SInt16 code;
  std::function<const void*(XrtnCodes&)> setup;
  std::function<void(XrtnCodes&)> cause;
  std::function<bool(XrtnCodes&)> acted;
  bool actswhentaken = false;
  bool actswhennot = true;
};

using T = XrtnCodes;

const void* cardwindow(T& t) { return t.card(); }
const void* cardonly(T& t) {
  t.card();
  return nullptr;
}
std::function<const void*(T&)> framed(UInt32 flags) {
  return [flags](T& t) -> const void* {
    WindowRef w = t.card(flags);
    t.before_ = T::content(w);
    return w;
  };
}
std::function<void(T&)> gestured(WindowPartCode part) {
  return [part](T& t) { t.gesture(t.windows_.back(), part); };
}
std::function<void(T&)> posted(EventKind what, std::uintptr_t message, Point where = {0, 0}) {
  return [=](T& t) {
    T::post(what, message, where);
    t.passes(1);
  };
}
std::function<void(T&)> postedtowindow(EventKind what) {
  return [what](T& t) {
    T::post(what, std::uintptr_t(t.windows_.back()));
    t.passes(1);
  };
}
bool framechanged(T& t) {
  const Rect now = T::content(t.windows_.back());
  return now.top != t.before_.top || now.left != t.before_.left || now.bottom != t.before_.bottom ||
         now.right != t.before_.right;
}
const auto never = [](T&) { return false; };
constexpr std::uintptr_t kResume = std::uintptr_t(suspendResumeMessage) << osEvtMessageShift;

const std::vector<coderow>& table() {
  static const std::vector<coderow> rows{
      {2000, cardwindow, posted(mouseDown, 0, Point{150, 150}), [](T&) { return T::edited(stepclick); }},
      {2001, cardonly, [](T& t) { t.passes(1); }, [](T&) { return doubles.idles > 0; }},  // nothing waits
      {2002, framed(kMovable), gestured(inDrag), framechanged},
      {2003, framed(kGrowBox), gestured(inGrow), framechanged},
      {2004,
       [](T& t) -> const void* {
         WindowRef w = t.plain(windkindexternal, {100, 500, 200, 700});
         t.settle();
         return w;
       },
       gestured(inGoAway),
       [](T& t) {
         // Not taken, an external window is disposed: the fixture must not dispose it again.
         const bool gone = !IsValidWindowPtr(t.windows_.back());
         if (gone) t.windows_.pop_back();
         return gone;
       }},
      {2005, framed(kGrowBox), gestured(inZoomIn), [](T&) { return T::sent("zoomWindow"); }},
      {2006, framed(kGrowBox), gestured(inZoomOut), [](T&) { return T::sent("zoomWindow"); }},
      {2007, cardwindow,
       [](T& t) {
         mainglobals.redrawdefaults = 0;
         postedtowindow(activateEvt)(t);
       },
       [](T&) { return mainglobals.redrawdefaults != 0; }},
      // Offered only after the engine drew the update.
      {2008, cardwindow, postedtowindow(updateEvt), [](T&) { return T::logged(kXrtnUpdated); }},
      {2008, cardonly, [](T&) { redrawbehind(); }, never, false, false},
      {2009, cardonly, posted(kHighLevelEvent, 1), [](T&) { return doubles.applevents > 0; }},
      {2010, cardonly, posted(diskEvt, fourcc("moun")), [](T&) { return T::sent("volumeMount"); }},
      {2011, cardonly, posted(osEvt, kResume | resumeFlag), [](T&) { return T::sent("resume"); }},
      {2012, cardonly, posted(osEvt, kResume), [](T&) { return T::sent("suspend"); }},
      {2013, cardonly, posted(keyDown, 'a'), [](T&) { return T::edited(stepkey); }},
      {2014, cardonly, posted(autoKey, 'a'), [](T&) { return T::edited(stepkey); }},
      // Taken, the key is neither offered as a key nor handled.
      {2015, cardonly, posted(keyDown, 'a'), [](T&) { return T::edited(stepkey) || T::logged(kXrtnKeyDown); }},
      // Over a card window that is not the top one: no card step takes the cursor, the arrow is set.
      {2016,
       [](T& t) -> const void* {
         WindowRef behind = t.card();
         t.open(0, {100, 500, 300, 800});
         t.settle();
         return behind;
       },
       [](T& t) {
         QTest::mouseMove(t.windows_[t.windows_.size() - 2]->widget->windowHandle(), QPoint(40, 30));
         SetThemeCursor(kThemeWatchCursor);
         t.passes(1);
       },
       [](T&) { return CurrentCursorShape() == SInt32(kThemeArrowCursor); }, true},
      {2031, framed(0), gestured(inCollapseBox), framechanged, false, false},
      {2032, framed(0), gestured(inProxyIcon), framechanged, false, false},
      {2035, cardwindow, postedtowindow(updateEvt), never, false, false},
  };
  return rows;
}

TEST_F(XrtnCodes, EachCodeReachesItsHandlerWithItsTargetAndATakenOneSkipsTheEnginesHandling) {
  kvx_xrtnblock block{};
  block.kind = 5;
  block.code = &block;
  const auto reg = [&](SInt16 code, const void* target, registration which) {
    ASSERT_EQ(PRegisterEvent(UInt32(code), xrtnword(target), which, handler, &block), 0);
  };
  for (const coderow& row : table())
    for (const bool take : {true, false}) {
      SCOPED_TRACE(std::to_string(row.code) + (take ? " taken" : " not taken"));
      resetxrtnevents();
      const void* target = row.setup(*this);
      // The row's code for its target, and for another one that it must not reach unless sent for 0.
      reg(row.code, target, own);
      reg(row.code, &block, decoy);
      for (const coderow& other : table())
        if (other.code != row.code) reg(other.code, nullptr, observer);
      takencode = take ? row.code : 0;
      row.cause(*this);
      const auto heardby = [&](registration which) {
        return std::count_if(heardlog.begin(), heardlog.end(),
                             [&](const heard& h) { return h.code == row.code && h.which == which; });
      };
      EXPECT_GE(heardby(own), 1);
      EXPECT_EQ(heardby(decoy) > 0, target == nullptr);
      EXPECT_EQ(row.acted(*this), take ? row.actswhentaken : row.actswhennot);
    }
}

}  // namespace
