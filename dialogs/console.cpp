// Dialogs without a display: the prompt to standard error, the reply from standard input.
#include "dialogs/console.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/console.h"
#include "platform/core/macroman.h"
#include "platform/core/pstring.h"
#include "platform/core/termination.h"

namespace {

constexpr char kEscape = 27;
// A Str255 holds 255 bytes, so a reply of this length still fits whole when namedbutton turns it
// into one.
constexpr size_t kLongestReply = 255;

// Echo off on a terminal while a hidden reply is typed; back as it was afterwards.
struct echoguard {
  termios saved{};
  bool changed = false;
  explicit echoguard(bool hidden) {
    // With input from a pipe or a file, or when the settings cannot be read, changed stays false
    // and the destructor leaves the descriptor alone.
    if (!hidden || isatty(STDIN_FILENO) == 0 || tcgetattr(STDIN_FILENO, &saved) != 0) return;
    termios quiet = saved;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    // TCSAFLUSH also drops input typed but not yet read, so nothing typed ahead while echo was on
    // ends up in the hidden reply.
    changed = tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet) == 0;
  }
  ~echoguard() {
    if (changed) tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
  }
  // A copy would put the terminal settings back twice, the first time while the reply is still
  // being typed.
  echoguard(const echoguard&) = delete;
  echoguard& operator=(const echoguard&) = delete;
};

// Seconds the next reply may take (0: no limit); a reply not begun by then is the end of input.
long replylimit = 0;

// Byte by byte from the descriptor, unbuffered, so that waiting for the first byte with a limit
// sees every byte not yet read.
bool readstandardinput(std::string* line, bool hidden) {
  // Lives until the function returns, so echo comes back on each way out, the time-out included.
  const echoguard echo(hidden);
  line->clear();
  if (replylimit > 0) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    // poll counts milliseconds, so a limit of 5 waits 5000. Zero (expired) and negative (failed)
    // results both count as end of input. Only the wait for the first byte is bounded; a line once
    // begun may take any time.
    if (poll(&input, 1, int(replylimit * 1000)) <= 0) return false;
  }
  char c = 0;
  bool ended = true;
  while (read(STDIN_FILENO, &c, 1) == 1) {
    ended = false;
    if (c == '\n') break;
    line->push_back(c);
  }
  // Only a read that got no byte at all is the end of input. A bare newline gives an empty reply,
  // and a last line without its newline still counts.
  if (ended) return false;
  if (!line->empty() && line->back() == '\r') line->pop_back();
  return true;
}

void say(std::string_view macroman) { dialogconsole.writeline(MacRomanToUTF8(macroman)); }

// The prompt line: returns written as " / ".
void sayprompt(std::string_view kind, std::string_view prompt) {
  std::string line(kind);
  line += ": ";
  for (const char c : prompt) {
    if (c == '\r' || c == '\n')
      line += " / ";
    else
      line.push_back(c);
  }
  say(line);
}

// The next reply in Mac Roman, cut at 255 bytes; false at the end of input, and at once while the
// program is ending on a signal.
bool readreply(std::string* reply, bool hidden) {
  std::string utf8;
  // The signal is tested first, so no new wait begins once the program is ending. On false *reply
  // keeps what it held before.
  if (TerminationSignal() != 0 || !dialogconsole.readline(&utf8, hidden)) return false;
  *reply = UTF8ToMacRomanLossy(utf8);
  // The cut comes after the conversion, when each character is one byte, so it cannot split one.
  if (reply->size() > kLongestReply) reply->resize(kLongestReply);
  return true;
}

// The escape byte must stand alone: an arrow key on a terminal sends a longer sequence that starts
// with it, and that is no cancel.
bool isescape(std::string_view reply) { return reply.size() == 1 && reply[0] == kEscape; }

// The 1-based button a reply names by number or by name (any case); 0 for none.
int namedbutton(std::string_view reply, std::span<const std::string> buttons) {
  // At most three digits keeps stoi in range. A short number is only ever a position: with two
  // buttons "3" gives 0, even if a button is named "3".
  if (!reply.empty() && reply.find_first_not_of("0123456789") == std::string_view::npos && reply.size() <= 3) {
    const int n = std::stoi(std::string(reply));
    return n >= 1 && n <= int(buttons.size()) ? n : 0;
  }
  Str255 asked;
  SetPascal(asked, reply);
  for (size_t i = 0; i < buttons.size(); ++i) {
    Str255 name;
    SetPascal(name, buttons[i]);
    // Case is ignored but accents count. The first match wins, so a second button of the same name
    // can be chosen only by its number.
    if (EqualString(asked, name, false, true)) return int(i) + 1;
  }
  return 0;
}

}  // namespace

