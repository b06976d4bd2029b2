// The rtfMerge command: each document of the list is read at the end of a scratch record, the
// next item of the using list after it (the last item again once they run out), and the merged
// text goes out as a file, a field's text or RTF source text in a container.
#include "commands/rtfmerge.h"

#include "commands/statementparts.h"
#include "exchange/export/exportfiles.h"
#include "exchange/export/imagedelivery.h"
#include "exchange/export/textexport.h"
#include "fields/fieldediting.h"
#include "fields/rtf/rtfentries.h"
#include "fields/rtf/rtfoutputstream.h"
#include "fields/rtf/rtfpackage.h"
#include "fields/rtf/rtfwriter.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/files/items.h"
#include "platform/core/files/nodes.h"
#include "platform/core/memory.h"
#include "platform/core/resourcefile.h"
#include "platform/core/pstring.h"
#include "properties/objectproperty.h"
#include "properties/rtfproperty.h"
#include "render/screenlock.h"
#include "script/atom.h"
#include "script/chunkexpr.h"
#include "script/evaluator.h"
#include "shell/globals.h"
#include "shell/textrecordflags.h"
#include "store/fieldtext.h"
#include "store/objectrecords.h"
#include "store/projectrecord.h"
#include "textengine/editing/txedit.h"
#include "textengine/editing/txselection.h"
#include "textengine/txrecord.h"
#include "values/conversions.h"
#include "values/fred.h"
#include "values/pututil.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr short kErrUnexpected = 2, kErrNoTo = 7, kErrNoMemory = 37, kErrNoFile = 73, kErrNoFolder = 186,
                kErrNotRTF = 191, kErrNotATextField = 210;
constexpr SInt16 kFooterList = 1014;
constexpr UInt32 kScratchFeatures = 0x1000;
constexpr SInt16 tkrtfd = 11291;

struct mergeoptions {
  std::string list;
  bool tofile = false;
  OSType type = fourcc("RTF ");
  Handle path = nullptr;
  bool into = false;
  objdest dest{};
  atom* intoat = nullptr;  // where the destination's words begin, to find it again
  std::optional<std::vector<std::string>> items;
  std::string footer;
  ~mergeoptions() {
    if (path != nullptr) DisposeHandle(path);
    if (into) releasedestination(&dest);
  }
};

short textof(hier* context, atom*& at, const char* source, Handle variables, std::string* text) {
  long used = 0;
  fred value{};
  if (const short err = expression(context, at, source, variables, &used, &value)) return err;
  at += used;
  text->assign(fredaddr(&value), std::size_t(getfredsize(&value)));
  disposfred(&value);
  return 0;
}

// The items of the using text at the item delimiter, empty ones kept; the last ends with a return.
std::vector<std::string> itemsof(std::string text) {
  text += '\r';
  std::vector<std::string> items;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(char(mainglobals.itemdelimiter), start)) != std::string::npos; start = at + 1)
    items.push_back(text.substr(start, at - start));
  items.push_back(text.substr(start));
  return items;
}

// The title between the two footer texts, escaped as the writer escapes text.
short footerof(const std::string& title, std::string* footer) {
  Handle escaped = NewHandle(0);
  if (escaped == nullptr) return kErrNoMemory;
  try {
    RTFHandleOutputStream out(escaped);
    RTFWriter::WriteText(out, title.data(), SInt32(title.size()));
  } catch (...) {
    DisposeHandle(escaped);
    return kErrNoMemory;
  }
  Str255 before, after;
  GetIndString(before, kFooterList, 1);
  GetIndString(after, kFooterList, 2);
  *footer = std::string(PascalView(before)) + std::string(*escaped, std::size_t(GetHandleSize(escaped))) +
            std::string(PascalView(after));
  DisposeHandle(escaped);
  return 0;
}

