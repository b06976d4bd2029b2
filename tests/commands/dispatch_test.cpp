// The command dispatch and the property dispatch: every token reaches its function, its group or
// a stated error.
#include <gtest/gtest.h>

#include <string>

#include "commandfixture.h"
#include "commands/commandtable.h"
#include "properties/propertygroups.h"
#include "properties/propertyset.h"
#include "properties/propertytables.h"
#include "script/keywords.h"
#include "script/tokens.h"

namespace {

class Dispatch : public CommandTest {};

TEST_F(Dispatch, MessageNamesEndQuietlyAndOtherWordsAreNoCommand) {
  EXPECT_EQ(run("mouseUp"), 0);
  EXPECT_EQ(run("openCard"), 0);
  SInt32 posted = -2;
  EXPECT_EQ(run("  abs 3", &posted), 1);  // a function word in the command position
  EXPECT_EQ(posted, 2);
  EXPECT_EQ(run("visible", &posted), 1);
  EXPECT_EQ(posted, 0);
}

TEST_F(Dispatch, EveryCommandTokenHasAnAnswer) {
  for (SInt16 token = commandtokens.first; token <= commandtokens.last; ++token) {
    const unsigned char* word = tokentostring(token);
    const std::string text(reinterpret_cast<const char*>(word + 1), word[0]);
    if (stringtotoken(word + 1, word[0]) != token) continue;  // numbers no word names
    setwindowrestricted(0);
    const short result = run(text);
    const commandentry* entry = findcommand(token);
    if (entry == nullptr) {
      EXPECT_EQ(result, 0) << text;
    } else if (entry->gates & kAlwaysRefused) {
      EXPECT_EQ(result, 175) << text;
    } else if (entry->proc == nullptr && !(entry->gates & kNeedsField)) {
      EXPECT_EQ(result, 124) << text;
    }
  }
}

TEST_F(Dispatch, RestrictedWindowRefusesTheMarkedCommandsAndKeepsTheResult) {
  setwindowrestricted(1);
  for (const char* command : {"quit", "dial 5", "help", "menuKey", "notify", "setDialogItem", "setWindow",
                              "start", "stop", "read", "write", "record", "reply", "request", "export",
                              "import", "launch", "say"}) {
    setresult("kept");
    SInt32 posted = -2;
    EXPECT_EQ(run(command, &posted), 175) << command;
    EXPECT_EQ(result(), "kept") << command;
    EXPECT_EQ(posted, -1) << command;  // refusals are not recorded
  }
  setresult("kept");
  EXPECT_EQ(run("get 1"), 0);
  EXPECT_EQ(variable("it"), "1");
  EXPECT_EQ(result(), "kept");
  // delete empties the result before it looks at its object.
  EXPECT_EQ(run("delete file \"nothing\""), 175);
  EXPECT_EQ(run("delete folder \"nothing\""), 175);
  // Loading native code and lifting the restriction stay refused.
  for (const char* form : {"load xcmd \"Disk:x\"", "load external \"Disk:x\"", "trace xfcn \"Disk:x\"",
                           "debug xrtn \"Disk:x\""}) {
    EXPECT_EQ(run(form), 175) << form;
  }
  EXPECT_EQ(run("trace"), 0);  // a form that loads nothing does nothing
  EXPECT_EQ(run("set the plugin to false"), 177);
  setwindowrestricted(0);
  EXPECT_EQ(run("load xcmd \"Disk:x\""), 229);  // no bundle there
  EXPECT_EQ(run("set the plugin to false"), 0);
  EXPECT_EQ(run("edit"), 175);
}

TEST_F(Dispatch, ResultIsEmptiedOnlyWhereTheTableSaysSo) {
  setresult("old");
  EXPECT_EQ(run("beep"), 0);
  EXPECT_EQ(result(), "old");
  EXPECT_EQ(run("find \"x\""), 0);  // no window: nothing to search
  EXPECT_EQ(result(), "");
  setresult("old");
  EXPECT_EQ(run("returnInField"), 0);  // no field is open: nothing runs
  EXPECT_EQ(result(), "old");
}

TEST_F(Dispatch, FilterFormsOfEnableAndDisable) {
  // No project is open: the filter form looks the graphic up and finds none.
  EXPECT_EQ(run("disable filters of graphic 1"), 51);
  EXPECT_EQ(run("enable the filters of graphic 1"), 51);
  EXPECT_EQ(run("enable filter 2 of graphic 1"), 51);
  EXPECT_EQ(run("enable filter 2 graphic 1"), 5);
  EXPECT_EQ(run("disable the filter of graphic 1"), 43);  // the object form: "the filter" is no property
}

TEST_F(Dispatch, SetterErrors) {
  struct {
    const char* statement;
    short err;
  } cases[] = {
      {"set the number of button 1 to 1", 65}, {"set the kind of button 1 to 2", 43},
      {"set the short name of card 1 to x", 65}, {"set the the name of card 1 to x", 43},
      {"set carbonVersion to 1", 43},           {"set the freeSize to 1", 65},
      {"set the hilite of button 1 to true", 51}, {"set printOrientation to sideways", 2},
      // User properties, names and paragraph formats resolve their object, and no card is open here.
      {"set foo of button 1 to 3", 51}, {"set the name of button 1 to x", 51},
      {"set the rulerInfo of button 1 to x", 51},
  };
  for (const auto& c : cases) {
    SInt32 posted = -2;
    EXPECT_EQ(run(c.statement, &posted), c.err) << c.statement;
    EXPECT_EQ(posted, 0) << c.statement;
  }
  setwindowrestricted(1);
  EXPECT_EQ(run("set the cmdChar of item 1 of menu 1 to x"), 177);
  EXPECT_EQ(run("set the commandModifiers of item 1 of menu 1 to x"), 177);
}

TEST_F(Dispatch, GetterGroups) {
  // Reading a property without a getter fails with 43, with or without `the`; errors are recorded
  // at the reference, also those of resolving an object (51: no card is open here; 62: no project
  // is open).
  struct {
    const char* phrase;
    short err;
  } cases[] = {{"the carbonVersion", 43}, {"thick of button 1", 43}, {"the visible of button 1", 51},
               {"visible of button 1", 51}, {"the rtfText of card 1", 62},
               {"the long name of card 1", 62}};  // no project is open
  for (const auto& c : cases) {
    tokenizedscript s(c.phrase);
    hier context{};
    context.textptr = const_cast<char*>(s.chars());
    clearscripterror();
    fred value{};
    long used = 1;
    EXPECT_EQ(property(&context, s.token(0), s.chars(), vars, &used, &value), c.err) << c.phrase;
    EXPECT_EQ(mainglobals.errortokenoffset, 0) << c.phrase;
  }
}

TEST(PropertyTables, EveryPropertyTokenHasAGroupOrAnError) {
  int readable = 0;
  int settable = 0;
  for (SInt16 token = propertytokens.first; token <= propertytokens.last; ++token) {
    if (gettergroup(token) != getgroup::never) ++readable;
    if (settergroup(token) != setgroup::never && settergroup(token) != setgroup::nowrite) ++settable;
  }
  // 109 + 9 getter-only globals of this range, 50 flags, 12 locations, 11 text, 8 window, 5 size,
  // 69 object, 18 single getters.
  EXPECT_EQ(readable, 109 + 11 + 50 + 12 + 11 + 8 + 5 + 69 + 18);
  EXPECT_EQ(gettergroup(3153), getgroup::global);
  EXPECT_EQ(settergroup(3110), setgroup::global);
  EXPECT_EQ(settergroup(3106), setgroup::offset);
  EXPECT_EQ(settergroup(11245), setgroup::picturedata);
  EXPECT_EQ(settergroup(4), setgroup::userprop);
  EXPECT_EQ(settergroup(7), setgroup::userprop);
  EXPECT_EQ(settergroup(4162), setgroup::extinfo);
  EXPECT_EQ(gettergroup(4162), getgroup::spot);
  EXPECT_EQ(gettergroup(9002), getgroup::casemod);
  EXPECT_EQ(settergroup(9002), setgroup::nowrite);
  for (SInt16 never : {4003, 4024, 4060, 4062, 4284, 4304}) {
    EXPECT_EQ(gettergroup(never), getgroup::never) << never;
    EXPECT_EQ(settergroup(never), setgroup::never) << never;
  }
  EXPECT_GT(settable, 0);
}

TEST(Constants, Values) {
  struct {
    SInt16 token;
    SInt16 format;
    std::string text;
  } cases[] = {{5001, kFredBool, ""},  {5004, kFredUpDown, ""}, {5005, kFredInline, ""},
               {5034, kFredInline, "\x0C"}, {5010, kFredInline, "\x0C"}, {5026, kFredInline, std::string(1, '\0')},
               {5012, kFredInline, "3.14159265358979323846"}, {5023, kFredInline, "10"}};
  for (const auto& c : cases) {
    atom a{};
    a.token = c.token;
    fred value{};
    long used = 0;
    ASSERT_EQ(constant(&a, &used, &value), 0) << c.token;
    EXPECT_EQ(used, 1);
    if (c.format == kFredInline) {
      EXPECT_EQ(valuetext(value), c.text) << c.token;
    } else {
      EXPECT_EQ(value.format, c.format) << c.token;
    }
    disposfred(&value);
  }
  fred value{};
  long used = 0;
  atom a{};
  a.token = 5038;
  EXPECT_EQ(constant(&a, &used, &value), 42);
}

}  // namespace
