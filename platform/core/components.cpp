// Scripting components over the interpreters of the machine.
//
// ScriptComponents.ini (the INI form of inifile.h) holds one group a component; the groups are
// taken in the order of their names read as numbers ([1], [2], ...). Keys of a group:
//   name       the component's name (UTF-8; at most 63 bytes are kept by the engine's lists)
//   subtype    its four-character code, padded with spaces ("sh  "); quote it to keep the spaces
//   run        the interpreter's words, split as a desktop entry's Exec: the first is the program,
//              found along PATH when it holds no '/', and the script comes on standard input
//   check      the syntax check's words likewise (optional): a nonzero exit is a compile error
//   errorline  where an error message names its line: literal text, "(\d+)" for the number,
//              literal text; a leading '^' anchors it at the start of a line of the message.
//              Backslashes are written doubled in the file, as its escapes take one.
// A row without name, subtype or run is left out. Components are the rows whose program is
// found; a component handle is its row's position, so a walk stays valid while the files do.
//
// The stored form of a script: 'KVsc', the subtype, then the source as UTF-8.
#include "platform/core/components.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>

#include "platform/core/bigendian.h"
#include "platform/core/bundle.h"
#include "platform/core/desktopentry.h"
#include "platform/core/files/homefolders.h"
#include "platform/core/inifile.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/shellcommand.h"

namespace {

constexpr const char* kRowsFile = "ScriptComponents.ini";
constexpr size_t kOutputLimit = size_t(64) << 20;
constexpr std::string_view kLineNumber = "(\\d+)";

struct script {
  std::string text;  // Mac Roman: the source of a script, the text of a value
};

}  // namespace

struct ComponentInstanceRecord {
  ScriptComponentRow row;
  std::string program;  // the path of the row's program
  std::map<OSAID, script> scripts;
  OSAID next = 1;
  std::string errormessage;  // Mac Roman
  SInt32 errorstart = 0, errorend = 0;
  OSAActiveProcPtr active = nullptr;
  SRefCon refcon = 0;
};

