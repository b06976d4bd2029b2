// The about window of the show and hide commands.
#include "commands/aboutwindow.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/core/bundle.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windows.h"
#include "shell/settings.h"
#include "shell/windowkinds.h"
#include "shell/windowmanagement.h"

namespace {

// Fills the system about box from the bundle's texts, then finds its window again by walking the
// window order from the front. showabout marks that window with the kind windkindabout, and
// aboutboxkey and hideabout recognise it through windowkind, so no pointer to it is kept between
// calls. Closing is hide, then dispose, then a refresh of the highlights.
constexpr std::string_view kAboutTable = "About";

// The "About" table's text for the key; none when the table gives back only the key.
std::optional<std::string> abouttext(std::string_view key) {
  std::string text = BundleLocalizedString(kAboutTable, key);
  if (text == key) return std::nullopt;
  return text;
}

// Folds the case of the text alone, so the word must stay in lower case. "VERSION 2" matches;
// "Version" without the space is too short and does not.
bool startsversion(std::string_view text) {
  constexpr std::string_view word = "version ";
  return text.size() >= word.size() && std::equal(word.begin(), word.end(), text.begin(), [](char a, char b) {
           return a == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

AboutBoxTexts aboutboxtexts() {
  AboutBoxTexts texts;
  texts.name = abouttext("HIAboutBoxName").value_or(BundleInfoString("CFBundleName").value_or(""));
  if (std::optional<std::string> version = abouttext("HIAboutBoxVersion")) {
    texts.version = *version;
  } else if (std::optional<std::string> shortversion = BundleInfoString("CFBundleShortVersionString")) {
    // "2.1" becomes "Version 2.1", while "version 2.1" is kept as written.
    texts.version = startsversion(*shortversion) ? *shortversion : "Version " + *shortversion;
  }
  if (std::optional<std::string> copyright = abouttext("HIAboutBoxCopyright")) {
    texts.description = *copyright;
  } else if (settingsword(kSettingsStandalone) != 0) {
    texts.description = BundleInfoString("NSHumanReadableCopyright").value_or("");
  }
  return texts;
}

short showabout() {
  HIAboutBox(aboutboxtexts());
  // No window comes back from the call above, so it is looked up by kind, and the search stops at
  // the first match.
  for (WindowRef window = FrontNonFloatingWindow(); window != nullptr; window = GetNextWindow(window))
    if (GetWindowKind(window) == kAboutBoxWindowKind) {
      SetWindowKind(window, windkindabout);
      break;
    }
  return 0;
}

bool aboutboxkey(const EventRecord& key) {
  constexpr char kEnter = 3, kReturn = 13, kEscape = 27;
  WindowRef front = FrontNonFloatingWindow();
  if (windowkind(front, 131) == 0) return false;
  const char c = char(key.message & charCodeMask);
  // With command held only W closes: command-Return is left for others to handle.
  const bool closing = (key.modifiers & cmdKey) != 0 ? c == 'w' || c == 'W' : c == kEscape || c == kReturn || c == kEnter;
  if (!closing) return false;
  HideWindow(front);
  DisposeWindow(front);
  // Asked for after the disposal, so the closed window cannot be the answer.
  if (WindowRef next = FrontNonFloatingWindow()) selectwindow(next);
  hilitewindows();
  return true;
}

void hideabout() {
  WindowRef window = FrontNonFloatingWindow();
  while (window != nullptr) {
    // Taken first, because the window cannot be asked for its successor once it is disposed.
    const WindowRef next = GetNextWindow(window);
    if (windowkind(window, 131) != 0) {
      HideWindow(window);
      DisposeWindow(window);
      hilitewindows();
    }
    window = next;
  }
}