short parseoptions(hier* context, atom* at, const char* source, Handle variables, mergeoptions* o) {
  while (!statementends(at->token)) {
    const SInt16 word = at->token;
    ++at;
    if (word == tkto) {
      if (at->token != tkfile) {
        std::string type;
        if (const short err = textof(context, at, source, variables, &type)) return err;
        const SInt16 token = firstwordtoken(type);
        if (token != tkrtf && token != tkrtfd) return kErrUnexpected;
        o->type = token == tkrtfd ? fourcc("RTFD") : fourcc("RTF ");
      }
      if (at->token != tkfile) return kErrNoFile;
      ++at;
      std::string path;
      if (const short err = textof(context, at, source, variables, &path)) return err;
      if (o->path != nullptr) DisposeHandle(o->path);
      o->path = nullptr;
      if (PtrToHand(path.data(), &o->path, Size(path.size())) != noErr) return kErrNoMemory;
      o->tofile = true;
    } else if (word == tkinto) {
      if (o->into) releasedestination(&o->dest);
      long used = 0;
      o->into = false;
      if (const short err = destination(context, at, source, variables, &used, &o->dest, 1, 0)) return err;
      o->into = true;
      o->intoat = at;
      at += used;
    } else if (word == tkusing) {
      std::string text;
      if (const short err = textof(context, at, source, variables, &text)) return err;
      o->items = itemsof(text);
    } else if (word == tktitle) {
      std::string title;
      if (const short err = textof(context, at, source, variables, &title)) return err;
      if (const short err = footerof(title, &o->footer)) return err;
    } else {
      return kErrWordsLeft;
    }
  }
  return (o->tofile || o->into) ? 0 : kErrNoTo;
}

bool exists(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::exists(path, error);
}

// A line of the list as a full path, from the default folder, then from the project's folder.
short resolve(const std::string& line, std::string* posix) {
  Handle path = nullptr;
  if (PtrToHand(line.data(), &path, Size(line.size())) != noErr) return kErrNoMemory;
  const bool found = exportpath(path, posix) == 0 && exists(*posix);
  DisposeHandle(path);
  if (found) return 0;
  if (const file* project = mainglobals.current.project) {
    std::string relative = line;
    while (!relative.empty() && relative.front() == ':') relative.erase(0, 1);
    std::string tail;
    for (const char c : relative) tail += c == ':' ? std::string("/") : PosixNameFromMacRoman(std::string(1, c));
    if (const auto folder = PathOfNode(project->fs.volume, UInt32(project->fs.folderid))) {
      *posix = *folder + "/" + tail;
      if (exists(*posix)) return 0;
    }
  }
  return kErrNoFolder;
}

// One document read at the end of the record: a file, or a package's "TXT.rtf" with the package
// as the home of its attachments.
short readdocument(const std::string& posix, TXHandle rec) {
  std::error_code error;
  const bool package = std::filesystem::is_directory(posix, error);
  const std::string item = package ? posix + "/" + std::string(kPackageTextName) : posix;
  FSSpec location{};
  SInt16 fork = 0;
  if (!openexportfork(item, fsRdPermission, &location, &fork)) return kErrNotRTF;
  const SInt32 end = TXGetTextLength(rec);
  TXSetSelection(end, end, rec);
  const SInt32 result = RTFReadFileCrutch(end, end, rec, fork, package ? &location : nullptr);
  FSCloseFork(fork);
  if (result == memFullErr || result == -117) return kErrNoMemory;
  return result == 0 ? 0 : kErrNotRTF;
}

short merge(const mergeoptions& o, TXHandle rec) {
  std::size_t next = 0;
  std::size_t start = 0;
  while (start <= o.list.size()) {
    const std::size_t end = std::min(o.list.find('\r', start), o.list.size());
    const std::string line = o.list.substr(start, end - start);
    start = end + 1;
    if (line.empty()) continue;
    std::string posix;
    if (const short err = resolve(line, &posix)) return err;
    if (const short err = readdocument(posix, rec)) return err;
    if (o.items && !o.items->empty()) {
      const std::string& item = (*o.items)[std::min(next, o.items->size() - 1)];
      ++next;
      const SInt32 length = TXGetTextLength(rec);
      TXSetSelection(length, length, rec);
      if (!item.empty() && TXInsert(item.data(), SInt32(item.size()), nullptr, nullptr, rec) != noErr)
        return kErrNoMemory;
    }
  }
  return 0;
}

