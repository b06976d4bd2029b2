// Base64 and URL encoding.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/values/valuetesting.h"
#include "values/encoding.h"

namespace {

std::string encode(std::string_view bytes) {
  std::string out(size_t(HTUU_encodedroom(long(bytes.size()))), '\x7f');
  const long n = HTUU_encode(reinterpret_cast<const unsigned char*>(bytes.data()), long(bytes.size()), out.data(),
                             long(out.size()));
  EXPECT_EQ(out[size_t(n)], 0);
  return out.substr(0, size_t(n));
}

std::string decode(const char* text, long room) {
  std::string out(size_t(room) + 4, '\x7f');
  const long n = HTUU_decode(text, reinterpret_cast<unsigned char*>(out.data()), room);
  EXPECT_LE(n, room);
  for (size_t i = size_t(room); i < out.size(); ++i) EXPECT_EQ(out[i], '\x7f') << "written past the room";
  return out.substr(0, size_t(n));
}

std::string urlencode(std::string_view text) {
  Handle source = texthandle(text);
  Handle dest = NewHandle(0);
  const long n = URLEncode(source, dest);
  std::string out(*dest, size_t(n));
  DisposeHandle(source);
  DisposeHandle(dest);
  return out;
}

std::string urldecode(std::string text) {
  URLDecode(text.data());
  return std::string(text.c_str());
}

TEST(Base64, EncodesGroupsAndPadding) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"abc", "YWJj"}, {"ab", "YWI="}, {"a", "YQ=="}, {"", ""}, {std::string_view("\xff\xfe\xfd\x00", 4), "//79AA=="}};
  for (const auto& [bytes, text] : cases) EXPECT_EQ(encode(bytes), text) << bytes;
  EXPECT_EQ(encode(std::string(100, 'x')).size(), 136u);  // no line breaks
}

TEST(Base64, EncodingStopsAtTheGivenRoom) {
  char out[6];
  std::memset(out, 0x7f, sizeof out);
  EXPECT_EQ(HTUU_encode(reinterpret_cast<const unsigned char*>("abcdef"), 6, out, 6), 4);
  EXPECT_STREQ(out, "YWJj");
}

TEST(Base64, DecodesRunsOfTheAlphabet) {
  EXPECT_EQ(decode("YWJj", 10), "abc");
  EXPECT_EQ(decode("YWI=", 10), "ab");
  EXPECT_EQ(decode("YQ==", 10), "a");
  EXPECT_EQ(decode(" \t YWJj", 10), "abc");
  EXPECT_EQ(decode("", 10), "");
  const std::string line = encode(std::string(57, 'q'));  // 76 characters
  EXPECT_EQ(decode((line + "\r\n" + line).c_str(), 200), std::string(57, 'q'));
  EXPECT_EQ(decode(encode("\x80\x81\xfe\xff").c_str(), 10), "\x80\x81\xfe\xff");
}

TEST(Base64, DecodingNeverPassesTheRoom) {
  EXPECT_EQ(decode("YWJjZGVm", 4), "abcd");  // five characters decoded
  EXPECT_EQ(decode("YWJjZGVm", 0), "");
  EXPECT_EQ(decode("YQ", 1), "a");
}

TEST(UrlEncoding, EncodesUnsafeBytes) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"a b&c", "a+b%26c"}, {"\xe9", "%E9"}, {"a*b-c.d_e", "a*b-c.d_e"}, {"", ""}, {"+", "%2B"}, {"\x01", "%01"}};
  for (const auto& [text, encoded] : cases) EXPECT_EQ(urlencode(text), encoded) << text;
}

TEST(UrlEncoding, WritesOnlyWithinTheDestination) {
  Handle source = texthandle("&&&&");
  Handle dest = NewHandle(0);
  SimulateMemoryShortage(0);  // the destination cannot grow
  EXPECT_EQ(URLEncode(source, dest), 0);
  SimulateMemoryShortage(-1);
  SetHandleSize(dest, 7);
  SimulateMemoryShortage(0);
  EXPECT_EQ(URLEncode(source, dest), 6);  // two escapes fit, the third would not
  SimulateMemoryShortage(-1);
  EXPECT_EQ(std::string(*dest, 6), "%26%26");
  DisposeHandle(source);
  DisposeHandle(dest);
}

TEST(UrlEncoding, DecodesInPlace) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"a+b%26c", "a b&c"}, {"%e9", "\xe9"}, {"%E9", "\xe9"}, {"100%", "100"}, {"%2B", "+"}, {"%zz1", "zz1"},
      {"%4", "4"}};
  for (const auto& [text, decoded] : cases) EXPECT_EQ(urldecode(std::string(text)), decoded) << text;
}

}  // namespace
