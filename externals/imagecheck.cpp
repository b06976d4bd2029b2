// Checking a shared library's bytes before the dynamic linker sees them.
//
// The parts of an ELF64 little-endian file read here:
//   file header (64 bytes): e_ident[0..3] 7F 'E' 'L' 'F', e_ident[4] class 2 (64-bit),
//     e_ident[5] data 1 (little-endian); u16 e_type at 16 (3: shared object), u16 e_machine at 18
//     (62: x86-64), u64 e_phoff at 32, u16 e_phentsize at 54, u16 e_phnum at 56.
//   program header (e_phentsize >= 56 bytes each): u32 p_type at 0 (1 load, 2 dynamic),
//     u64 p_offset at 8, u64 p_vaddr at 16, u64 p_filesz at 32.
//   dynamic section: 16-byte entries {i64 d_tag, u64 d_val} up to DT_NULL (0); DT_NEEDED (1) is
//     an offset into the string table, DT_STRTAB (5) its address, DT_STRSZ (10) its size,
//     DT_RPATH (15) and DT_RUNPATH (29) search paths.
// Addresses are mapped to file offsets through the load segments. Every offset and size is
// checked against the bytes, since the bytes come from a project or a bundle.
#include "externals/imagecheck.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr short kNoLibrary = 231;

constexpr std::uint16_t kSharedObject = 3;
constexpr std::uint16_t kMachineX8664 = 62;
constexpr std::uint32_t kSegmentLoad = 1;
constexpr std::uint32_t kSegmentDynamic = 2;
constexpr std::int64_t kTagNull = 0, kTagNeeded = 1, kTagStringTable = 5, kTagStringSize = 10, kTagRpath = 15,
                       kTagRunpath = 29;
constexpr std::size_t kHeaderSize = 64;
constexpr std::size_t kSegmentHeaderSize = 56;
constexpr std::size_t kDynamicEntrySize = 16;

class elfbytes {
 public:
  elfbytes(const unsigned char* bytes, std::size_t size) : bytes_(bytes), size_(size) {}

  bool holds(std::uint64_t offset, std::uint64_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }
  template <typename T>
  T read(std::uint64_t offset) const {
    T value{};
    std::memcpy(&value, bytes_ + offset, sizeof value);
    return value;  // the file is little-endian, as this machine
  }
  const unsigned char* at(std::uint64_t offset) const { return bytes_ + offset; }

 private:
  const unsigned char* bytes_;
  std::size_t size_;
};

struct segment {
  std::uint32_t type;
  std::uint64_t offset;
  std::uint64_t address;
  std::uint64_t filesize;
};

bool headerfits(const elfbytes& elf) {
  static constexpr unsigned char kMagic[] = {0x7F, 'E', 'L', 'F', 2, 1};
  return elf.holds(0, kHeaderSize) && std::memcmp(elf.at(0), kMagic, sizeof kMagic) == 0 &&
         elf.read<std::uint16_t>(16) == kSharedObject && elf.read<std::uint16_t>(18) == kMachineX8664;
}

class segmenttable {
 public:
  explicit segmenttable(const elfbytes& elf)
      : elf_(elf),
        at_(elf.read<std::uint64_t>(32)),
        entrysize_(elf.read<std::uint16_t>(54)),
        count_(elf.read<std::uint16_t>(56)) {}

  bool fits() const { return entrysize_ >= kSegmentHeaderSize && elf_.holds(at_, std::uint64_t(entrysize_) * count_); }
  std::size_t count() const { return count_; }
  segment get(std::size_t i) const {
    const std::uint64_t base = at_ + i * entrysize_;
    return {elf_.read<std::uint32_t>(base), elf_.read<std::uint64_t>(base + 8), elf_.read<std::uint64_t>(base + 16),
            elf_.read<std::uint64_t>(base + 32)};
  }
  // The file offset of an address range inside the file bytes of the one load segment holding
  // the address: where load segments overlap, what the linker shows there is not this check's to
  // guess.
  std::optional<std::uint64_t> fileoffset(std::uint64_t address, std::uint64_t length = 1) const {
    std::optional<std::uint64_t> found;
    for (std::size_t i = 0; i < count_; ++i) {
      const segment s = get(i);
      if (s.type != kSegmentLoad || address < s.address || address - s.address >= s.filesize) continue;
      if (found || length > s.filesize - (address - s.address)) return std::nullopt;
      found = s.offset + (address - s.address);
    }
    return found;
  }

