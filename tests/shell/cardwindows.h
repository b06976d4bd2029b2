// The fixture of tests over real card windows: each made as opening a window leaves it (its
// window object, background and entry), and all gone after the test.
#pragma once

#include "platform/gui/windoworder.h"
#include "shell/windowcreate.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "tests/platformgui/windowsupport.h"
#include "tests/shell/windowtesting.h"

#include <vector>

class CardWindows : public WindowRecords {
 protected:
  void SetUp() override {
    WindowRecords::SetUp();
    EnsureWindowApplication();
  }
  void TearDown() override {
    for (auto w = windows_.rbegin(); w != windows_.rend(); ++w) DisposeWindow(*w);
    for (Handle h : handles_) DisposeHandle(h);
    DrainEvents();
    WindowRecords::TearDown();
  }

  // A shown card window of that style with its entry in the list, as opening a window leaves it.
  WindowRef open(SInt16 style, Rect rect, UInt32 flags = 0, SInt16 cardheight = 0, SInt16 cardwidth = 0) {
    Handle object = NewHandleClear(sizeof(windowobject));
    Handle background = NewHandleClear(sizeof(back));
    handles_.push_back(object);
    handles_.push_back(background);
    recordsof<windowobject>(object)->style = style;
    recordsof<windowobject>(object)->rect = rect;
    recordsof<windowobject>(object)->flags = flags;
    recordsof<back>(background)->cardheight = cardheight;
    recordsof<back>(background)->cardwidth = cardwidth;
    mainglobals.current = wind{};
    mainglobals.current.windowrecord = object;
    mainglobals.current.backrecord = background;
    mainglobals.current.project = reinterpret_cast<file*>(0x10);
    mainglobals.current.keyserial = mainglobals.current.serial = ++mainglobals.serialclock;
    setprocid();
    WindowRef window = mainglobals.current.window;
    if (window) {
      windows_.push_back(window);
      ShowWindow(window);
      SelectWindow(window);
      EXPECT_EQ(addwind(&mainglobals.current), 0);
    }
    DrainEvents();  // the activations and updates of opening are not what the tests drive
    return window;
  }

  // A plain window of another kind (message box, blanking window, a foreign dialog), shown.
  WindowRef plain(SInt16 kind, Rect rect, WindowClass windowClass = kDocumentWindowClass) {
    WindowDefSpec def{kWindowDefProcID, {}};
    def.u.procID = kWindowDocumentProc;
    WindowRef window = nullptr;
    EXPECT_EQ(CreateCustomWindow(&def, windowClass, 0, &rect, &window), noErr);
    if (!window) return nullptr;
    windows_.push_back(window);
    SetWindowKind(window, kind);
    ShowWindow(window);
    DrainEvents();
    return window;
  }

  std::vector<WindowRef> windows_;
  std::vector<Handle> handles_;
};
