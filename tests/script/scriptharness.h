// Test harness of the script engine: script texts compiled onto a hand-built message path, run
// headless, with test-supplied built-in commands that record what they received.
//
// The built-ins: `note` e1, e2 ... records the texts of its expressions joined by commas;
// `put` e `into` v stores into a variable; `scriptError` n records "scriptError n" and shows the
// error alert; `send` "message" `to` ... delivers the message to the path's first entry; every
// other command records its word. Script texts may end their lines with \n; they become returns. Alerts are recorded and answered with `alertanswer`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"
#include "script/hier.h"

struct atom;

// One script of the path: its kind (2 object, 3 card, 4 background, 5 window, 6 project, 7
// shared file), its text and the reference text of its owner.
struct pathscript {
  SInt32 kind;
  std::string text;
  std::string reftext;
};

class scriptharness {
 public:
  scriptharness();
  ~scriptharness();
  scriptharness(const scriptharness&) = delete;
  scriptharness& operator=(const scriptharness&) = delete;

  // Compiles the scripts into the path; a kind-7 entry with no script ends it when none is given.
  void setpath(const std::vector<pathscript>& scripts);
  // The object's script alone, on a path of the object, an empty card and the shared file.
  void setscript(std::string_view text);
  hier* entry(int index) { return &path_[size_t(index)]; }
  // Compiles a new script into one entry of the path, the others' tokens left as they are.
  void replacescript(int index, const pathscript& script);
  int entrycount() const { return int(path_.size()); }

  // Sends the message text from entry `start` of the path (kind 1, fresh variables).
  short send(std::string_view message, int start = 0);
  // The same, then reported as the outermost send reports it (doerror).
  short sendreported(std::string_view message, int start = 0);
  // The value of a global variable as text, or "<none>"; its value record (null when none).
  std::string global(std::string_view name);
  Handle globalrecord(std::string_view name);
  // Disposes every global variable.
  void resetglobals();

  std::vector<std::string> notes;     // what `note` received, one entry per statement
  std::vector<std::string> builtins;  // every command word that reached the built-ins
  std::vector<std::string> alerts;    // "title|explanation" of every alert shown
  short alertanswer = 1;              // 1 the default button (Cancel), 2 Quit
  long statementlimit = 0;            // with a limit, the runner is aborted (48) once it is passed
  long statements = 0;

  static scriptharness* current;

 private:
  void clearpath();
  std::vector<hier> path_;
};

// The text of a value record handle as scripts read it.
std::string recordtext(Handle record);
