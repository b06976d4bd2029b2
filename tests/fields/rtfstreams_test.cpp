// RTF byte streams, the language table, font families and text escapes.
#include "fields/rtf/rtfexception.h"
#include "fields/rtf/rtfinputstream.h"
#include "fields/rtf/rtflanguages.h"
#include "fields/rtf/rtfoutputstream.h"
#include "fields/rtf/rtfwriter.h"
#include "platform/core/files/catalog.h"
#include "platform/core/files/forks.h"
#include "platform/core/memory.h"
#include "rtfsupport.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

// Collects what is put, for checking the output of one operation.
class StringStream : public RTFOutputStream {
 public:
  // Appends by count, so zero bytes in the output are kept.
  void Put(const void* bytes, unsigned long count) override { text.append(static_cast<const char*>(bytes), count); }
  std::string text;
};

// The caller owns the handle and must dispose of it.
Handle BytesHandle(std::string_view bytes) {
  Handle h = nullptr;
  EXPECT_EQ(PtrToHand(bytes.data(), &h, Size(bytes.size())), noErr);
  return h;
}

// Returns 0 when the body throws nothing. An exception of another type is not caught here and
// fails the test.
SInt32 ThrownCode(auto&& body) {
  try {
    body();
  } catch (const RTFException& e) {
    return e.code();
  }
  return 0;
}

TEST(RTFStreams, NumbersAndHexDigits) {
  StringStream out;
  out.PutInt(-42);
  out.PutChar(' ');
  out.PutInt(0);
  out.PutChar(' ');
  out.PutHexChar(0xAB);
  out.PutHexChar(0x105);  // the low byte only
  Handle bytes = BytesHandle(std::string("\x00\xAB", 2));
  out.PutHandleAsHex(bytes);
  Handle empty = NewHandle(0);
  out.PutHandleAsHex(empty);
  out.PutKeyword("par");
  // PutHexChar writes lowercase and PutHandleAsHex uppercase: 0xAB gives ab, 0x105 gives 05, the
  // two-byte handle gives 00AB and the empty one nothing.
  EXPECT_EQ(out.text, "-42 0 ab0500AB\\par");
  DisposeHandle(bytes);
  DisposeHandle(empty);
}

TEST(RTFStreams, HandleStreamKeepsOnlyTheNewBytes) {
  Handle target = BytesHandle("old contents");
  {
    // The inner block ends the stream before the handle is read. Its size must then be 3, not the
    // 12 bytes it held before.
    RTFHandleOutputStream out(target);
    out.PutCString("new");
  }
  EXPECT_EQ(std::string(*target, std::size_t(GetHandleSize(target))), "new");
  DisposeHandle(target);
}

TEST(RTFStreams, HandleInputComesInChunksAndStepsBackOnlyInsideOne) {
  std::string source;
  // The letters repeat every 26 bytes, which does not divide 1024, so a byte taken from the wrong
  // chunk would differ.
  for (int i = 0; i < 2500; ++i) source.push_back(char('a' + i % 26));
  Handle h = BytesHandle(source);
  MyHandleStream in(h);
  std::string read;
  // Chunks are 1024 bytes long, so the last of these 1025 reads is the first byte of the second
  // chunk and one step back stays inside the buffer.
  for (int i = 0; i < 1025; ++i) read.push_back(char(in.GetChar()));  // into the second chunk
  in.UnGetChar();
  read.pop_back();
  for (int i = 1024; i < 2048; ++i) read.push_back(char(in.GetChar()));
  EXPECT_EQ(read, source.substr(0, 2048)) << "a step back inside the buffer rereads the byte";
  in.GetChar();  // refills: the read position is at the buffer's start again
  in.UnGetChar();
  // One step back undid the only read since the refill; a second would need the chunk before it,
  // which is gone, so it throws.
  EXPECT_EQ(ThrownCode([&] { in.UnGetChar(); }), kRTFErrCannotUnget);
  while (!in.AtEOF()) in.GetChar();
  EXPECT_EQ(in.GetChar(), 0) << "nothing left";
  DisposeHandle(h);
}

TEST(RTFStreams, ForksOf2GiBAreRefusedBeforeReading) {
  TempDir dir;
  const std::string path = dir.file("huge.rtf");
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // 2^31 bytes is one more than a signed 32-bit length can hold.
  ASSERT_EQ(::ftruncate(fd, off_t(1) << 31), 0);  // sparse: no disk space used
  ::close(fd);
  FSRef ref{};
  ASSERT_EQ(FSPathMakeRef(reinterpret_cast<const UInt8*>(path.c_str()), &ref, nullptr), noErr);
  SInt16 fork = 0;
  ASSERT_EQ(FSOpenFork(&ref, 0, nullptr, fsRdPermission, &fork), noErr);
  // The stream's constructor throws, so the lambda needs no read at all.
  EXPECT_EQ(ThrownCode([&] { RTFFileInputStream in(fork, 65536); }), kRTFErrForkTooLong);
  FSCloseFork(fork);
}

TEST(RTFText, EscapesBracesBackslashesControlsAndHighBytes) {
  struct Case {
    std::string bytes, rtf;
  };
  // The tab word ends in a space so that following text can't run into it, and a return is written
  // with a line feed after it. Other control bytes and bytes from 0x80 up become lowercase hex
  // escapes, while the tilde stays as it is.
  for (const Case& c : {Case{"a{b}\\c", "a\\{b\\}\\\\c"}, Case{"\t", "\\tab "}, Case{"\r", "\\par\n"},
                        Case{"\xA5", "\\'a5"}, Case{"\x80\xFF", "\\'80\\'ff"}, Case{"\x01\n~", "\\'01\\'0a~"}}) {
    StringStream out;
    RTFWriter::WriteText(out, c.bytes.data(), SInt32(c.bytes.size()));
    EXPECT_EQ(out.text, c.rtf) << c.bytes;
  }
}

TEST(RTFLanguages, LocalesMapToWindowsIdentifiers) {
  static_assert(kLanguageTableSize == 121);
  struct Case {
    const char* locale;
    SInt32 id;
  };
  // An identifier is the language plus 1024 times the variant: en is 9, en_US is 1024 + 9 = 1033,
  // de_AT is 3 * 1024 + 7 = 3079. An unknown region such as en_XX still gets 1033, while an
  // unknown language, wrong case or missing language gives 0.
  for (const Case& c : {Case{"en_US", 1033}, Case{"en", 9}, Case{"de_AT", 3079}, Case{"no-nyn_NO", 2068},
                        Case{"fr_CA", 3084}, Case{"en_XX", 1033}, Case{"sv_SE", 1053}, Case{"pap", 121},
                        Case{"xx_XX", 0}, Case{"EN_us", 0}, Case{"_US", 0}, Case{"e", 0}, Case{"", 0}}) {
    EXPECT_EQ(MapMacLocaleStringToWindowsLangID(c.locale), c.id) << c.locale;
  }
}

TEST(RTFFonts, NamesGiveFamilies) {
  struct Case {
    const char* name;
    SInt32 family;
  };
  // Matching is case-sensitive, and 0 stands for a name that is not known.
  for (const Case& c : {Case{"Helvetica", 2}, Case{"Monaco", 3}, Case{"Times", 1}, Case{"Zapf Chancery", 4},
                        Case{"Symbol", 6}, Case{"helvetica", 0}, Case{"Nonesuch", 0}}) {
    EXPECT_EQ(ClassifyFont(c.name), c.family) << c.name;
  }
}

}  // namespace
