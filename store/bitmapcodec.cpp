// Paint image codec: row prediction, the byte-run line coder and the row run bytes.
#include "store/bitmapcodec.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/core/memory.h"
#include "system/debugmsg.h"

namespace {

constexpr int kNoCode = -1;
// Neither coder takes images whose buffer would pass this size: a rectangle asking for more is
// damaged data, not a paint object.
constexpr long kMaxImageBytes = 64L << 20;

// The row codes that differ between the depths.
struct Depth {
  bool color;
  UInt8 fillbyte;
  UInt8 fillword;
  UInt8 horizontal;
  UInt8 above;
  UInt8 twoabove;
  int rawbelow;  // a prediction scoring less than this is written raw
};
constexpr Depth kOneBit{false, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 5};
constexpr Depth kEightBit{true, 0x10, 0x11, 0x12, 0x13, 0x14, 11};

// One-bit rows of one repeated byte that have a code of their own: 0x10 + index.
constexpr std::array<UInt8, 8> kOneBitFills{0x00, 0xFF, 0xAA, 0x55, 0xDD, 0x77, 0x22, 0x88};
constexpr UInt8 kFirstOneBitFill = 0x10;
constexpr UInt8 kRunByte = 0x80;
constexpr int kLongestRun = 127;
constexpr int kFarthestCopy = 15;

struct Geometry {
  long rows = 0;
  long width = 0;
  long rowbytes = 0;
  bool usable = false;
};

Geometry geometry(const Rect& rect, const Depth& depth) {
  Geometry g;
  g.rows = long(rect.bottom) - rect.top;
  g.width = long(rect.right) - rect.left;
  if (g.rows < 0 || g.width < 0) return g;
  g.rowbytes = depth.color ? colorrowbytes(g.width) : imagerowbytes(g.width);
  g.usable = g.rows * g.rowbytes <= kMaxImageBytes;
  return g;
}

bool allbytesequal(const UInt8* row, long n) {
  return std::all_of(row, row + n, [&](UInt8 b) { return b == row[0]; });
}

bool allwordsequal(const UInt8* row, long n) {
  for (long i = 2; i + 1 < n; i += 2)
    if (row[i] != row[0] || row[i + 1] != row[1]) return false;
  return true;
}

// Scores of the 16-bit words of a row: 2 for every match that continues a match.
int streakscore(long first, long m, auto&& matches) {
  int score = 0;
  bool previous = false;
  for (long i = first; i < m; ++i) {
    const bool match = matches(i);
    if (match && previous) score += 2;
    previous = match;
  }
  return score;
}

bool wordequal(const UInt8* a, const UInt8* b) { return a[0] == b[0] && a[1] == b[1]; }

long coderow(const Depth& depth, std::span<UInt8> work, int previous, long row, const UInt8* image,
             std::vector<UInt8>& out, long rowbytes) {
  const size_t start = out.size();
  const UInt8* bytes = image + row * rowbytes;
  if (allbytesequal(bytes, rowbytes)) {
    const auto* fill = std::find(kOneBitFills.begin(), kOneBitFills.end(), bytes[0]);
    if (!depth.color && fill != kOneBitFills.end()) {
      out.push_back(UInt8(kFirstOneBitFill + (fill - kOneBitFills.begin())));
    } else {
      out.push_back(depth.fillbyte);
      out.push_back(bytes[0]);
    }
  } else if (rowbytes == 2 || allwordsequal(bytes, rowbytes)) {
    out.insert(out.end(), {depth.fillword, bytes[0], bytes[1]});
  } else if (const int k = bestprevx(image, row, rowbytes); k != 0) {
    out.push_back(UInt8(k));
  } else {
    int best = corrhorx(bytes, rowbytes);
    UInt8 mode = depth.horizontal;
    if (row >= 1) {
      const int v1 = corrverx(bytes, bytes - rowbytes, rowbytes);
      if (v1 > best || (v1 == best && previous == depth.above)) {
        best = v1;
        mode = depth.above;
      }
    }
    if (row >= 2) {
      const int v2 = corrverx(bytes, bytes - 2 * rowbytes, rowbytes);
      if (v2 > best || (v2 == best && previous == depth.twoabove)) {
        best = v2;
        mode = depth.twoabove;
      }
    }
    if (best < depth.rawbelow) {
      out.push_back(0x00);
      out.insert(out.end(), bytes, bytes + rowbytes);
    } else {
      out.push_back(mode);
      std::copy(bytes, bytes + rowbytes, work.begin());
      if (mode == depth.horizontal) {
        subcolx(work.data(), rowbytes);
      } else {
        const UInt8* reference = bytes - (mode == depth.above ? 1 : 2) * rowbytes;
        if (depth.color)
          subrowx(reference, work.data(), rowbytes);
        else
          doeorx(reference, work.data(), rowbytes);
      }
      codelinex(work.first(size_t(rowbytes)), out);
    }
  }
  return long(out.size() - start);
}

Handle packwith(const Depth& depth, const Rect& rect, Handle bits) {
  const Geometry g = geometry(rect, depth);
  if (!g.usable || bits == nullptr || GetHandleSize(bits) < g.rows * g.rowbytes) return nullptr;
  auto* image = reinterpret_cast<UInt8*>(*bits);
  (depth.color ? clearquick : clearimage)(image, g.rowbytes, g.width, g.rows);

  std::vector<UInt8> out;
  if (g.rowbytes > 0) {
    out.reserve(size_t(g.rows * (g.rowbytes + 1)));
    std::vector<UInt8> work(size_t(g.rowbytes));
    int previous = kNoCode;
    int run = 0;
    size_t runbyte = 0;
    for (long row = 0; row < g.rows; ++row) {
      const size_t start = out.size();
      coderow(depth, work, previous, row, image, out, g.rowbytes);
      const int code = out[start];
      if (code != previous) {
        previous = code;
        run = 0;
      } else if (++run == 1) {
        out[start] = kRunByte + 1;
        runbyte = start;
      } else if (run <= kLongestRun) {
        out[runbyte] = UInt8(kRunByte + run);
        out.erase(out.begin() + long(start));
      } else {
        run = 0;  // this row keeps its own code; the next equal row opens a new run
      }
    }
  }
  Handle packed = nullptr;
  if (PtrToHand(out.data(), &packed, Size(out.size())) != noErr) return nullptr;
  return packed;
}

constexpr unsigned char kUnknownOpcode[] = "\x24Unknown opcode in color paint object";
static_assert(sizeof(kUnknownOpcode) == 0x24 + 2);

void reportdamage(const Depth& depth) {
  if (depth.color) KVDebugMsg(kUnknownOpcode);
}

// Reads the stream from `at`; a byte past its end reads as 0 and marks the stream exhausted.
struct Stream {
  std::span<const UInt8> bytes;
  size_t at = 0;
  bool exhausted = false;
  UInt8 next() {
    if (at >= bytes.size()) {
      exhausted = true;
      return 0;
    }
    return bytes[at++];
  }
};

// Decodes one row by its code into row `position`; false for a code outside the table.
bool decoderow(const Depth& depth, int code, Stream& in, UInt8* image, long position, long rowbytes) {
  UInt8* row = image + position * rowbytes;
  const UInt8* above = position >= 1 ? row - rowbytes : nullptr;
  const UInt8* twoabove = position >= 2 ? row - 2 * rowbytes : nullptr;
  if (code == 0x00) {
    const size_t n = std::min(size_t(rowbytes), in.bytes.size() - in.at);
    std::memcpy(row, in.bytes.data() + in.at, n);
    in.at += n;
    in.exhausted = n < size_t(rowbytes);
  } else if (code >= 1 && code <= kFarthestCopy) {
    if (position >= code) std::memcpy(row, row - code * rowbytes, size_t(rowbytes));
  } else if (!depth.color && code >= kFirstOneBitFill && code < kFirstOneBitFill + int(kOneBitFills.size())) {
    std::memset(row, kOneBitFills[size_t(code - kFirstOneBitFill)], size_t(rowbytes));
  } else if (code == depth.fillbyte) {
    std::memset(row, in.next(), size_t(rowbytes));
  } else if (code == depth.fillword) {
    const UInt8 high = in.next();
    const UInt8 low = in.next();
    for (long i = 0; i + 1 < rowbytes; i += 2) {
      row[i] = high;
      row[i + 1] = low;
    }
  } else if (code == depth.horizontal || code == depth.above || code == depth.twoabove) {
    in.at += size_t(uncodelinex(in.bytes.subspan(in.at), std::span<UInt8>(row, size_t(rowbytes))));
    if (code == depth.horizontal) {
      addcolx(row, rowbytes);
    } else if (const UInt8* reference = code == depth.above ? above : twoabove; reference != nullptr) {
      (depth.color ? addrowx : doeorx)(reference, row, rowbytes);
    }
  } else {
    return false;
  }
  return true;
}

Handle unpackwith(const Depth& depth, const Rect& rect, Handle packed) {
  const Geometry g = geometry(rect, depth);
  if (!g.usable) return nullptr;
  Handle bits = NewHandleClear(g.rows * g.rowbytes);
  if (bits == nullptr || g.rowbytes == 0) return bits;
  Stream in;
  if (packed != nullptr) in.bytes = {reinterpret_cast<const UInt8*>(*packed), size_t(GetHandleSize(packed))};
  auto* image = reinterpret_cast<UInt8*>(*bits);
  int previous = kNoCode;
  int run = 0;
  long position = 0;
  for (long row = 0; row < g.rows && !in.exhausted; ++row) {
    int code = previous;
    if (run > 0) {
      --run;
    } else {
      if (in.at >= in.bytes.size()) break;
      const UInt8 c = in.next();
      if (c >= kRunByte)
        run = std::max(0, c - kRunByte - 1);
      else
        code = previous = c;
    }
    if (decoderow(depth, code, in, image, position, g.rowbytes))
      ++position;
    else
      reportdamage(depth);
  }
  return bits;
}

}  // namespace

