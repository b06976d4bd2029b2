// AppleDouble sidecars: parsing, formatting and the Finder information they carry.
#include "platform/core/files/appledouble.h"

#include <sys/stat.h>

#include "platform/core/files/wholefile.h"

namespace {

constexpr UInt32 kMagic = 0x00051607;
constexpr UInt32 kVersion = 0x00020000;
constexpr size_t kHeaderSize = 26;
constexpr size_t kEntrySize = 12;
constexpr size_t kFinderInfoSize = 32;
constexpr OSType kUnknownCode = fourcc("????");

UInt32 getbe32(const std::string& b, size_t at) {
  return (UInt32(UInt8(b[at])) << 24) | (UInt32(UInt8(b[at + 1])) << 16) | (UInt32(UInt8(b[at + 2])) << 8) |
         UInt32(UInt8(b[at + 3]));
}
UInt16 getbe16(const std::string& b, size_t at) { return UInt16((UInt8(b[at]) << 8) | UInt8(b[at + 1])); }
void putbe32(std::string& b, UInt32 v) {
  for (int shift = 24; shift >= 0; shift -= 8) b += char((v >> shift) & 0xFF);
}
void putbe16(std::string& b, UInt16 v) {
  b += char(v >> 8);
  b += char(v & 0xFF);
}
void setbe32(std::string& b, size_t at, UInt32 v) {
  for (int i = 0; i < 4; ++i) b[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
}
void setbe16(std::string& b, size_t at, UInt16 v) {
  b[at] = char(v >> 8);
  b[at + 1] = char(v & 0xFF);
}

// A resource fork holds at most 16 MiB (24-bit offsets); a sidecar far larger is damaged.
constexpr off_t kLargestSidecar = off_t(32) << 20;

std::optional<std::string> readWhole(const std::string& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || status.st_size > kLargestSidecar) return std::nullopt;
  std::string bytes;
  if (!ReadWholeFile(path, &bytes)) return std::nullopt;
  return bytes;
}

}  // namespace

std::string SidecarPath(const std::string& posixPath) {
  auto slash = posixPath.rfind('/');
  if (slash == std::string::npos) return "._" + posixPath;
  return posixPath.substr(0, slash + 1) + "._" + posixPath.substr(slash + 1);
}

bool IsSidecarName(const std::string& name) { return name.size() > 2 && name.compare(0, 2, "._") == 0; }

std::optional<AppleDouble> ParseAppleDouble(const std::string& bytes) {
  if (bytes.size() < kHeaderSize || getbe32(bytes, 0) != kMagic || getbe32(bytes, 4) != kVersion)
    return std::nullopt;
  size_t count = getbe16(bytes, 24);
  if (kHeaderSize + count * kEntrySize > bytes.size()) return std::nullopt;
  AppleDouble sidecar;
  for (size_t i = 0; i < count; ++i) {
    size_t at = kHeaderSize + i * kEntrySize;
    UInt32 id = getbe32(bytes, at);
    UInt64 offset = getbe32(bytes, at + 4);
    UInt64 length = getbe32(bytes, at + 8);
    if (offset + length > bytes.size()) return std::nullopt;
    sidecar.entries.push_back({id, bytes.substr(size_t(offset), size_t(length))});
  }
  return sidecar;
}

std::string FormatAppleDouble(const AppleDouble& sidecar) {
  // Finder information first, then the other entries, the resource fork last: it is the one
  // that grows.
  std::vector<const AppleDoubleEntry*> order;
  for (const auto& e : sidecar.entries)
    if (e.id == kAppleDoubleFinderInfo) order.push_back(&e);
  for (const auto& e : sidecar.entries)
    if (e.id != kAppleDoubleFinderInfo && e.id != kAppleDoubleResourceFork) order.push_back(&e);
  for (const auto& e : sidecar.entries)
    if (e.id == kAppleDoubleResourceFork) order.push_back(&e);
  std::string out;
  putbe32(out, kMagic);
  putbe32(out, kVersion);
  out.append(16, '\0');
  putbe16(out, UInt16(order.size()));
  UInt32 offset = UInt32(kHeaderSize + order.size() * kEntrySize);
  for (const auto* e : order) {
    putbe32(out, e->id);
    putbe32(out, offset);
    putbe32(out, UInt32(e->data.size()));
    offset += UInt32(e->data.size());
  }
  for (const auto* e : order) out += e->data;
  return out;
}

const std::string* FindEntry(const AppleDouble& sidecar, UInt32 id) {
  for (const auto& e : sidecar.entries)
    if (e.id == id) return &e.data;
  return nullptr;
}

void SetEntry(AppleDouble* sidecar, UInt32 id, std::string data) {
  for (auto& e : sidecar->entries) {
    if (e.id == id) {
      e.data = std::move(data);
      return;
    }
  }
  sidecar->entries.push_back({id, std::move(data)});
}

std::optional<AppleDouble> ReadSidecar(const std::string& posixPath) {
  auto bytes = readWhole(SidecarPath(posixPath));
  if (!bytes) return std::nullopt;
  return ParseAppleDouble(*bytes);
}

bool WriteSidecar(const std::string& posixPath, const AppleDouble& sidecar) {
  // Written beside and renamed over, so a failed write never leaves half a sidecar.
  // The temporary name is short, so that a sidecar of the longest name can be written, and starts
  // with "._", so that no folder listing shows it.
  std::string target = SidecarPath(posixPath);
  auto slash = target.rfind('/');
  std::string temporary = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "._kvnew.XXXXXX";
  return ReplaceWholeFile(target, std::move(temporary), FormatAppleDouble(sidecar), 0644);
}

FileInfo ReadFinderInfo(const std::string& posixPath) {
  FileInfo info{kUnknownCode, kUnknownCode, 0, {0, 0}, 0};
  auto sidecar = ReadSidecar(posixPath);
  if (!sidecar) return info;
  const std::string* entry = FindEntry(*sidecar, kAppleDoubleFinderInfo);
  if (entry == nullptr || entry->size() < 16) return info;
  info.fileType = getbe32(*entry, 0);
  info.fileCreator = getbe32(*entry, 4);
  info.finderFlags = getbe16(*entry, 8);
  info.location.v = SInt16(getbe16(*entry, 10));
  info.location.h = SInt16(getbe16(*entry, 12));
  info.reservedField = getbe16(*entry, 14);
  return info;
}

bool WriteFinderInfo(const std::string& posixPath, const FileInfo& info) {
  AppleDouble sidecar = ReadSidecar(posixPath).value_or(AppleDouble{});
  const std::string* old = FindEntry(sidecar, kAppleDoubleFinderInfo);
  std::string entry = old != nullptr ? *old : std::string();
  if (entry.size() < kFinderInfoSize) entry.resize(kFinderInfoSize, '\0');
  setbe32(entry, 0, info.fileType);
  setbe32(entry, 4, info.fileCreator);
  setbe16(entry, 8, info.finderFlags);
  setbe16(entry, 10, UInt16(info.location.v));
  setbe16(entry, 12, UInt16(info.location.h));
  setbe16(entry, 14, info.reservedField);
  SetEntry(&sidecar, kAppleDoubleFinderInfo, std::move(entry));
  return WriteSidecar(posixPath, sidecar);
}
