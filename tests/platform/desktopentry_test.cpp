// Desktop entries: the keys the launcher reads, Exec split without a shell and its field codes,
// and the defaults of mimeapps.list.
#include "platform/core/desktopentry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Words = std::vector<std::string>;

TEST(DesktopEntry, ReadsThePlainKeysOfItsOwnGroupOnly) {
  DesktopEntry e;
  ASSERT_TRUE(parsedesktopentry("# made by hand\r\n[Other]\nExec=wrong\n[Desktop Entry]\r\n"
                                "Name = Notes\\sPad\nName[de]=Notizen\nExec=notes %f\nExec=second\n"
                                "Hidden=true\nTerminal=false\nMimeType=text/plain;text/x-c;\n"
                                "X-Kestravox-Version=2.0b1\nX-Kestravox-MinimumSystemVersion=10.7\n[After]\nIcon=x\n",
                                &e));
  EXPECT_EQ(e.name, "Notes Pad");
  EXPECT_EQ(e.exec, "notes %f");
  EXPECT_TRUE(e.hidden);
  EXPECT_FALSE(e.terminal);
  EXPECT_EQ(e.mimetypes, (Words{"text/plain", "text/x-c"}));
  EXPECT_EQ(e.version, "2.0b1");
  EXPECT_EQ(e.minimumsystem, "10.7");
  EXPECT_EQ(e.icon, "");
  EXPECT_FALSE(parsedesktopentry("[Desktop Entries]\nExec=x\n", &e));
  EXPECT_FALSE(parsedesktopentry("Exec=x\n", &e));
  EXPECT_FALSE(parsedesktopentry("[Desktop Entry\nExec=x\n", &e));
}

TEST(DesktopEntry, SplitsExecByItsQuotingRules) {
  const struct {
    const char* exec;
    bool ok;
    Words words;
  } cases[] = {
      {"prog  a\tb", true, {"prog", "a", "b"}},
      {"\"/opt/my prog\" \"a \\\"b\\\" \\$c \\` \\\\ \\x\"", true, {"/opt/my prog", "a \"b\" $c ` \\ \\x"}},
      {"prog \"\" x", true, {"prog", "", "x"}},
      {"pro\"g a\"b", true, {"prog ab"}},
      {"prog ; rm -rf / $(x) `y` > z", true, {"prog", ";", "rm", "-rf", "/", "$(x)", "`y`", ">", "z"}},
      {"prog \"open", false, {}},
      {"prog \"ends in \\", false, {}},
      {"", true, {}},
  };
  for (const auto& c : cases) {
    Words words;
    EXPECT_EQ(splitexec(c.exec, &words), c.ok) << c.exec;
    if (c.ok) {
      EXPECT_EQ(words, c.words) << c.exec;
    }
  }
}

TEST(DesktopEntry, ExpandsFieldCodesIntoWholeArguments) {
  DesktopEntry e;
  e.name = "Notes";
  e.icon = "notes-icon";
  const Words docs{"/home/me/a b.txt", "/tmp/-x"};
  const struct {
    const char* exec;
    Words args;
  } cases[] = {
      {"notes %f", {"notes", "/home/me/a b.txt"}},
      {"notes %F", {"notes", "/home/me/a b.txt", "/tmp/-x"}},
      {"notes %u", {"notes", "file:///home/me/a%20b.txt"}},
      {"notes %U", {"notes", "file:///home/me/a%20b.txt", "file:///tmp/-x"}},
      {"notes %i --title=%c %k 100%% %d%n", {"notes", "--icon", "notes-icon", "--title=Notes", "/apps/notes.desktop", "100%", ""}},
  };
  for (const auto& c : cases) {
    e.exec = c.exec;
    Words args;
    ASSERT_TRUE(execarguments(e, "/apps/notes.desktop", docs, &args)) << c.exec;
    EXPECT_EQ(args, c.args) << c.exec;
  }
  e.exec = "notes %f %U";
  Words args;
  ASSERT_TRUE(execarguments(e, "/apps/notes.desktop", {}, &args));
  EXPECT_EQ(args, Words{"notes"});  // no document: the codes take nothing
  e.icon.clear();
  e.exec = "notes %i";
  ASSERT_TRUE(execarguments(e, "x", {}, &args));
  EXPECT_EQ(args, Words{"notes"});
  for (const char* broken : {"", "   ", "\"unclosed", "%f notes"}) {
    e.exec = broken;
    EXPECT_FALSE(execarguments(e, "x", {}, &args)) << broken;
  }
}

TEST(DesktopEntry, ReadsTheDefaultProgramsOfAType) {
  const std::string list =
      "[Added Associations]\ntext/plain=added.desktop;\n"
      "[Default Applications]\ntext/plain = first.desktop;second.desktop;\nimage/png=viewer.desktop\n";
  EXPECT_EQ(mimeappsdefaults(list, "text/plain"), (Words{"first.desktop", "second.desktop"}));
  EXPECT_EQ(mimeappsdefaults(list, "image/png"), Words{"viewer.desktop"});
  EXPECT_TRUE(mimeappsdefaults(list, "text/html").empty());
  EXPECT_TRUE(mimeappsdefaults("text/plain=x.desktop\n", "text/plain").empty());
}

}  // namespace