long imagerowbytes(long width) { return ((width + 15) / 16) * 2; }
long colorrowbytes(long width) { return (width + 3) & ~3L; }

Handle packimage(const Rect& rect, Handle bits) { return packwith(kOneBit, rect, bits); }
Handle packcolor(const Rect& rect, Handle bits) { return packwith(kEightBit, rect, bits); }
Handle unpackimage(const Rect& rect, Handle packed) { return unpackwith(kOneBit, rect, packed); }
Handle unpackcolor(const Rect& rect, Handle packed) { return unpackwith(kEightBit, rect, packed); }

OSErr packbits(Handle bits, const Rect& rect, SInt16 colorflag, Handle* out) {
  *out = colorflag == 0 ? packimage(rect, bits) : packcolor(rect, bits);
  return *out != nullptr ? noErr : memFullErr;
}

OSErr unpackbits(Handle packed, const Rect& rect, SInt16 colorflag, Handle* out) {
  *out = colorflag == 0 ? unpackimage(rect, packed) : unpackcolor(rect, packed);
  return *out != nullptr ? noErr : memFullErr;
}

long nextimage(std::span<UInt8> work, int previous, long row, const UInt8* image, std::vector<UInt8>& out,
               long rowbytes) {
  return coderow(kOneBit, work, previous, row, image, out, rowbytes);
}

