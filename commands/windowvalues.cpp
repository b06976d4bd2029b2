// The windows, menus, projects and screens as the argument-less words report them.
#include <string>
#include <vector>

#include "commands/functions.h"
#include "commands/zerovalues.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/gui/screens.h"
#include "platform/gui/windoworder.h"
#include "platform/gui/windows.h"
#include "properties/screenprops.h"
#include "shell/globals.h"
#include "shell/menusets.h"
#include "shell/windowkinds.h"
#include "shell/windowlist.h"
#include "shell/windowmanagement.h"
#include "store/objread.h"
#include "store/projectrecord.h"
#include "store/reftexts.h"
#include "system/longpaths.h"
#include "values/fred.h"
#include "values/fredbuilders.h"
#include "values/fredtext.h"
#include "values/guardedalloc.h"
#include "values/textcompare.h"

namespace {

constexpr SInt16 kAnyCardWindow = 100;
constexpr SInt16 kOtherEngineWindow = 103;
constexpr SInt16 kAnyEngineWindow = 109;
constexpr SInt16 kMessageBox = 110;
constexpr SInt16 kUnlisted = 112;
constexpr SInt16 kHelpMenuLine = 6;

short linesvalue(const std::vector<std::string>& lines, fred* out) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text.push_back('\r');
    text += lines[i];
  }
  return adopttexthand(guardedptrtohand(text.data(), Size(text.size())), out);
}

std::string handletext(Handle h) { return h ? std::string(*h, size_t(GetHandleSize(h))) : std::string(); }

std::string menureference(const menuline& line, bool ids) {
  objread d{};
  d.kind = refmenu;
  d.menu = line;
  d.flag = 1;
  return referencetext(ids ? buildmenuid : buildmenuname, d);
}

std::string pstringtext(ConstStr255Param s) { return std::string(reinterpret_cast<const char*>(s + 1), s[0]); }

std::string liststring(short list, short index) {
  Str255 text{};
  GetIndString(text, list, index);
  return pstringtext(text);
}

std::string dropcolon(std::string path) {
  if (!path.empty() && path.back() == ':') path.pop_back();
  return path;
}

// Whether the project path lies in the folder: its next character after the folder's length is a
// colon or its end, both compared without one trailing colon.
bool liesin(std::string path, std::string folder) {
  path = dropcolon(std::move(path));
  folder = dropcolon(std::move(folder));
  if (folder.empty() || path.size() < folder.size()) return false;
  if (path.size() > folder.size() && path[folder.size()] != ':') return false;
  return equalchars(path.data(), folder.data(), long(folder.size())) != 0;
}

std::string cutafterlastcolon(const std::string& path) {
  const size_t colon = path.rfind(':');
  return colon == std::string::npos ? std::string() : path.substr(0, colon + 1);
}

// The engine's two own folders: beside the shared file, or in the application's folder.
std::pair<std::string, std::string> ownfolders() {
  const std::string tools = liststring(1001, 20), home = liststring(1001, 23);
  if (mainglobals.sharedfile != nullptr) {
    const std::string path = handletext(mainglobals.sharedfile->fs.path);
    if (path.find(':') != std::string::npos) {
      const std::string own = cutafterlastcolon(path);
      return {own, cutafterlastcolon(dropcolon(own)) + home};
    }
  }
  Str255 app{};
  getpath(app, 255, mainglobals.appvref, mainglobals.appdirid);
  const std::string folder = pstringtext(app);
  return {folder + tools, folder + home};
}

// The screen of the current window (the one holding most of it), else the main screen; or the
// screen of that number.
GDHandle screenof(SInt32 monitor) {
  if (monitor > 0) return indextodevice(monitor);
  if (const WindowRef window = mainglobals.current.window) {
    Rect bounds{};
    GetWindowRect(window, &bounds, kWindowContentRgn);
    if (const GDHandle most = GetMaxDevice(&bounds)) return most;
  }
  return GetMainDevice();
}

