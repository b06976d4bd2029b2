// Dialogs without a display: each writes its kind and prompt to standard error and reads one
// line of standard input as the reply, so a headless run never waits for a person.
//
// The conversation, line by line (UTF-8 outside; the engine's texts are Mac Roman inside, a
// character with no Mac Roman form becomes "?", and a reply is cut at 255 bytes):
//   <kind>: <prompt>                   returns in the prompt written as " / "
//   1 <name> (cancel)  2 <name> (default)
//                                      the buttons of a button dialog in screen order, numbered
//                                      from the left
// A button dialog takes a button's name (any case) or number, an empty line for the default, and
// a line of only the escape character for the cancel button; a reply it cannot take is refused on
// a line of its own and read again. A text dialog takes the line as the text (echo off on a
// terminal for a password), the escape line as cancel. The end of input takes the default.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

// Where the conversation goes: standard error and standard input unless a test replaces them.
// readline answers false at the end of input; writeline gets one line without its end.
struct dialogconsolehooks {
  std::function<bool(std::string* line, bool hidden)> readline;
  std::function<void(std::string_view line)> writeline;
};
extern dialogconsolehooks dialogconsole;

// A button dialog: the button names in screen order (Mac Roman), the 1-based positions of the
// default and the cancel button (0: none); a time-out in seconds (0: none) bounds the wait for
// each reply on standard input, its end taking the default. The position of the button chosen.
int consolebuttons(std::string_view kind, std::string_view prompt, std::span<const std::string> buttons,
                   int defaultbutton, int cancelbutton, long timeout = 0);
// Its two halves, for a dialog that is written when shown and answered later: the prompt and the
// buttons; then the reply.
void consolebuttonlines(std::string_view kind, std::string_view prompt, std::span<const std::string> buttons,
                        int defaultbutton, int cancelbutton);
int consolebuttonreply(std::string_view kind, std::span<const std::string> buttons, int defaultbutton,
                       int cancelbutton, long timeout);
// A text dialog: *text holds the default on entry and the reply on return (Mac Roman). 1 for OK,
// 2 for cancel (only when cancellable).
int consoletext(std::string_view kind, std::string_view prompt, std::string* text, bool hidden, bool cancellable);
// A dialog of items: a line "<kind> <title>:", then a line of the items, each with its number,
// its kind letter and its text; the reply names an enabled item by number or text (any case). Empty and
// the end of input take the default item (0: none). The number of the item chosen, or 0.
struct consoleitem {
  char kind;
  std::string text;  // Mac Roman
  bool enabled;
};
int consoleitems(std::string_view kind, std::string_view title, std::span<const consoleitem> items, int defaultitem);
// A dialog whose reply is checked: the prompt line, then the lines given; a reply the check
// refuses (it answers why, non-empty) is refused on a line of its own and read again. Empty, the
// escape line and the end of input cancel (false); *reply holds the reply taken (Mac Roman).
bool consolechecked(std::string_view kind, std::string_view prompt, std::span<const std::string> lines,
                    const std::function<std::string(const std::string& reply)>& check, std::string* reply);
// The pieces of a conversation of a dialog's own: one line out (Mac Roman), one reply in (false
// at the end of input), and whether a reply is the escape line.
void consolesay(std::string_view macroman);
bool consoleread(std::string* reply);
bool consoleescape(std::string_view reply);
// A message that needs no reply: the prompt line alone.
void consolemessage(std::string_view kind, std::string_view prompt);