long nextquick(std::span<UInt8> work, int previous, long row, const UInt8* image, std::vector<UInt8>& out,
               long rowbytes) {
  return coderow(kEightBit, work, previous, row, image, out, rowbytes);
}

long codelinex(std::span<const UInt8> row, std::vector<UInt8>& out) {
  const size_t start = out.size();
  const size_t n = row.size();
  size_t at = 0;
  while (at < n) {
    size_t z = 0;
    while (at + z < n && row[at + z] == 0) ++z;
    if (at + z == n) {
      out.push_back(0x00);
      break;
    }
    at += z;
    size_t d = 0;
    while (at + d < n && row[at + d] != 0) ++d;
    if (d <= 7 && z <= 15) {
      out.push_back(UInt8(d * 16 + z));
    } else {
      for (; z >= 64; z -= 63) out.push_back(0xC0 + 63);
      if (z != 0) out.push_back(UInt8(0xC0 + z));
      for (; d >= 64; d -= 63, at += 63) {
        out.push_back(0x80 + 63);
        out.insert(out.end(), row.begin() + long(at), row.begin() + long(at + 63));
      }
      out.push_back(UInt8(0x80 + d));
    }
    out.insert(out.end(), row.begin() + long(at), row.begin() + long(at + d));
    at += d;
  }
  return long(out.size() - start);
}

