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
struct fixtureproject;

// The script is the project script of "driver.kv45", written into a fresh folder (the default
// folder) and opened as the shared file, so that every message path ends in it; no window is
// open and the message box is empty. One session at a time: the engine's state is global.
// Every session starts as the program does (initglobs: the program's defaults and the routes it
// fills); only where putMessage shows the message box and where card messages go is the session's.
//
// A program session is the engine as the program joins it (installenginehooks, the global
// defaults of start-up, the shared offscreen buffer) on Qt's offscreen platform, so that a
// project opened with openproject shows its cards in a real, hidden card window and card
// messages travel from the current card; without a window they still go to the shared file.
class scriptsession {
 public:
  // The script's lines may end with LF or CR; inside the engine they end with CR.
  explicit scriptsession(std::string script, bool asprogram = false);
  ~scriptsession();
  scriptsession(const scriptsession&) = delete;
  scriptsession& operator=(const scriptsession&) = delete;

  // False when the driver project could not be written or opened.
  bool ready() const { return started_ && shared_ != nullptr; }
  // The folder holding driver.kv45, as a file-system path.
  const std::string& folder() const { return folder_.path(); }

  // Sends the message to the shared file with fresh variables, after emptying the message box,
  // the result and the error record; the message's result. Errors are not reported through
  // scriptError: the caller reports them, as the outermost send would.
  short send(std::string_view message);
  // Program sessions: writes the project into the folder under the file name and opens it as the
  // program opens a launch document (card 1 of window 1 with its opening messages); 0 or the
  // error.
  short openproject(const fixtureproject& project, const std::string& filename);
  // Program sessions: opens the project file of that name in the folder as openproject does,
  // without writing it first; 0 or the error.
  short openwritten(const std::string& filename);
  // Writes the project into the folder under the file name without opening it; noErr or the error.
  OSErr writeproject(const fixtureproject& project, const std::string& filename);
  // Closes every open window without messages, as the session's end does.
  void closewindows();
  // Program sessions: makes the script the shared script instead, in a driver project written
  // afresh into the emptied folder, for a process that runs one script after another in one
  // engine; false when the project could not be written or opened.
  bool setscript(std::string script);
  // Closes the driver project: until the next setscript no shared script is open.
  void closescript();
  // The names of the script's command handlers in text order.
  std::vector<std::string> handlers() const;
  // The script's text as the engine holds it.
  std::string_view text() const;
  std::string messagebox() const;
  std::string result() const;

  // Called with the message box's text each time putMessage shows it.
  std::function<void(const std::string&)> onputmessage;

 private:
  // Messages for the current card go to its message path, or to the shared file when no window
  // is open; putMessage is where the message box shows its text.
  static short cardsend(ConstStr255Param message, short lockkind);
  static short cardsendlong(Handle message, short lockkind);
  // False when a program session's application or offscreen buffer could not be made.
  bool startengine(bool asprogram);
  void installsessionroutes();
  bool openshared(const std::string& script);
  // Closes the shared script and drops its listing and the compiled scripts nothing uses.
  void releasescript();
  TempDir folder_;
  hier listing_{};  // the script tokenized for its handler names
  file* shared_ = nullptr;
  bool started_ = true;
  bool program_ = false;
};