// The reply limit is applied inside readstandardinput, so a readline put in its place has to do
// its own timing.
dialogconsolehooks dialogconsole{readstandardinput, [](std::string_view line) { WriteConsoleLine(line); }};

int consolebuttons(std::string_view kind, std::string_view prompt, std::span<const std::string> buttons,
                   int defaultbutton, int cancelbutton, long timeout) {
  consolebuttonlines(kind, prompt, buttons, defaultbutton, cancelbutton);
  return consolebuttonreply(kind, buttons, defaultbutton, cancelbutton, timeout);
}

void consolebuttonlines(std::string_view kind, std::string_view prompt, std::span<const std::string> buttons,
                        int defaultbutton, int cancelbutton) {
  sayprompt(kind, prompt);
  std::string line;
  for (size_t i = 0; i < buttons.size(); ++i) {
    const int n = int(i) + 1;
    if (i > 0) line += "  ";
    line += std::to_string(n) + " " + buttons[i];
    // With "Cancel" as cancel button 1 and "OK" as default 2 the line reads "1 Cancel (cancel)  2
    // OK (default)"; a button that is both gets both marks.
    if (n == cancelbutton) line += " (cancel)";
    if (n == defaultbutton) line += " (default)";
  }
  say(line);
}

int consolebuttonreply(std::string_view kind, std::span<const std::string> buttons, int defaultbutton,
                       int cancelbutton, long timeout) {
  std::string reply;
  replylimit = timeout;
  // Clears the limit on each return, so a later text or item dialog does not inherit this one's
  // time-out.
  const struct limitend {
    ~limitend() { replylimit = 0; }
  } limited;
  while (readreply(&reply, false)) {
    // Without a default an empty line goes on to the name test below instead of ending the dialog.
    if (reply.empty() && defaultbutton != 0) return defaultbutton;
    if (isescape(reply)) {
      if (cancelbutton != 0) return cancelbutton;
      say(std::string(kind) + ": this dialog cannot be cancelled");
      continue;
    }
    if (const int n = namedbutton(reply, buttons)) return n;
    say(std::string(kind) + ": no button \"" + reply + "\": reply with a button's name or number");
  }
  // End of input, an expired limit and a termination signal all arrive here; without a default the
  // answer is 0.
  return defaultbutton;
}

int consoleitems(std::string_view kind, std::string_view title, std::span<const consoleitem> items, int defaultitem) {
  say(std::string(kind) + " " + std::string(title) + ":");
  std::vector<std::string> names;
  std::string line;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i > 0) line += "  ";
    line += std::to_string(i + 1) + " " + items[i].kind + (items[i].text.empty() ? "" : " ") + items[i].text;
    // Disabled and textless items are kept too, so that a position in names equals the number
    // shown.
    names.push_back(items[i].text);
  }
  say(line);
  std::string reply;
  while (readreply(&reply, false)) {
    // Taken before the name test, where an empty reply could match an item without text.
    if (reply.empty()) return defaultitem;
    if (const int n = namedbutton(reply, names); n != 0 && items[size_t(n - 1)].enabled) return n;
    say(std::string(kind) + ": no item \"" + reply + "\": reply with an enabled item's number or text");
  }
  return defaultitem;
}

int consoletext(std::string_view kind, std::string_view prompt, std::string* text, bool hidden, bool cancellable) {
  sayprompt(kind, prompt);
  std::string reply;
  while (readreply(&reply, hidden)) {
    // An empty line is a reply like any other and makes the text empty; it does not keep the
    // default.
    if (!isescape(reply)) {
      *text = reply;
      return 1;
    }
    if (cancellable) return 2;
    say(std::string(kind) + ": this dialog cannot be cancelled");
  }
  // At the end of input *text still holds the caller's default, which counts as OK.
  return 1;
}

bool consolechecked(std::string_view kind, std::string_view prompt, std::span<const std::string> lines,
                    const std::function<std::string(const std::string& reply)>& check, std::string* reply) {
  sayprompt(kind, prompt);
  for (const std::string& line : lines) say(line);
  // Replies go straight into the caller's string, so after false it may hold a refused reply or
  // the escape byte; use it only after true.
  while (readreply(reply, false)) {
    if (reply->empty() || isescape(*reply)) return false;
    const std::string refused = check(*reply);
    if (refused.empty()) return true;
    say(std::string(kind) + ": " + refused);
  }
  return false;
}

void consolesay(std::string_view macroman) { say(macroman); }
bool consoleread(std::string* reply) { return readreply(reply, false); }
bool consoleescape(std::string_view reply) { return isescape(reply); }

void consolemessage(std::string_view kind, std::string_view prompt) { sayprompt(kind, prompt); }
