// The fixture of the browse-input tests: a current window entry under the browse tool with empty
// card and background spot lists, fresh doubles, and the global fields the tests change restored.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/memory.h"
#include "platform/gui/draw/port.h"
#include "platform/gui/windowports.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "tests/platformgui/windowsupport.h"
#include "tests/tools/browsedoubles.h"
#include "tools/tooldispatch.h"

class BrowseInput : public ::testing::Test {
 protected:
  static constexpr UInt32 kVisible = 0x1;

  void SetUp() override {
    saved_ = mainglobals;
    browse = browsedoubles{};
    cards_ = NewHandle(0);
    backs_ = NewHandle(0);
    object_ = NewHandleClear(sizeof(windowobject));
    mainglobals.current = wind{};
    mainglobals.current.tool = toolbrowse;
    mainglobals.current.cardspots = cards_;
    mainglobals.current.backspots = backs_;
    mainglobals.current.windowrecord = object_;
    mainglobals.changecount = 0;
    mainglobals.allowdoubleclick = 0;
    mainglobals.contextclick = 0;
    mainglobals.dragspeed = 0;
    mainglobals.openfield = -1;
    mainglobals.mouseobject = -1;
    mainglobals.allowmousemessages = 1;
    mainglobals.allowmousewithin = 1;
    mainglobals.allowtooltips = 0;
    mainglobals.allowobjectcursors = 0;
    mainglobals.lockcursor = 1;
    mainglobals.mousecheckticks = 0;
    mainglobals.nextmousecheck = 0;
    mainglobals.propcursor = nullptr;
    mainglobals.defaultcursor = nullptr;
  }
  void TearDown() override {
    if (window_) {
      dumpwind(window_->ref());
      window_.reset();
      DrainEvents();
    }
    for (Handle h : {cards_, backs_, object_}) DisposeHandle(h);
    const globalrecord& s = saved_;
    mainglobals.current = s.current;
    for (auto field : {&globalrecord::changecount, &globalrecord::allowdoubleclick, &globalrecord::contextclick,
                       &globalrecord::dragspeed, &globalrecord::openfield, &globalrecord::simulatedclick,
                       &globalrecord::mouseobject, &globalrecord::allowmousemessages, &globalrecord::allowmousewithin,
                       &globalrecord::allowtooltips, &globalrecord::allowobjectcursors, &globalrecord::lockcursor,
                       &globalrecord::mousecheckticks, &globalrecord::windcount})
      mainglobals.*field = s.*field;
    mainglobals.propcursor = s.propcursor;
    mainglobals.defaultcursor = s.defaultcursor;
  }

  // A shown window whose entry is current and in the window list, its port current.
  void openwindow() {
    EnsureWindowApplication();
    window_ = std::make_unique<TestWindow>(Rect{100, 100, 300, 400});
    DrainEvents();
    mainglobals.current.window = window_->ref();
    addwind(&mainglobals.current);
    SetPort(GetWindowPort(window_->ref()));
  }

  // Appends an object to a list and names it for the recorded messages.
  SInt16 add(Handle spots, SInt16 type, Rect r, const std::string& name, UInt32 flags = kVisible) {
    const long n = countof<spot>(spots);
    SetHandleSize(spots, Size((n + 1) * sizeof(spot)));
    spot& s = recordsof<spot>(spots)[n];
    s = spot{};
    s.type = type;
    s.spotclass = type >= 300 ? classfield : type >= 200 ? classbutton : classgraphic;
    s.id = UInt32(n + 1);
    s.flags = flags;
    s.rect = r;
    namespot(spots, SInt16(n), name);
    return SInt16(n);
  }
  spot& at(Handle spots, SInt16 i) { return recordsof<spot>(spots)[i]; }
  // What a click or drag command does: the tools called with the tool chosen and the modifiers
  // held, the simulated-click flag raised around the call.
  SInt32 toolcommand(SInt16 tool, SInt16 sender, Point from, Point to, UInt16 modifiers = 0) {
    mainglobals.current.tool = tool;
    mainglobals.theevent.modifiers = modifiers;
    mainglobals.simulatedclick = 1;
    const SInt32 result = handletools(from, to, sender);
    mainglobals.simulatedclick = 0;
    return result;
  }

  Handle cards_ = nullptr, backs_ = nullptr, object_ = nullptr;
  std::unique_ptr<TestWindow> window_;
  globalrecord saved_;
};
