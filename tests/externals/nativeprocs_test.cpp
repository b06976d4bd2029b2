// The XRTNs' callbacks called directly: their windows in the layers, decoding, arguments,
// formatting, globals and the engine's addresses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "externals/globalrequests.h"
#include "externals/nativeprocs.h"
#include "externals/xrtnblock.h"
#include "externals/xrtnevents.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/gui/windoworder.h"
#include "shell/globals.h"
#include "tests/support/guiapplication.h"
#include "values/fred.h"
#include "values/variables.h"

namespace {

// A length-prefixed string of the text.
struct pstr {
  Str255 s{};
  explicit pstr(std::string_view text) { SetPascal(s, text); }
  // The pointer leads into the object itself, so a temporary pstr serves for the length of the
  // call it is passed to; kept any longer, the pointer would dangle.
  operator const unsigned char*() const { return s; }
};

// Windows made through open() are remembered and closed in TearDown, before the event
// registrations are reset. A test that closes such a window itself must also empty the opened
// list, or TearDown would close it a second time.
class NativeWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureGuiApplication();
    initxrtns();
  }
  void TearDown() override {
    for (kvx_window w : opened) PCloseWin(w);
    resetxrtnevents();
  }
  kvx_window open(const char* title, int16_t floating = 0) {
    const kvx_rect bounds{100, 100, 200, 300};
    kvx_window w = PNewWin(&bounds, pstr(title), 1, 0, 1, floating);
    EXPECT_NE(w, nullptr);
    opened.push_back(w);
    return w;
  }
  static int16_t position(kvx_window w) {
    // Starting at -1 keeps a call that wrote nothing from passing for position 0, the front.
    int16_t p = -1, layer = -1;
    PGetWinPosition(w, &p, &layer);
    return p;
  }
  std::vector<kvx_window> opened;
};

TEST_F(NativeWindows, PositionsMoveWithinTheLayer) {
  kvx_window a = open("A");
  open("B");
  open("C");
  EXPECT_EQ(position(a), 2) << "each new window comes in front";
  struct move {
    int32_t places;
    int16_t after;
  };
  // Each move starts where the last one ended. From 2, a move by 0 goes straight to the front
  // rather than staying put; -100 stops at the last place, 2; 1 steps forward to 1; 5 stops at 0;
  // -1 steps back to 1.
  const move moves[] = {{0, 0}, {-100, 2}, {1, 1}, {5, 0}, {-1, 1}};
  for (const move& m : moves) {
    PSetWinPosition(a, m.places);
    EXPECT_EQ(position(a), m.after) << "by " << m.places;
  }
  // Both words start at a value the call should not give, so the layer's 0, that of windows that
  // do not float, must have been written.
  int16_t p = 9, layer = 9;
  PGetWinPosition(a, &p, &layer);
  EXPECT_EQ(layer, 0);
}

// The floating argument decides both the window kind (117 against 116) and the layer (1 against
// 0). Hiding with 2 and showing with 1 reach the palette alone, and the document stays visible
// throughout.
TEST_F(NativeWindows, PalettesFloatAndHideTogether) {
  kvx_window palette = open("Palette", 1);
  kvx_window document = open("Document");
  EXPECT_EQ(GetWindowKind(static_cast<WindowRef>(palette)), 117);
  EXPECT_EQ(GetWindowKind(static_cast<WindowRef>(document)), 116);
  int16_t p = -1, layer = -1;
  PGetWinPosition(palette, &p, &layer);
  EXPECT_EQ(layer, 1);
  // The title was given as "Palette", so the lookup by name disregards case. The card window
  // lookup gets the same name and must still find nothing.
  EXPECT_EQ(PGetWindowPtr(pstr("palette")), palette);
  EXPECT_EQ(PGetKVWindowPtr(pstr("palette")), nullptr) << "no card window";
  PShowHidePalettes(2);
  EXPECT_FALSE(IsWindowVisible(static_cast<WindowRef>(palette)));
  EXPECT_TRUE(IsWindowVisible(static_cast<WindowRef>(document)));
  PShowHidePalettes(1);
  EXPECT_TRUE(IsWindowVisible(static_cast<WindowRef>(palette)));
}

TEST_F(NativeWindows, ClosingTakesOnlyExternalWindowsAndTheirRegistrations) {
  kvx_window w = open("Tool", 1);
  kvx_xrtnblock block{};
  block.kind = 5;
  // The handler returns 1, so that the 0 expected from sendxrtnevent after the close stands apart
  // from an answer of the handler's.
  PRegisterEvent(2013, xrtnword(w), 0, [](uint32_t, uintptr_t, uintptr_t, uintptr_t, kvx_xrtnblock*) -> int16_t { return 1; },
                 &block);
  EXPECT_EQ(PGetKVWindowID(w, nullptr), -9996);
  PCloseWin(w);
  // The window is gone already, and TearDown must not close it again.
  opened.clear();
  EXPECT_FALSE(IsValidWindowPtr(static_cast<WindowRef>(w)));
  EXPECT_EQ(sendxrtnevent(nullptr, 2013, nullptr), 0);

  // This window comes from the toolbox directly, not from PNewWin. PCloseWin has to leave it open,
  // and since it is not in the opened list the test disposes of it itself.
  WindowDefSpec def{};
  def.defType = kWindowDefProcID;
  Rect r{10, 10, 50, 50};
  WindowRef plain = nullptr;
  ASSERT_EQ(CreateCustomWindow(&def, kDocumentWindowClass, 0, &r, &plain), noErr);
  PCloseWin(plain);
  EXPECT_TRUE(IsValidWindowPtr(plain)) << "not a window of an external";
  DisposeWindow(plain);

  kvx_frontwindow info{};
  // A preset other than 0 shows that the call clears the field when it finds no window.
  info.found = 7;
  PGetFrontMostWindInfo(&info, 1);
  EXPECT_EQ(info.found, 0) << "no card window is open";
}

