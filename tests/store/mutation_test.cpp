// Seeded random mutations of packed images, packed objects and store files: nothing may crash or leak.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <random>

#include "objectbuilders.h"
#include "platform/core/files/catalog.h"
#include "platform/core/pstring.h"
#include "store/bitmapcodec.h"
#include "store/packedlists.h"
#include "store/packedobjects.h"
#include "store/storefile.h"
#include "tests/support/tempdir.h"

namespace {

using Bytes = std::vector<UInt8>;

// Fixed seeds by default; --gtest_random_seed (or --gtest_shuffle with --gtest_repeat) runs others.
unsigned seed(unsigned base) { return base + unsigned(testing::UnitTest::GetInstance()->random_seed()); }

// A few random byte changes, a cut or a grown tail.
Bytes mutate(Bytes bytes, std::mt19937& random) {
  const int changes = 1 + int(random() % 4);
  for (int i = 0; i < changes && !bytes.empty(); ++i) {
    const size_t at = random() % bytes.size();
    switch (random() % 6) {
      case 0: bytes.resize(at); break;
      case 1: bytes.insert(bytes.begin() + long(at), UInt8(random())); break;
      case 2: bytes[at] = 0xFF; break;
      case 3: bytes[at] = 0x00; break;
      default: bytes[at] ^= UInt8(1u << (random() % 8)); break;
    }
  }
  return bytes;
}

Bytes packedform(Handle object) {
  Handle out = NewHandle(0);
  EXPECT_EQ(fast(object, out), noErr);
  Bytes bytes = bytesof(out);
  DisposeHandle(out);
  return bytes;
}

TEST(Mutations, BitmapDecoderStaysInItsBuffer) {
  std::mt19937 random(seed(20261216));
  testing::internal::CaptureStderr();
  for (int round = 0; round < 4000; ++round) {
    const Rect rect{0, 0, SInt16(random() % 40), SInt16(random() % 70)};
    const SInt16 colour = SInt16(random() % 2);
    Bytes stream(random() % 120);
    for (UInt8& b : stream) b = UInt8(random() % 4 == 0 ? random() % 0x20 : random());
    Handle packed = byteshandle(stream);
    Handle bits = nullptr;
    ASSERT_EQ(unpackbits(packed, rect, colour, &bits), noErr);
    const long rows = rect.bottom, width = rect.right;
    ASSERT_EQ(GetHandleSize(bits), rows * (colour ? colorrowbytes(width) : imagerowbytes(width)));
    // What decodes must encode and decode back to itself.
    Handle again = nullptr;
    ASSERT_EQ(packbits(bits, rect, colour, &again), noErr);
    Handle back = nullptr;
    ASSERT_EQ(unpackbits(again, rect, colour, &back), noErr);
    ASSERT_EQ(bytesof(back), bytesof(bits));
    for (Handle h : {packed, bits, again, back}) DisposeHandle(h);
  }
  testing::internal::GetCapturedStderr();
}

TEST(Mutations, UnpackingDamagedObjectsNeverCrashesNorLeaks) {
  std::mt19937 random(seed(7));
  const long live = LiveHandleCount();
  testing::internal::CaptureStderr();  // damaged colour images are reported there
  for (SInt16 kind : {kindproject, kindbook, kindwindow, kindmenu, kindresource, kindcard, kindbackground}) {
    Handle sample = sampleobject(kind);
    const Bytes good = packedform(sample);
    dump(sample);
    for (int round = 0; round < 1500; ++round) {
      Handle object = byteshandle(mutate(good, random));
      if (unpack(object) == noErr) {
        getsize(object);
        packedform(object);
        EXPECT_EQ(dump(object), noErr);
      } else {
        DisposeHandle(object);
      }
    }
  }
  // Lists and embedded objects on their own.
  Handle spots = samplespots();
  Handle out = NewHandle(0);
  Size used = 0, capacity = 0;
  ASSERT_EQ(fastspot(out, &used, &capacity, spots), noErr);
  const Bytes list(*out + 4, *out + used);
  dumpspot(spots);
  DisposeHandle(out);
  for (int round = 0; round < 1500; ++round) {
    Handle h = byteshandle(mutate(list, random));
    if (unpackspot(h) == noErr)
      dumpspot(h);
    else
      DisposeHandle(h);
    Handle a = byteshandle(mutate(list, random));
    if (unpackalt(a) == noErr)
      dumpalt(a);
    else
      DisposeHandle(a);
    Handle p = byteshandle(mutate(list, random));
    if (unpackprop(p) == noErr)
      dumprop(p);
    else
      DisposeHandle(p);
  }
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(LiveHandleCount(), live);
}

TEST(Mutations, DamagedStoresAreRefusedOrWorkedSafely) {
  TempDir dir;
  FSRef folder{};
  Boolean isFolder = false;
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(dir.path().c_str()), &folder, &isFolder), noErr);
  Str255 name;
  SetPascal(name, "Fuzzed");
  ASSERT_EQ(createstar(folder.volume, SInt32(folder.node), name), noErr);
  auto record = std::make_unique<file>();
  ASSERT_EQ(openstar(folder.volume, SInt32(folder.node), name, record.get()), noErr);
  for (int i = 0; i < 40; ++i) {
    Handle h = texthandle(std::string(size_t(i * 7), char('a' + i % 26)));
    SInt32 id = 0;
    ASSERT_EQ(addstar(record.get(), &id, h), noErr);
    DisposeHandle(h);
  }
  for (int i = 3; i < 40; i += 5) ASSERT_EQ(delstar(record.get(), i), noErr);
  record->dirty = 1;
  ASSERT_EQ(flushstar(record.get()), noErr);
  ASSERT_EQ(closestar(record.get()), noErr);
  const std::string path = dir.file("Fuzzed");
  std::ifstream in(path, std::ios::binary);
  const Bytes good((std::istreambuf_iterator<char>(in)), {});

  std::mt19937 random(seed(99));
  const long live = LiveHandleCount();
  int opened = 0;
  for (int round = 0; round < 600; ++round) {
    Bytes bad = good;
    // Keep the length most of the time, so the damage reaches past the length check.
    for (int i = 0, n = 1 + int(random() % 3); i < n; ++i) bad[random() % bad.size()] ^= UInt8(1 + random() % 255);
    if (random() % 8 == 0) bad = mutate(bad, random);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(bad.data()),
                                                                 long(bad.size()));
    record = std::make_unique<file>();
    if (openstar(folder.volume, SInt32(folder.node), name, record.get()) != noErr) continue;
    ++opened;
    file* f = record.get();
    Handle data = NewHandle(0);
    std::array<UInt8, 260> tail{};
    SInt32 size = 0;
    for (SInt32 id = -1; id <= f->header.nextid; ++id) {
      getstar(f, id, data);
      namestar(f, id, tail.data());
      sizestar(f, id, &size);
    }
    SInt32 id = 0;
    addstar(f, &id, data);
    savestar(f, SInt32(random() % 40), data);
    delstar(f, SInt32(random() % 40));
    totalstar(f, 200, &size);
    compactstar(f);
    DisposeHandle(data);
    ASSERT_EQ(closestar(f), noErr);
  }
  EXPECT_GT(opened, 100);
  EXPECT_EQ(LiveHandleCount(), live);
}

}  // namespace
