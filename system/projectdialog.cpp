// The project open dialog and its filter of project files.
#include "system/projectdialog.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "platform/core/asciitext.h"
#include "platform/core/files/catalog.h"
#include "platform/gui/events.h"
#include "shell/globals.h"
#include "system/chooserroutes.h"
#include "system/filerefs.h"
#include "values/systemstrings.h"

namespace {

constexpr std::array<OSType, 2> projtypes{fourcc("TQAx"), fourcc("TQBx")};
// The commas at both ends make byextension match whole extensions only: ",pro," is not found,
// although "pro" begins two of the entries.
constexpr std::string_view projextensions = ",kv45,kp45,proj,project,";

// Either source is enough: the modifiers recorded with the current event, or the keys held at the
// moment of the call.
bool optionheld() { return ((mainglobals.theevent.modifiers | GetCurrentKeyModifiers()) & optionKey) != 0; }

bool byextension(const HFSUniStr255& unicode) {
  Str255 name;
  if (!hfsunistr255tostring(&unicode, name)) return false;
  const std::string_view text(reinterpret_cast<const char*>(name + 1), name[0]);
  // The last dot counts, so "a.b.Proj" is looked up as ",proj,". A name that ends in a dot gives
  // ",,", which is not in the list.
  const size_t dot = text.rfind('.');
  if (dot == std::string_view::npos) return false;
  return projextensions.find("," + AsciiLowered(text.substr(dot + 1)) + ",") != std::string_view::npos;
}

}  // namespace

Boolean myProjectsFilterProc(const FSRef* item, SInt16 filtermode) {
  if (filtermode != 0) return true;
  if (item == nullptr) return false;
  // A copy, because resolving an alias rewrites the reference in place and the caller's item is
  // const.
  FSRef ref = *item;
  FSCatalogInfo info{};
  HFSUniStr255 name{};
  if (FSGetCatalogInfo(&ref, kFSCatInfoNodeFlags | kFSCatInfoFinderInfo, &info, &name, nullptr, nullptr) != noErr)
    return false;
  // Folders pass whatever their name, or the user could not browse into them.
  if (info.nodeFlags & kFSNodeIsDirectoryMask) return true;
  if (info.finderInfo.finderFlags & kIsAlias) {
    Boolean folder = false, aliased = false;
    if (FSResolveAliasFile(&ref, true, &folder, &aliased) != noErr) return false;
    if (folder) return true;
    // The reference now names the target, so type and name are read again; otherwise the test
    // below would judge the alias's own.
    if (FSGetCatalogInfo(&ref, kFSCatInfoFinderInfo, &info, &name, nullptr, nullptr) != noErr) return false;
  }
  if (std::find(projtypes.begin(), projtypes.end(), info.finderInfo.fileType) != projtypes.end()) return true;
  return byextension(name);
}

OSErr myNavGetProjectDialogReply(ConstStr255Param prompt, NavReplyRecord* reply) {
  // The reply is cleared before anything can return, so each early noErr below reads as a cancel
  // through validRecord.
  if (reply == nullptr) return paramErr;
  *reply = NavReplyRecord{};
  // Adapts the filter to a dialog that hands out paths; an item whose path gives no reference is
  // hidden.
  const auto shows = [](const std::string& path) {
    FSRef ref{};
    Boolean folder = false;
    return FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, &folder) == noErr &&
           myProjectsFilterProc(&ref, 0);
  };
  static const unsigned char none[1] = {0};
  // Without an installed dialog the answer is the same as a cancel: noErr and a reply that is not
  // valid.
  if (chooserhooks.choosefile == nullptr) return noErr;
  // The option key is read once, as the dialog is called; a null filter then lets every file show.
  const std::string chosen =
      chooserhooks.choosefile("open project", prompt != nullptr ? prompt : none,
                              optionheld() ? nullptr : std::function<bool(const std::string&)>(shows), nullptr);
  if (chosen.empty()) return noErr;
  Boolean folder = false;
  if (const OSStatus err = FSPathMakeRef(reinterpret_cast<const UInt8*>(chosen.c_str()), &reply->selection, &folder))
    return OSErr(err);
  reply->validRecord = true;
  return noErr;
}

OSErr myNavGetProjectDialog(ConstStr255Param prompt, StringPtr name, FSSpec* place, FSRef* ref) {
  NavReplyRecord reply{};
  // A cancel also leaves here with noErr, so a caller tells it from a choice only by its outputs
  // staying unwritten.
  if (const OSErr err = myNavGetProjectDialogReply(prompt, &reply); err != noErr || !reply.validRecord) return err;
  if (name != nullptr) {
    HFSUniStr255 unicode{};
    if (const OSErr err = FSGetCatalogInfo(&reply.selection, kFSCatInfoNone, nullptr, &unicode, nullptr, nullptr))
      return err;
    hfsunistr255tostring(&unicode, name);
  }
  // The outputs are filled in the order name, place, ref; an error here returns with the name
  // already written.
  if (place != nullptr) {
    if (const OSErr err = FSRefMakeFSSpec(&reply.selection, place)) return err;
  }
  if (ref != nullptr) *ref = reply.selection;
  return noErr;
}