bool istextfield(const objread& d) {
  const SInt16 style = namedspot(d).type;
  return style == styletextfield || style == styletextfield2;
}

// The field open for editing is closed first. Its closing handlers may change or remove it, so
// the destination is found afresh after them: a removed field gives the lookup's error, one that
// is no longer a text field 210.
short closedfield(hier* context, const char* source, Handle variables, mergeoptions& o) {
  if (!readisfield(&o.dest.object)) return 0;
  releasedestination(&o.dest);
  o.into = false;
  if (const short err = putdownfield()) return err;
  long used = 0;
  if (const short err = destination(context, o.intoat, source, variables, &used, &o.dest, 1, 0)) return err;
  o.into = true;
  return o.dest.kind == kDestObject && istextfield(o.dest.object) ? 0 : kErrNotATextField;
}

// The merged text replaces the text of the field the destination names.
short intofield(hier* context, const char* source, Handle variables, mergeoptions& o, Handle rtf) {
  if (!istextfield(o.dest.object)) return kErrNotATextField;
  if (const short err = closedfield(context, source, variables, o)) return err;
  objread& d = o.dest.object;
  NewObjectTarget told = fieldtarget(d);
  TXHandle rec = fieldrecord(&namedspot(d));
  if (rec == nullptr) return kErrNoMemory;
  short err = readrtf(rtf, rec);
  if (err == 0) err = storerecord(d, rec);
  TXDispose(rec);
  wind open{};
  if (err == 0 && spotonscreen(d, &open)) redrawspot(d);
  if (err == 0) told.announce();
  return err;
}

short deliver(hier* context, const char* source, Handle variables, mergeoptions& o, TXHandle rec) {
  if (o.tofile) {
    if (const short err = wewritefiletopath(rec, o.path, o.type, nullptr)) return err;
  }
  if (!o.into) return 0;
  Handle rtf = NewHandle(0);
  if (rtf == nullptr) return kErrNoMemory;
  short err = short(RTFWriteHandleCrutch(0, TXGetTextLength(rec), rec, rtf, o.footer.empty() ? nullptr : o.footer.c_str(), 1));
  if (err == 0)
    err = o.dest.kind == kDestObject ? intofield(context, source, variables, o, rtf)
                                     : putbytes(&o.dest, *rtf, GetHandleSize(rtf));
  DisposeHandle(rtf);
  return err;
}

TXHandle scratchrecord() {
  const LongRect frame{0, 0, 768, 1024};
  TXHandle rec = nullptr;
  if (TXNew(&frame, &frame, kScratchFeatures, &rec) != noErr) return nullptr;
  TXFeatureFlag(featureInhibitRecal, 1, rec);
  (*rec)->refCon |= kTXRefConAllowObjects;
  TXInstallObjectHandlers(rec);
  return rec;
}

}  // namespace

short comRTFmerge(hier* context, atom* atoms, const char* source, Handle variables) {
  mergeoptions o;
  atom* at = atoms + 1;
  if (const short err = textof(context, at, source, variables, &o.list)) return err;
  if (const short err = parseoptions(context, at, source, variables, &o)) return err;
  TXHandle rec = scratchrecord();
  if (rec == nullptr) return kErrNoMemory;
  lockscreen();
  short err = merge(o, rec);
  if (err == 0) {
    linefeedstoreturns(rec);
    err = deliver(context, source, variables, o, rec);
  }
  TXDispose(rec);
  unlockscreen();
  return err;
}
