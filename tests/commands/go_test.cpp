// go, arrowKey and help: the destinations they hand to the card switcher and the results.
#include <gtest/gtest.h>

#include "platform/gui/events.h"
#include "store/objread.h"
#include "tests/commands/navigationfixture.h"

namespace {

// Checks which destination go, arrowKey and help hand to the card switcher, and what they make of
// its answer. A switcher double keeps the destinations in switcher.gone and gives back
// switcher.answer. wentto runs one statement that must succeed and returns the card kind and value
// of the last destination; tests that care about the window or project read switcher.gone.back()
// after it.
class Go : public NavigationTest {
 protected:
  // The card kind and value the statement went to; kind -1 when it went nowhere.
  std::pair<SInt16, SInt32> wentto(const std::string& statement) {
    // Without this, a statement that goes nowhere would return the destination of an earlier one.
    switcher.gone.clear();
    const short result = run(statement);
    EXPECT_EQ(result, 0) << statement;
    if (switcher.gone.empty()) return {-1, 0};
    return {switcher.gone.back().cardkind, switcher.gone.back().cardvalue};
  }
};

TEST_F(Go, OneWordDestinations) {
  const struct {
    const char* statement;
    SInt16 kind;
    SInt32 value;
  } cases[] = {
      {"go first", selnumber, 1},      {"go to tenth card", selnumber, 10}, {"go last cd", sellast, 0},
      {"go middle", selmiddle, 0},     {"go any card", selany, 0},          {"go prev", selprevious, 3},
      {"go next card", selnext, 3},    {"go this card", selnumber, 3},      {"go to card 2", selnumber, 2},
      {"go card id 9", selid, 9},
  };
  for (const auto& c : cases) {
    const auto [kind, value] = wentto(c.statement);
    EXPECT_EQ(kind, c.kind) << c.statement;
    // For last, middle and any only the kind is checked, so the 0 in those rows is a filler and
    // not an expected value.
    if (c.kind != sellast && c.kind != selmiddle && c.kind != selany) {
      EXPECT_EQ(value, c.value) << c.statement;
    }
  }
}

TEST_F(Go, WindowsProjectsAndValues) {
  EXPECT_EQ(wentto("go card 3 of window 2"), (std::pair<SInt16, SInt32>{selnumber, 3}));
  EXPECT_EQ(switcher.gone.back().windowkind, selnumber);
  EXPECT_EQ(switcher.gone.back().windowvalue, 2);
  wentto("go \"Other\"");
  EXPECT_EQ(switcher.gone.back().projectpath.find("Other") != std::string::npos, true);
  // A project named alone carries card kind 0.
  EXPECT_EQ(switcher.gone.back().cardkind, 0);
  EXPECT_EQ(run("put \"next card\" into v"), 0);
  // The text in the variable is read as a destination itself, so this equals go next card.
  EXPECT_EQ(wentto("go v"), (std::pair<SInt16, SInt32>{selnext, 3}));
}

TEST_F(Go, MalformedDestinationsGoNowhere) {
  EXPECT_EQ(run("put \"next card\" into v"), 0);
  EXPECT_EQ(run("go v w"), 19);
  EXPECT_EQ(run("go \"Other\" card 2"), 19);
  EXPECT_EQ(run("go card 2 sideways"), 19);
  EXPECT_EQ(run("go"), 3);
  EXPECT_EQ(run("go to"), 3);
  EXPECT_TRUE(switcher.gone.empty());
}

// For go, an answer of -991 counts as success, 62 becomes success with a text in the result, and
// 51 is passed on as the error.
TEST_F(Go, SwitcherResults) {
  switcher.answer = -991;
  EXPECT_EQ(run("go next"), 0);
  switcher.answer = 62;
  EXPECT_EQ(run("go next"), 0);
  EXPECT_FALSE(result().empty());
  switcher.answer = 51;
  EXPECT_EQ(run("go next"), 51);
  switcher.answer = 62;
  EXPECT_EQ(run("arrowKey right"), 62);  // arrowKey gives the cancel no text
}

TEST_F(Go, WithoutASwitcherNothingIsReportedDone) {
  uninstallswitcherdouble();
  EXPECT_EQ(run("go next"), 124);
}

TEST_F(Go, ArrowKeysFollowTheModifiers) {
  const struct {
    const char* statement;
    EventModifiers modifiers;
    SInt16 kind;
  } cases[] = {
      {"arrowKey right", 0, selnext},         {"arrowKey right", optionKey, sellast},
      {"arrowKey left", 0, selprevious},      {"arrowKey left", cmdKey, selnumber},
      {"arrowKey up", optionKey, -1},         {"arrowKey down", 0, -1},
  };
  for (const auto& c : cases) {
    // The command takes the modifiers from this event, so they must be set before the statement
    // runs.
    mainglobals.theevent.modifiers = c.modifiers;
    // A -1 in the table means that card kind 0 is expected: up and down do hand over a
    // destination. The -1 that wentto returns for no destination would fail here.
    EXPECT_EQ(wentto(c.statement).first, c.kind == -1 ? 0 : c.kind) << c.statement << " " << c.modifiers;
  }
  EXPECT_EQ(run("arrowKey right now"), 19);
  EXPECT_EQ(run("arrowKey sideways"), 2);
  EXPECT_EQ(run("arrowKey"), 3);
}

TEST_F(Go, HelpGoesToTheProjectNamedHelp) {
  wentto("help");
  EXPECT_NE(switcher.gone.back().projectpath.find("help"), std::string::npos);
  // Set last, because help is refused with 175 from here on.
  setwindowrestricted(1);
  EXPECT_EQ(run("help"), 175);
}

}  // namespace
