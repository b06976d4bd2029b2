// The machine profile over the profile helper's two reports.
//
// Configuration: string list 1016 of the engine's own resource file (never a project's, so that
// no project names a program to run): 1 the helper's file name, found beside the program (the
// folder holding the Resources folder), 2 the report selector and the section value of the
// property-list form, 3 the machine's label in the text form, 4-12 the keys of the property-list
// form by kind.
#include "commands/machineprofile.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/core/bundle.h"
#include "platform/core/gestalt.h"
#include "platform/core/memory.h"
#include "platform/core/plist.h"
#include "platform/core/resourcefile.h"
#include "platform/core/shellcommand.h"
#include "shell/globals.h"
#include "values/resulttext.h"

namespace {

constexpr short kProfileStrings = 1016;
constexpr short kErrOutOfMemory = 37;
constexpr short kErrNoHelper = 212;
constexpr SInt32 kLastOlderSystem = 0x103F;

// Item n of the engine's own list 1016; empty when missing.
std::string profilestring(short index) {
  const short saved = CurResFile();
  UseResFile(ApplicationResourceFile());
  const Handle list = Get1Resource(fourcc("STR#"), kProfileStrings);
  UseResFile(saved);
  if (list == nullptr) return {};
  const Size size = GetHandleSize(list);
  const auto* bytes = reinterpret_cast<const UInt8*>(*list);
  if (size < 2 || index < 1 || index > ((bytes[0] << 8) | bytes[1])) return {};
  Size at = 2;
  for (short i = 1; i < index && at < size; ++i) at += 1 + bytes[at];
  if (at >= size || at + 1 + bytes[at] > size) return {};
  return std::string(reinterpret_cast<const char*>(bytes + at + 1), bytes[at]);
}

void settext(std::string_view value, Str255 text) {
  const size_t n = std::min<size_t>(value.size(), 255);
  text[0] = UInt8(n);
  std::copy_n(value.data(), n, text + 1);
}

// The helper's report: its path beside the program, fixed arguments, no shell.
OSErr runhelper(bool xml, std::string* report) {
  const std::string name = profilestring(1);
  if (name.empty() || name.find('/') != std::string::npos) return kShellUnavailable;
  const std::string helper = (std::filesystem::path(BundleResourcesFolder()).parent_path() / name).string();
  std::vector<std::string> arguments{profilestring(2)};
  if (xml) arguments.push_back("-xml");
  return RunProgram(helper, arguments, report);
}

short textreport() {
  if (mainglobals.profiletext != nullptr) return 0;
  std::string report;
  if (runhelper(false, &report) != 0) return kErrNoHelper;
  std::replace(report.begin(), report.end(), '\n', '\r');
  report.push_back('\0');
  Handle h = NewHandle(Size(report.size()));
  if (h == nullptr) return kErrOutOfMemory;
  std::copy(report.begin(), report.end(), *h);
  mainglobals.profiletext = h;
  return 0;
}

// The property-list report; a helper that cannot be started leaves none (the default stands).
short xmlreport() {
  if (mainglobals.profilexml != nullptr) return 0;
  std::string report;
  if (runhelper(true, &report) != 0) return 0;
  Handle h = NewHandle(Size(report.size()));
  if (h == nullptr) return kErrOutOfMemory;
  std::copy(report.begin(), report.end(), *h);
  mainglobals.profilexml = h;
  return 0;
}

short pickfromtext(Str255 text) {
  if (const short err = textreport()) return err;
  const std::string_view report(*mainglobals.profiletext, size_t(GetHandleSize(mainglobals.profiletext)) - 1);
  const std::string label = profilestring(3);
  const size_t found = label.empty() ? std::string_view::npos : report.find(label);
  if (found == std::string_view::npos) return 0;
  size_t start = found + label.size();
  while (start < report.size() && (report[start] == ' ' || report[start] == '\t')) ++start;
  const size_t end = std::min(report.find('\r', start), report.size());
  settext(report.substr(start, end - start), text);
  return 0;
}

bool holdsvalue(const PlistValue& dict, std::string_view value) {
  return std::any_of(dict.entries.begin(), dict.entries.end(), [&](const PlistEntry& e) {
    return e.value.type == PlistType::string && e.value.text == value;
  });
}

short pickfromxml(short kind, Str255 text) {
  if (const short err = xmlreport()) return err;
  if (mainglobals.profilexml == nullptr) return 0;
  PlistValue root;
  std::string error;
  if (!ParsePlist(std::string_view(*mainglobals.profilexml, size_t(GetHandleSize(mainglobals.profilexml))), &root, &error)) {
    setresult(error.substr(0, 255));
    return 0;
  }
  const std::string section = profilestring(2);
  const PlistValue* hardware = nullptr;
  for (const PlistValue& item : root.items) {
    if (item.type == PlistType::dict && holdsvalue(item, section)) {
      hardware = &item;
      break;
    }
  }
  if (hardware == nullptr) return 0;
  const PlistValue* items = PlistLookup(*hardware, "_items");
  const PlistValue* first = items && items->type == PlistType::array && !items->items.empty() ? &items->items[0] : nullptr;
  const PlistValue* value = first ? PlistLookup(*first, profilestring(kind)) : nullptr;
  if (value == nullptr) {
    settext("Unknown", text);
  } else if (value->type == PlistType::integer) {
    settext(std::to_string(value->integer), text);
  } else if (value->type == PlistType::string) {
    settext(value->text, text);
  } else {
    settext("Unknown", text);
  }
  return 0;
}

}  // namespace

short hardware_profiler(short kind, Str255 text) {
  if (kind == profilemachine) {
    SInt32 version = 0;
    if (Gestalt(fourcc("sysv"), &version) == noErr && (version & 0xFFFF) <= kLastOlderSystem) kind = 5;
  }
  if (kind == profilemachinetext) return pickfromtext(text);
  if (kind >= profilemachine && kind <= profileserial) return pickfromxml(kind, text);
  return 0;
}