namespace {

std::map<ComponentInstanceRecord*, std::unique_ptr<ComponentInstanceRecord>>& instances() {
  static std::map<ComponentInstanceRecord*, std::unique_ptr<ComponentInstanceRecord>> live;
  return live;
}

ComponentInstanceRecord* live(ComponentInstance instance) {
  return instances().count(instance) != 0 ? instance : nullptr;
}

std::optional<std::string> filetext(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

OSType typecode(std::string text) {
  text.resize(4, ' ');
  return OSType(UInt8(text[0])) << 24 | OSType(UInt8(text[1])) << 16 | OSType(UInt8(text[2])) << 8 | UInt8(text[3]);
}

// The rows of one file, by group number.
std::vector<ScriptComponentRow> rowsoffile(const std::string& path) {
  std::vector<ScriptComponentRow> rows;
  const auto text = filetext(path);
  if (!text) return rows;
  IniEntries entries;
  parseinifile(*text, &entries);
  std::map<long, std::map<std::string, std::string>> groups;
  for (const auto& [key, written] : entries) {
    const size_t slash = key.find('/');
    if (slash == std::string::npos) continue;
    const std::string group = key.substr(0, slash);
    if (group.empty() || group.find_first_not_of("0123456789") != std::string::npos) continue;
    const IniValue value = readinivalue(written);
    if (value.kind == IniValueKind::text) groups[std::atol(group.c_str())][key.substr(slash + 1)] = value.content;
  }
  for (auto& [number, keys] : groups) {
    ScriptComponentRow row;
    row.name = UTF8ToMacRomanLossy(keys["name"]);
    row.subtype = keys["subtype"].empty() ? 0 : typecode(keys["subtype"]);
    if (!splitexec(keys["run"], &row.run) || !splitexec(keys["check"], &row.check)) continue;
    row.errorline = keys["errorline"];
    if (!row.name.empty() && row.subtype != 0 && !row.run.empty()) rows.push_back(std::move(row));
  }
  return rows;
}

// The program's path: a word with '/' as it is, else the first executable of its name along PATH.
std::optional<std::string> findprogram(const std::string& word) {
  const auto runnable = [](const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
  };
  if (word.find('/') != std::string::npos) return runnable(word) ? std::optional(word) : std::nullopt;
  const char* path = std::getenv("PATH");
  const std::string folders = path != nullptr ? path : "";
  for (size_t start = 0; start < folders.size();) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    if (end > start) {
      const std::string candidate = folders.substr(start, end - start) + "/" + word;
      if (runnable(candidate)) return candidate;
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::optional<ScriptComponentRow> rowof(Component component) {
  const auto position = reinterpret_cast<uintptr_t>(component);
  const std::vector<ScriptComponentRow> rows = ScriptComponentRows();
  if (position == 0 || position > rows.size() || !findprogram(rows[position - 1].run.front())) return std::nullopt;
  return rows[position - 1];
}

bool matches(const ScriptComponentRow& row, const ComponentDescription& d) {
  if (d.componentType != 0 && d.componentType != kOSAComponentType) return false;
  if (d.componentSubType != 0 && d.componentSubType != row.subtype) return false;
  if (d.componentManufacturer != 0) return false;
  return (kOSASupportsCompiling & d.componentFlagsMask) == (d.componentFlags & d.componentFlagsMask);
}

OSErr textdesc(std::string_view text, AEDesc* desc) { return AECreateDesc(typeChar, text.data(), Size(text.size()), desc); }

std::string desctext(const AEDesc* desc) {
  std::string text(size_t(std::max<Size>(AEGetDescDataSize(desc), 0)), '\0');
  if (AEGetDescData(desc, text.data(), Size(text.size())) != noErr) text.clear();
  return text;
}

// What an interpreter writes (UTF-8 lines) as the engine's text: the last line feed dropped,
// line feeds made returns.
std::string enginetext(std::string text) {
  if (!text.empty() && text.back() == '\n') text.pop_back();
  std::replace(text.begin(), text.end(), '\n', '\r');
  return UTF8ToMacRomanLossy(text);
}

// The line an error message names by the row's pattern; 0 when it names none.
long errorlineof(const std::string& pattern, const std::string& message) {
  const size_t number = pattern.find(kLineNumber);
  if (number == std::string::npos) return 0;
  const bool anchored = !pattern.empty() && pattern.front() == '^';
  const std::string before = pattern.substr(anchored ? 1 : 0, number - (anchored ? 1 : 0));
  const std::string after = pattern.substr(number + kLineNumber.size());
  for (size_t at = message.find(before); at != std::string::npos; at = message.find(before, at + 1)) {
    if (anchored && at != 0 && message[at - 1] != '\n') continue;
    size_t digits = at + before.size(), end = digits;
    while (end < message.size() && message[end] >= '0' && message[end] <= '9' && end - digits < 9) ++end;
    if (end > digits && message.compare(end, after.size(), after) == 0) return std::atol(message.substr(digits, end - digits).c_str());
  }
  return 0;
}

// The offsets of a line (1-based; CR, LF or CR LF ends) of the source, without its end.
void lineoffsets(const std::string& source, long line, SInt32* start, SInt32* end) {
  *start = *end = 0;
  if (line <= 0) return;
  size_t at = 0;
  for (long n = 1; n < line; ++n) {
    const size_t next = source.find_first_of("\r\n", at);
    if (next == std::string::npos) return;
    at = next + (source.compare(next, 2, "\r\n") == 0 ? 2 : 1);
  }
  *start = SInt32(at);
  *end = SInt32(std::min(source.find_first_of("\r\n", at), source.size()));
}

// The engine's text as an interpreter reads it: UTF-8, lines ended by line feeds.
std::string interpretertext(const std::string& source) {
  std::string lines;
  for (size_t i = 0; i < source.size(); ++i) {
    if (source[i] != '\r') lines.push_back(source[i]);
    else if (i + 1 == source.size() || source[i + 1] != '\n') lines.push_back('\n');
  }
  return MacRomanToUTF8(lines);
}

// Runs one of the row's commands on the source; errOSAScriptError with the message kept when it
// exits nonzero.
OSAError runcommand(ComponentInstanceRecord* c, const std::vector<std::string>& words, const std::string& source,
                    std::string* output) {
  const auto program = findprogram(words.front());
  if (!program) return errOSACantOpenComponent;
  ProgramRun run;
  const auto poll = [c]() -> short { return c->active != nullptr ? c->active(c->refcon) : 0; };
  const OSErr err = RunProgramWithInput(*program, words, interpretertext(source), kOutputLimit, poll, &run);
  if (err == kShellUnavailable) return errOSACantOpenComponent;
  if (err != 0) return err;
  if (run.status != 0) {
    c->errormessage = enginetext(run.errors);
    lineoffsets(source, errorlineof(c->row.errorline, run.errors), &c->errorstart, &c->errorend);
    return errOSAScriptError;
  }
  if (output != nullptr) *output = enginetext(run.output);
  return noErr;
}

OSAID keep(ComponentInstanceRecord* c, std::string text) {
  const OSAID id = c->next++;
  c->scripts[id].text = std::move(text);
  return id;
}

const script* scriptof(ComponentInstanceRecord* c, OSAID id) {
  const auto found = c->scripts.find(id);
  return found == c->scripts.end() ? nullptr : &found->second;
}

}  // namespace

std::vector<ScriptComponentRow> ScriptComponentRows() {
  std::vector<ScriptComponentRow> rows = rowsoffile(BundleResourcesFolder() + "/" + kRowsFile);
  const std::string config = UserConfigFolder();
  if (config.empty()) return rows;
  for (ScriptComponentRow& own : rowsoffile(config + "/kestravox/" + kRowsFile)) {
    const auto same = std::find_if(rows.begin(), rows.end(), [&](const ScriptComponentRow& r) { return r.name == own.name; });
    if (same != rows.end()) *same = std::move(own);
    else rows.push_back(std::move(own));
  }
  return rows;
}

Component FindNextComponent(Component previous, const ComponentDescription* looking) {
  const std::vector<ScriptComponentRow> rows = ScriptComponentRows();
  for (size_t i = reinterpret_cast<uintptr_t>(previous); i < rows.size(); ++i) {
    if ((looking == nullptr || matches(rows[i], *looking)) && findprogram(rows[i].run.front()))
      return reinterpret_cast<Component>(uintptr_t(i + 1));
  }
  return nullptr;
}

OSErr GetComponentInfo(Component component, ComponentDescription* description, Handle name, Handle, Handle) {
  const auto row = rowof(component);
  if (!row) return OSErr(errOSACantOpenComponent);
  if (description != nullptr)
    *description = ComponentDescription{kOSAComponentType, row->subtype, 0, kOSASupportsCompiling, 0};
  if (name != nullptr) {
    const std::string text = row->name.substr(0, 255);
    SetHandleSize(name, Size(text.size() + 1));
    if (MemError() != noErr) return memFullErr;
    (*name)[0] = char(text.size());
    std::copy(text.begin(), text.end(), *name + 1);
  }
  return noErr;
}

ComponentInstance OpenComponent(Component component) {
  const auto row = rowof(component);
  if (!row) return nullptr;
  auto instance = std::make_unique<ComponentInstanceRecord>();
  instance->row = *row;
  ComponentInstanceRecord* key = instance.get();
  instances().emplace(key, std::move(instance));
  return key;
}

OSAError CloseComponent(ComponentInstance instance) {
  return instances().erase(instance) != 0 ? OSAError(noErr) : OSAError(badComponentInstance);
}

OSAError OSASetActiveProc(ComponentInstance instance, OSAActiveProcPtr proc, SRefCon refcon) {
  ComponentInstanceRecord* c = live(instance);
  if (c == nullptr) return badComponentInstance;
  c->active = proc;
  c->refcon = refcon;
  return noErr;
}

OSAError OSACompile(ComponentInstance instance, const AEDesc* source, long, OSAID* id) {
  ComponentInstanceRecord* c = live(instance);
  if (c == nullptr) return badComponentInstance;
  if (source == nullptr || source->descriptorType != typeChar || id == nullptr) return errAEWrongDataType;
  std::string text = desctext(source);
  if (!c->row.check.empty()) {
    if (const OSAError err = runcommand(c, c->row.check, text, nullptr)) return err;
  }
  *id = keep(c, std::move(text));
  return noErr;
}

OSAError OSAExecute(ComponentInstance instance, OSAID id, OSAID, long, OSAID* result) {
  ComponentInstanceRecord* c = live(instance);
  if (c == nullptr) return badComponentInstance;
  const script* s = scriptof(c, id);
  if (s == nullptr) return errOSAInvalidID;
  std::string output;
  if (const OSAError err = runcommand(c, c->row.run, s->text, &output)) return err;
  const OSAID value = keep(c, std::move(output));
  if (result != nullptr) *result = value;
  else c->scripts.erase(value);
  return noErr;
}

OSAError OSADisplay(ComponentInstance instance, OSAID id, DescType type, long, AEDesc* text) {
  ComponentInstanceRecord* c = live(instance);
  if (c == nullptr) return badComponentInstance;
  const script* s = scriptof(c, id);
  if (s == nullptr) return errOSAInvalidID;
  if (type != typeChar) return errAECoercionFail;
  return textdesc(s->text, text);
}

OSAError OSAScriptError(ComponentInstance instance, OSType selector, DescType, AEDesc* error) {
  ComponentInstanceRecord* c = live(instance);
  if (c == nullptr) return badComponentInstance;
  if (selector == kOSAErrorMessage) return textdesc(c->errormessage, error);
  if (selector != kOSAErrorRange) return errOSABadSelector;
  if (const OSErr err = AECreateList(nullptr, 0, true, error)) return err;
  for (const auto& [key, value] : {std::pair{keyOSASourceStart, c->errorstart}, std::pair{keyOSASourceEnd, c->errorend}}) {
    AEDesc number{};
    if (const OSErr err = AECreateDesc(typeSInt32, &value, sizeof value, &number)) return err;
    const OSErr err = AEPutKeyDesc(error, key, &number);
    AEDisposeDesc(&number);
    if (err != noErr) return err;
  }
  return noErr;
}

OSAError OSADispose(ComponentInstance instance, OSAID id) {
  ComponentInstanceRecord* c = live(instance);
  if (c == nullptr) return badComponentInstance;
  return id == kOSANullScript || c->scripts.erase(id) != 0 ? OSAError(noErr) : OSAError(errOSAInvalidID);
}

OSAError OSAStore(ComponentInstance instance, OSAID id, DescType type, long, AEDesc* data) {
  ComponentInstanceRecord* c = live(instance);
  if (c == nullptr) return badComponentInstance;
  const script* s = scriptof(c, id);
  if (s == nullptr) return errOSAInvalidID;
  if (type != typeOSAGenericStorage) return errOSABadStorageType;
  std::string bytes(8, '\0');
  putbe32(bytes.data(), kStoredScriptTag);
  putbe32(bytes.data() + 4, c->row.subtype);
  bytes += MacRomanToUTF8(s->text);
  return AECreateDesc(typeOSAGenericStorage, bytes.data(), Size(bytes.size()), data);
}

OSAError OSALoad(ComponentInstance instance, const AEDesc* data, long, OSAID* id) {
  ComponentInstanceRecord* c = live(instance);
  if (c == nullptr) return badComponentInstance;
  if (data == nullptr || id == nullptr) return errOSABadStorageType;
  const std::string bytes = desctext(data);
  if (bytes.size() < 8 || getbe32(bytes.data()) != kStoredScriptTag || getbe32(bytes.data() + 4) != c->row.subtype)
    return errOSABadStorageType;
  *id = keep(c, UTF8ToMacRomanLossy(std::string_view(bytes).substr(8)));
  return noErr;
}

OSAError OSAGetSource(ComponentInstance instance, OSAID id, DescType type, AEDesc* source) {
  ComponentInstanceRecord* c = live(instance);
  if (c == nullptr) return badComponentInstance;
  const script* s = scriptof(c, id);
  if (s == nullptr) return errOSAInvalidID;
  if (type == typeChar) return textdesc(s->text, source);
  if (type != typeStyledText) return errAECoercionFail;
  // The text as it was written: no formatting to add.
  AEDesc text{}, styles{};
  if (const OSErr err = textdesc(s->text, &text)) return err;
  OSErr err = AECreateDesc(fourcc("styl"), nullptr, 0, &styles);
  if (err == noErr) err = AECreateList(nullptr, 0, true, source);
  if (err == noErr) err = AEPutKeyDesc(source, keyAEText, &text);
  if (err == noErr) err = AEPutKeyDesc(source, keyAEStyles, &styles);
  AEDisposeDesc(&text);
  AEDisposeDesc(&styles);
  return err;
}

OSAError OSAGetStorageType(Handle data, DescType* type) {
  if (data == nullptr || GetHandleSize(data) < 8 || getbe32(*data) != kStoredScriptTag) return errOSABadStorageType;
  *type = getbe32(*data + 4);
  return noErr;
}
