// Suspend and resume from the toolkit's reports: a window made anew drops the focus on its way to
// the new window, which is no leaving; another program taking the focus always is.
#include "platform/gui/applicationswitch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Steps, as the toolkit and the window system report them: R a window of ours made anew, F the
// window system's focus-in on a window of ours, A the application active, I inactive with no other
// program's window active, O inactive with another program's window active. The answer: s for
// each suspend, r for each resume.
std::string switches(const std::string& steps) {
  ApplicationSwitch decision;
  std::string posted;
  for (char step : steps) {
    ApplicationSwitch::Change change = ApplicationSwitch::Change::none;
    switch (step) {
      case 'R': decision.windowRemade(); break;
      case 'F': decision.focusGiven(); break;
      case 'A': change = decision.stateChanged(true, false); break;
      case 'I': change = decision.stateChanged(false, false); break;
      case 'O': change = decision.stateChanged(false, true); break;
    }
    if (change == ApplicationSwitch::Change::suspend) posted += 's';
    if (change == ApplicationSwitch::Change::resume) posted += 'r';
  }
  return posted;
}

TEST(ApplicationSwitch, OnlyAFocusThatGoesElsewhereSuspends) {
  const struct {
    const char* steps;
    const char* posted;
    const char* what;
  } cases[] = {
      {"AIA", "rsr", "the focus gone to nothing and back"},
      {"AOA", "rsr", "another program in front and ours again"},
      {"AAFA", "r", "repeated reports"},
      {"ARIFA", "r", "a window made anew, its focus given late"},
      {"ARIA", "r", "a window made anew, clicked before the window manager gave it the focus"},
      {"AROA", "rsr", "another program in front while a window is made anew"},
      {"ARFI", "rs", "a window made anew and given the focus in time, then the focus gone to nothing"},
      {"ARIAI", "rs", "a handover ends when the application is active again"},
  };
  for (const auto& c : cases) EXPECT_EQ(switches(c.steps), c.posted) << c.what << " (" << c.steps << ")";
}

}  // namespace
