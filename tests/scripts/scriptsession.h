// A headless script session: the engine state in which the golden script driver and the script
// benchmarks run a Murmelant script through the real runner and command dispatch.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/mactypes.h"
#include "script/hier.h"

// One script on a message path of its own (the script, then the end of the path), with an empty
// message box. One session at a time: the engine's state is global.
class scriptsession {
 public:
  // The script's lines may end with LF or CR; inside the engine they end with CR.
  explicit scriptsession(std::string script);
  ~scriptsession();
  scriptsession(const scriptsession&) = delete;
  scriptsession& operator=(const scriptsession&) = delete;

  // Sends the message to the script's path with fresh variables, after emptying the message box
  // and the result; the message's result.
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
  // Messages for the current card travel the script's path; putMessage is where the message box
  // shows its text.
  static short cardsend(ConstStr255Param message, short);
  static Handle messageboxtext();
  void startengine();
  short sendtopath(std::string_view message);
  std::vector<hier> path_;
  Handle messagebox_ = nullptr;
};