// The references (class 100: long name or, with ids, long id references of card windows) or
// titles (other classes) of the windows of a class, front to back, one per line.
short buildwindnames(fred* out, bool ids, SInt16 windowclass) {
  std::vector<std::string> lines;
  for (WindowRef w = GetWindowList(); w != nullptr; w = GetNextWindow(w)) {
    if (!windowkind(w, windowclass) || windowkind(w, kMessageBox) || windowkind(w, kUnlisted)) continue;
    if (windowclass == kAnyCardWindow) {
      wind entry{};
      lines.push_back(getwind(w, &entry) ? windowreferencetext(entry, ids) : std::string());
      continue;
    }
    Rect titlebar{};
    GetWindowRect(w, &titlebar, kWindowTitleBarRgn);
    Str255 title{};
    if (titlebar.right > titlebar.left) GetWTitle(w, title);
    lines.push_back(pstringtext(title));
  }
  return linesvalue(lines, out);
}

}  // namespace

short checkmonitor(SInt32 number) { return number >= 1 && indextodevice(number) != nullptr ? 0 : kFunErrOutOfRange; }

namespace zerovalues {

short windows(const zeromodifiers& m, fred* out) { return buildwindnames(out, m.ids, kAnyCardWindow); }

short xwindows(fred* out) { return buildwindnames(out, false, kOtherEngineWindow); }

short userwindows(fred* out) {
  const auto [first, second] = ownfolders();
  std::vector<std::string> lines;
  for (WindowRef w = GetWindowList(); w != nullptr; w = GetNextWindow(w)) {
    wind entry{};
    if (!windowkind(w, kAnyEngineWindow) || windowkind(w, kMessageBox) || !windowkind(w, kAnyCardWindow) ||
        !getwind(w, &entry) || entry.project == nullptr)
      continue;
    const std::string path = handletext(entry.project->fs.path);
    if (!liesin(path, first) && !liesin(path, second)) lines.push_back(windowreferencetext(entry, true));
  }
  return linesvalue(lines, out);
}

short topwindow(fred* out) {
  WindowRef front = nullptr;
  ::topwindow(&front);
  wind entry{};
  if (front == nullptr || !getwind(front, &entry)) return charstonewfred(nullptr, 0, out);
  return linesvalue({windowreferencetext(entry, true)}, out);
}

short menus(const zeromodifiers& m, fred* out) {
  std::vector<std::string> lines;
  const menuline* help = nullptr;
  const std::vector<menuline>& set = currentline();
  for (SInt32 i = 0; i < currentnumlines() && size_t(i) < set.size(); ++i) {
    if (set[i].kind == kHelpMenuLine) {
      help = &set[i];
      continue;
    }
    lines.push_back(menureference(set[i], m.ids));
  }
  // The help menu stands last, wherever the set defines it.
  if (help != nullptr) lines.push_back(menureference(*help, m.ids));
  return linesvalue(lines, out);
}

short projects(fred* out) {
  std::vector<std::string> lines;
  for (file* f = mainglobals.openfiles; f != nullptr; f = f->next) {
    Handle text = NewHandle(0);
    if (text == nullptr) return 37;
    buildfilename(f, stylelong, text);
    lines.push_back(handletext(text));
    DisposeHandle(text);
  }
  return linesvalue(lines, out);
}

short sharedfile(fred* out) {
  const std::string path = mainglobals.sharedfile ? handletext(mainglobals.sharedfile->fs.path) : std::string();
  return charstonewfred(path.data(), long(path.size()), out);
}

short screenrect(const zeromodifiers& m, fred* out) {
  const GDHandle screen = screenof(m.monitor);
  const Rect r = screen ? (*screen)->gdRect : Rect{};
  return rectonewfred(&r, out);
}

short screenloc(const zeromodifiers& m, fred* out) {
  const GDHandle screen = screenof(m.monitor);
  const Rect r = screen ? (*screen)->gdRect : Rect{};
  // An arithmetic shift: a half is dropped toward minus infinity.
  return loctonewfred((long(r.left) + r.right) >> 1, (long(r.top) + r.bottom) >> 1, out);
}

}  // namespace zerovalues