 private:
  const elfbytes& elf_;
  std::uint64_t at_;
  std::uint16_t entrysize_;
  std::uint16_t count_;
};

struct dynamicsection {
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
};

// The dynamic linker reads the last dynamic segment, at its address in the mapped image: the one
// dynamic segment there is must lie in a load segment at its own file offset, or the entries
// checked would not be the entries loaded.
std::optional<dynamicsection> finddynamic(const elfbytes& elf, const segmenttable& segments) {
  std::optional<segment> dynamic;
  for (std::size_t i = 0; i < segments.count(); ++i) {
    const segment s = segments.get(i);
    if (s.type != kSegmentDynamic) continue;
    if (dynamic) return std::nullopt;
    dynamic = s;
  }
  if (!dynamic || !elf.holds(dynamic->offset, dynamic->filesize)) return std::nullopt;
  if (segments.fileoffset(dynamic->address, dynamic->filesize) != dynamic->offset) return std::nullopt;
  return dynamicsection{dynamic->offset, dynamic->filesize};
}

// A needed library is found by plain name in the system's own folders: a name with a slash would
// load whatever file the external's maker chose.
bool plainname(const elfbytes& elf, std::uint64_t strings, std::uint64_t stringsize, std::uint64_t nameoffset) {
  if (nameoffset >= stringsize) return false;
  for (std::uint64_t i = nameoffset; i < stringsize; ++i) {
    const unsigned char c = *elf.at(strings + i);
    if (c == 0) return i > nameoffset;
    if (c == '/') return false;
  }
  return false;
}

bool dynamicallowed(const elfbytes& elf, const segmenttable& segments, const dynamicsection& dynamic) {
  std::optional<std::uint64_t> tableaddress;
  std::uint64_t stringsize = 0;
  std::size_t entries = 0;
  bool ended = false;
  for (; (entries + 1) * kDynamicEntrySize <= dynamic.size; ++entries) {
    const std::uint64_t at = dynamic.offset + entries * kDynamicEntrySize;
    const auto tag = elf.read<std::int64_t>(at);
    const auto value = elf.read<std::uint64_t>(at + 8);
    if (tag == kTagNull) {
      ended = true;
      break;
    }
    if (tag == kTagRpath || tag == kTagRunpath) return false;
    if (tag == kTagStringTable) tableaddress = value;
    if (tag == kTagStringSize) stringsize = value;
  }
  if (!ended || !tableaddress) return false;
  const std::optional<std::uint64_t> strings = segments.fileoffset(*tableaddress, stringsize);
  if (!strings || !elf.holds(*strings, stringsize)) return false;
  for (std::size_t i = 0; i < entries; ++i) {
    const std::uint64_t at = dynamic.offset + i * kDynamicEntrySize;
    if (elf.read<std::int64_t>(at) == kTagNeeded && !plainname(elf, *strings, stringsize, elf.read<std::uint64_t>(at + 8)))
      return false;
  }
  return true;
}

}  // namespace

short imagecheck(const unsigned char* bytes, std::size_t size) {
  const elfbytes elf(bytes, size);
  if (bytes == nullptr || !headerfits(elf)) return kNoLibrary;
  const segmenttable segments(elf);
  if (!segments.fits()) return kNoLibrary;
  const std::optional<dynamicsection> dynamic = finddynamic(elf, segments);
  if (!dynamic || !dynamicallowed(elf, segments, *dynamic)) return kNoLibrary;
  return 0;
}