TEST(NativeTexts, DecodingFindsWholeLinesApartFromCase) {
  struct decodecase {
    const char* key;
    const char* list;
    int16_t line;
  };
  const decodecase cases[] = {{"b", "a\rB\rc", 1},  {"c", "a\rb\rc", 2}, {"a", "ab\rc", -1},
                              {"long key", "a\rb", -1}, {"", "a", -1},     {"A", "a", 0}};
  for (const decodecase& c : cases)
    EXPECT_EQ(PDecodeString(pstr(c.key), pstr(c.list)), c.line) << c.key << " in " << c.list;
}

TEST(NativeTexts, FormattingKeepsAtMost255Bytes) {
  // A full string takes 256 bytes, the length byte and 255 of text. The buffer is larger, so that
  // an overrun would land on the 0xAB fill at byte 256 instead of outside the array.
  unsigned char destination[300];
  std::memset(destination, 0xAB, sizeof destination);
  const std::string wide(400, 'x');
  PFormatString(destination, "%s", wide.c_str());
  EXPECT_EQ(destination[0], 255);
  EXPECT_EQ(destination[256], 0xAB) << "nothing written past the string";
  PFormatString(destination, "%d-%s", 42, "ok");
  // The length byte, here 5, ends the text; no zero is relied on.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(destination + 1), destination[0]), "42-ok");
}

TEST(NativeValues, ArgumentsOutOfRangeGiveTheDefaults) {
  Handle values = NewHandle(sizeof(fred));
  // This points into the handle's block, so the block must not be resized or disposed of while the
  // pointer is in use.
  fred* one = reinterpret_cast<fred*>(*values);
  *one = fred{};
  newfred(one, kFredTemp, kFredInline, 0);
  longtofred(12, one);
  fred result{};
  // The block has a single argument, at index 0. Indexes 1 and -1 therefore fall outside on either
  // side and must give defaults, not errors.
  kvx_xrtnblock block = xrtnblock(5, 1, values, nullptr, &result, nullptr, nullptr, nullptr);
  EXPECT_EQ(PGetParamLong(0, &block), 12);
  EXPECT_EQ(PGetParamLength(0, &block), 2);
  EXPECT_EQ(PGetParamLong(1, &block), 0);
  EXPECT_EQ(PGetParamDouble(-1, &block), 0.0);
  // For a missing argument the handle is empty rather than null, and the caller still owns it and
  // disposes of it.
  Handle none = PGetParamHandle(1, &block);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(GetHandleSize(none), 0);
  DisposeHandle(none);
  Str255 text{};
  PGetParamString(0, text, &block);
  EXPECT_EQ(PascalView(text), "12");
  // The value is released while the handle that holds it still exists; the other way round, the
  // pointer would lead into freed memory.
  disposfred(one);
  DisposeHandle(values);
}

TEST(NativeValues, GlobalsAreMadeSharedAndReadBackByKind) {
  EXPECT_EQ(PSetGlobalString(pstr("nativeFresh"), pstr("3.5")), 0);
  // Found under another case than it was made with, so names of globals compare apart from case.
  varentry* made = findglobal(pstr("nativefresh"));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->state, kVarShared);
  double d = 0;
  EXPECT_EQ(PGetGlobalDouble(pstr("nativeFresh"), &d), 0);
  EXPECT_EQ(d, 3.5);
  int32_t n = 0;
  EXPECT_EQ(PSetGlobalString(pstr("nativeWord"), pstr("abc")), 0);
  // "abc" is no number, and the two readers report that with different codes: 13 for a long, 12
  // for a double. A global that does not exist gives 1, and a name that starts with a digit is
  // refused with 18.
  EXPECT_EQ(PGetGlobalLong(pstr("nativeWord"), &n), 13);
  EXPECT_EQ(PGetGlobalDouble(pstr("nativeWord"), &d), 12);
  EXPECT_EQ(PSetGlobalLong(pstr("nativeFresh"), -4), 0);
  EXPECT_EQ(PGetGlobalLong(pstr("nativeFresh"), &n), 0);
  EXPECT_EQ(n, -4);
  EXPECT_EQ(PGetGlobalLong(pstr("nativeAbsent"), &n), 1);
  EXPECT_EQ(PSetGlobalString(pstr("1bad"), pstr("x")), 18);
}

TEST(NativeValues, TheEnginesAddressesByVersion) {
  // The 9s mark words the call left alone. Version -1 answers 2 in the first word and does not
  // touch the toolbox word; version 2 gives the address of mainglobals, a zero in the third word,
  // and accepts a null pointer for the toolbox; version 3 only writes a message to stderr.
  uintptr_t globals = 9, toolbox = 9, word = 9;
  PGetGAddr(-1, &globals, &toolbox, &word, nullptr);
  EXPECT_EQ(globals, 2u);
  EXPECT_EQ(toolbox, 9u);
  PGetGAddr(2, &globals, nullptr, &word, nullptr);
  EXPECT_EQ(globals, reinterpret_cast<uintptr_t>(&mainglobals));
  EXPECT_EQ(word, 0u);
  globals = 9;
  testing::internal::CaptureStderr();
  PGetGAddr(3, &globals, &toolbox, &word, nullptr);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("version 3"), std::string::npos);
  EXPECT_EQ(globals, 9u) << "nothing touched";
  // Any address but null will do here: the call fails with -9987 and must still clear the
  // variable.
  void* record = &globals;
  EXPECT_EQ(PGetCurTEHandle(&record), -9987);
  EXPECT_EQ(record, nullptr);
}

}  // namespace