long uncodelinex(std::span<const UInt8> in, std::span<UInt8> row) {
  size_t read = 0;
  size_t produced = 0;
  const size_t n = row.size();
  auto zeros = [&](size_t z) {
    z = std::min(z, n - produced);
    std::fill_n(row.begin() + long(produced), z, 0);
    produced += z;
  };
  auto literals = [&](size_t d) {
    const size_t available = std::min(d, in.size() - read);
    const size_t kept = std::min(available, n - produced);
    std::copy_n(in.begin() + long(read), kept, row.begin() + long(produced));
    produced += kept;
    read += available;
  };
  while (produced < n && read < in.size()) {
    const UInt8 b = in[read++];
    if (b == 0x00) {
      zeros(n - produced);
      break;
    }
    if (b < 0x10) {
      zeros(b);
    } else if (b < 0x80) {
      zeros(b & 0x0F);
      literals(b >> 4);
    } else if (b < 0xC0) {
      literals(b & 0x3F);
    } else {
      zeros(b & 0x3F);
    }
  }
  return long(read);
}

int bestprevx(const UInt8* image, long row, long rowbytes) {
  const UInt8* bytes = image + row * rowbytes;
  for (int k = 1; k <= kFarthestCopy && k <= row; ++k)
    if (std::memcmp(bytes, bytes - k * rowbytes, size_t(rowbytes)) == 0) return k;
  return 0;
}

int corrhorx(const UInt8* row, long rowbytes) {
  const long m = rowbytes / 2;
  if (m < 2) return 0;
  return streakscore(1, m, [&](long i) { return wordequal(row + 2 * i, row + 2 * (i - 1)); });
}

int corrverx(const UInt8* row, const UInt8* other, long rowbytes) {
  const long m = rowbytes / 2;
  if (m < 1) return 0;
  return streakscore(0, m, [&](long i) { return wordequal(row + 2 * i, other + 2 * i); });
}

void subcolx(UInt8* row, long n) {
  for (long i = n - 1; i >= 1; --i) row[i] = UInt8(row[i] - row[i - 1]);
}

void addcolx(UInt8* row, long n) {
  for (long i = 1; i < n; ++i) row[i] = UInt8(row[i] + row[i - 1]);
}

void doeorx(const UInt8* source, UInt8* destination, long n) {
  for (long i = 0; i < n; ++i) destination[i] ^= source[i];
}

void addrowx(const UInt8* source, UInt8* destination, long n) {
  for (long i = 0; i < n; ++i) destination[i] = UInt8(destination[i] + source[i]);
}

void subrowx(const UInt8* source, UInt8* destination, long n) {
  for (long i = 0; i < n; ++i) destination[i] = UInt8(destination[i] - source[i]);
}

void clearimage(UInt8* bits, long rowbytes, long width, long rows) {
  const long used = width % 16;
  if (used == 0 || rowbytes < 2) return;
  const UInt16 keep = UInt16(0xFFFF << (16 - used));
  for (long row = 0; row < rows; ++row) {
    UInt8* last = bits + row * rowbytes + rowbytes - 2;
    last[0] &= UInt8(keep >> 8);
    last[1] &= UInt8(keep);
  }
}

void clearquick(UInt8* bits, long rowbytes, long width, long rows) {
  if (width >= rowbytes) return;
  for (long row = 0; row < rows; ++row) std::memset(bits + row * rowbytes + width, 0, size_t(rowbytes - width));
}
