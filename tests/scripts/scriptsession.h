// A headless script session: the engine state in which the golden script driver and the script
// benchmarks run a Murmelant script through the real runner, command dispatch and message path.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"
#include "script/hier.h"
#include "tests/support/tempdir.h"

struct file;

// The script is the project script of "driver.kv45", written into a fresh folder (the default
// folder) and opened as the shared file, so that every message path ends in it; no window is
// open and the message box is empty. One session at a time: the engine's state is global.
class scriptsession {
 public:
  // The script's lines may end with LF or CR; inside the engine they end with CR.
  explicit scriptsession(std::string script);
  ~scriptsession();
  scriptsession(const scriptsession&) = delete;
  scriptsession& operator=(const scriptsession&) = delete;

  // False when the driver project could not be written or opened.
  bool ready() const { return shared_ != nullptr; }
  // The folder holding driver.kv45, as a file-system path.
  const std::string& folder() const { return folder_.path(); }

  // Sends the message to the shared file with fresh variables, after emptying the message box,
  // the result and the error record; the message's result. Errors are not reported through
  // scriptError: the caller reports them, as the outermost send would.
  short send(std::string_view message);
  // The names of the script's command handlers in text order.
  std::vector<std::string> handlers() const;
  // The script's text as the engine holds it.
  std::string_view text() const;
  std::string messagebox() const;
  std::string result() const;

  // Called with the message box's text each time putMessage shows it.
  std::function<void(const std::string&)> onputmessage;

 private:
  // Messages for the current card go to the shared file (no window is open); putMessage is
  // where the message box shows its text.
  static short cardsend(ConstStr255Param message, short);
  static Handle messageboxtext();
  void startengine();
  bool openshared(const std::string& script);
  TempDir folder_;
  hier listing_{};  // the script tokenized for its handler names
  file* shared_ = nullptr;
  Handle messagebox_ = nullptr;
};
