// A written project shown in a hidden window as the current window, with the object properties
// read and set through the real getter and setter dispatch.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/memory.h"
#include "properties/propertyget.h"
#include "properties/propertyset.h"
#include "shell/globals.h"
#include "shell/windowlist.h"
#include "store/objectrecords.h"
#include "tests/script/shownproject.h"
#include "tests/support/fixtureproject.h"
#include "tests/support/scripttesting.h"
#include "values/variables.h"

// Card "One" over background "Paper": every class of object the properties tell apart.
inline fixtureproject objectpropertyproject() {
  fixtureproject p;
  fixturewindow& w = addwindow(p, "Main");
  fixturespot shared = button("Shared");
  fixturespot own = button("Own");
  own.flags |= 0x800000;  // hilite kept per card
  fixturespot own2 = button("Own2");
  own2.flags |= 0x800000;
  const size_t paper = addbackground(w, "Paper", {shared, own, textfield("Notes", ""), own2});
  w.backgrounds[paper].cardwidth = 400;
  w.backgrounds[paper].cardheight = 300;
  fixturespot b = button("B");
  b.rect = Rect{20, 10, 41, 31};
  fixturespot check = button("Check");
  check.style = 204;
  check.flags |= 0x200000;
  fixturespot slider = button("Slider");
  slider.style = 209;
  slider.flags |= 0x200000;
  fixturespot radio = button("Radio");
  radio.style = 203;
  radio.flags |= 0x200000;
  fixturespot list = textfield("List", "a\rb");
  list.style = 302;
  addcard(w, paper, "One",
          {b, textfield("F", "text"), graphic(102, "Oval"), graphic(107, "Arc"), graphic(101, "Round"),
           graphic(103, "Line"), graphic(100, "Box"), graphic(104, "Poly"), graphic(106, "Words"), check, slider,
           radio, list});
  addcard(w, paper, "Two");
  return p;
}

class ObjectPropertyTest : public testing::Test {
 protected:
  // The project shown; a suite over other objects gives its own.
  virtual fixtureproject shownfixture() const { return objectpropertyproject(); }
  void SetUp() override {
    startpathengine(nullptr);
    shown_ = std::make_unique<shownproject>(shownfixture());
    ASSERT_TRUE(shown_->ok());
    ASSERT_EQ(getwind(shown_->window(), &mainglobals.current), 1);
    vars_ = NewHandle(0);
  }
  void TearDown() override {
    dumpvars(vars_);
    shown_.reset();
  }

  // The value of a property phrase, or "error N".
  std::string get(const std::string& phrase) {
    tokenizedscript s(phrase);
    fred value{};
    long used = 0;
    const short err = property(nullptr, s.token(0), s.chars(), vars_, &used, &value);
    if (err != 0) return "error " + std::to_string(err);
    const std::string text = valuetext(value);
    disposfred(&value);
    return text;
  }
  // A set statement's result.
  short set(const std::string& statement) {
    tokenizedscript s(statement);
    return comset(nullptr, s.token(0), s.chars(), vars_);
  }

  Handle cardspots() const { return mainglobals.current.cardspots; }
  Handle backspots() const { return mainglobals.current.backspots; }
  spot& cardspot(int index) const { return recordsof<spot>(cardspots())[index]; }
  spot& backspot(int index) const { return recordsof<spot>(backspots())[index]; }

  std::unique_ptr<shownproject> shown_;
  Handle vars_ = nullptr;
};
