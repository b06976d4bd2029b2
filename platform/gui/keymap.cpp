// Keys as the engine sees them: the key code by US keyboard position and the character in the
// keyboard script's encoding.
#include "platform/gui/keymap.h"

#include "platform/core/macroman.h"
#include "platform/core/scriptcharacters.h"

#include <Qt>

#include <array>
#include <utility>
#include <cctype>

namespace {

// Turns a toolkit key into a key code and a one-byte character by searching small constant tables.
// MacKeyFor tries the keys with a fixed character first, then the keypad or main keyboard
// position, and works out the character apart from the code, from the typed text and the keyboard
// script. Modifier keys and raw X11 key codes have lookups of their own, which give a code without
// a character. The tables share this entry type, except the X11 one, which is indexed directly by
// key code. The lookups keep no state between calls.
struct KeyEntry {
  int key;
  UInt8 code;
  UInt8 character;  // the key's own character, or 0 to take the typed text
};

// Editing, arrow and function keys: code and character of their own.
constexpr std::array kSpecialKeys{
    KeyEntry{Qt::Key_Return, 0x24, 0x0D},    KeyEntry{Qt::Key_Enter, 0x4C, 0x03},
    KeyEntry{Qt::Key_Tab, 0x30, 0x09},       KeyEntry{Qt::Key_Backtab, 0x30, 0x09},
    KeyEntry{Qt::Key_Space, 0x31, 0x20},     KeyEntry{Qt::Key_Backspace, 0x33, 0x08},
    KeyEntry{Qt::Key_Escape, 0x35, 0x1B},    KeyEntry{Qt::Key_Clear, 0x47, 0x1B},
    KeyEntry{Qt::Key_Help, 0x72, 0x05},      KeyEntry{Qt::Key_Insert, 0x72, 0x05},
    KeyEntry{Qt::Key_Home, 0x73, 0x01},      KeyEntry{Qt::Key_PageUp, 0x74, 0x0B},
    KeyEntry{Qt::Key_Delete, 0x75, 0x7F},    KeyEntry{Qt::Key_End, 0x77, 0x04},
    KeyEntry{Qt::Key_PageDown, 0x79, 0x0C},  KeyEntry{Qt::Key_Left, 0x7B, 0x1C},
    KeyEntry{Qt::Key_Right, 0x7C, 0x1D},     KeyEntry{Qt::Key_Down, 0x7D, 0x1F},
    KeyEntry{Qt::Key_Up, 0x7E, 0x1E},        KeyEntry{Qt::Key_F1, 0x7A, 0x10},
    KeyEntry{Qt::Key_F2, 0x78, 0x10},        KeyEntry{Qt::Key_F3, 0x63, 0x10},
    KeyEntry{Qt::Key_F4, 0x76, 0x10},        KeyEntry{Qt::Key_F5, 0x60, 0x10},
    KeyEntry{Qt::Key_F6, 0x61, 0x10},        KeyEntry{Qt::Key_F7, 0x62, 0x10},
    KeyEntry{Qt::Key_F8, 0x64, 0x10},        KeyEntry{Qt::Key_F9, 0x65, 0x10},
    KeyEntry{Qt::Key_F10, 0x6D, 0x10},       KeyEntry{Qt::Key_F11, 0x67, 0x10},
    KeyEntry{Qt::Key_F12, 0x6F, 0x10},       KeyEntry{Qt::Key_F13, 0x69, 0x10},
    KeyEntry{Qt::Key_F14, 0x6B, 0x10},       KeyEntry{Qt::Key_F15, 0x71, 0x10},
    KeyEntry{Qt::Key_F16, 0x6A, 0x10},       KeyEntry{Qt::Key_F17, 0x40, 0x10},
    KeyEntry{Qt::Key_F18, 0x4F, 0x10},       KeyEntry{Qt::Key_F19, 0x50, 0x10},
};

// Printable keys by their place on a US keyboard; shifted symbols share their key's code.
constexpr std::array kPositionKeys{
    KeyEntry{'A', 0x00, 0}, KeyEntry{'S', 0x01, 0}, KeyEntry{'D', 0x02, 0}, KeyEntry{'F', 0x03, 0},
    KeyEntry{'H', 0x04, 0}, KeyEntry{'G', 0x05, 0}, KeyEntry{'Z', 0x06, 0}, KeyEntry{'X', 0x07, 0},
    KeyEntry{'C', 0x08, 0}, KeyEntry{'V', 0x09, 0}, KeyEntry{'B', 0x0B, 0}, KeyEntry{'Q', 0x0C, 0},
    KeyEntry{'W', 0x0D, 0}, KeyEntry{'E', 0x0E, 0}, KeyEntry{'R', 0x0F, 0}, KeyEntry{'Y', 0x10, 0},
    KeyEntry{'T', 0x11, 0}, KeyEntry{'1', 0x12, 0}, KeyEntry{'!', 0x12, 0}, KeyEntry{'2', 0x13, 0},
    KeyEntry{'@', 0x13, 0}, KeyEntry{'3', 0x14, 0}, KeyEntry{'#', 0x14, 0}, KeyEntry{'4', 0x15, 0},
    KeyEntry{'$', 0x15, 0}, KeyEntry{'6', 0x16, 0}, KeyEntry{'^', 0x16, 0}, KeyEntry{'5', 0x17, 0},
    KeyEntry{'%', 0x17, 0}, KeyEntry{'=', 0x18, 0}, KeyEntry{'+', 0x18, 0}, KeyEntry{'9', 0x19, 0},
    KeyEntry{'(', 0x19, 0}, KeyEntry{'7', 0x1A, 0}, KeyEntry{'&', 0x1A, 0}, KeyEntry{'-', 0x1B, 0},
    KeyEntry{'_', 0x1B, 0}, KeyEntry{'8', 0x1C, 0}, KeyEntry{'*', 0x1C, 0}, KeyEntry{'0', 0x1D, 0},
    KeyEntry{')', 0x1D, 0}, KeyEntry{']', 0x1E, 0}, KeyEntry{'}', 0x1E, 0}, KeyEntry{'O', 0x1F, 0},
    KeyEntry{'U', 0x20, 0}, KeyEntry{'[', 0x21, 0}, KeyEntry{'{', 0x21, 0}, KeyEntry{'I', 0x22, 0},
    KeyEntry{'P', 0x23, 0}, KeyEntry{'L', 0x25, 0}, KeyEntry{'J', 0x26, 0}, KeyEntry{'\'', 0x27, 0},
    KeyEntry{'"', 0x27, 0}, KeyEntry{'K', 0x28, 0}, KeyEntry{';', 0x29, 0}, KeyEntry{':', 0x29, 0},
    KeyEntry{'\\', 0x2A, 0}, KeyEntry{'|', 0x2A, 0}, KeyEntry{',', 0x2B, 0}, KeyEntry{'<', 0x2B, 0},
    KeyEntry{'/', 0x2C, 0}, KeyEntry{'?', 0x2C, 0}, KeyEntry{'N', 0x2D, 0}, KeyEntry{'M', 0x2E, 0},
    KeyEntry{'.', 0x2F, 0}, KeyEntry{'>', 0x2F, 0}, KeyEntry{'`', 0x32, 0}, KeyEntry{'~', 0x32, 0},
};

// The keypad's own codes for its digits and operators.
constexpr std::array kKeypadKeys{
    KeyEntry{'.', 0x41, 0}, KeyEntry{'*', 0x43, 0}, KeyEntry{'+', 0x45, 0}, KeyEntry{'/', 0x4B, 0},
    KeyEntry{'-', 0x4E, 0}, KeyEntry{'=', 0x51, 0}, KeyEntry{'0', 0x52, 0}, KeyEntry{'1', 0x53, 0},
    KeyEntry{'2', 0x54, 0}, KeyEntry{'3', 0x55, 0}, KeyEntry{'4', 0x56, 0}, KeyEntry{'5', 0x57, 0},
    KeyEntry{'6', 0x58, 0}, KeyEntry{'7', 0x59, 0}, KeyEntry{'8', 0x5B, 0}, KeyEntry{'9', 0x5C, 0},
};

// The modifier keys, which give no character: the toolkit's Control is the command key, its Meta
// (the Super key) the control key.
constexpr std::array kModifierKeys{
    KeyEntry{Qt::Key_Control, 0x37, 0}, KeyEntry{Qt::Key_Shift, 0x38, 0},   KeyEntry{Qt::Key_CapsLock, 0x39, 0},
    KeyEntry{Qt::Key_Alt, 0x3A, 0},     KeyEntry{Qt::Key_AltGr, 0x3A, 0},   KeyEntry{Qt::Key_Meta, 0x3B, 0},
    KeyEntry{Qt::Key_Super_L, 0x3B, 0}, KeyEntry{Qt::Key_Super_R, 0x3E, 0},
};

// X11 key codes (the evdev codes plus 8) of a PC keyboard to the codes of the same keys; 0xFF
// where the keyboard has no such key.
constexpr std::array<UInt8, 136> kX11Codes = [] {
  // The highest X11 code below is 134, so 136 entries suffice; a pair beyond that range needs a
  // larger array, and in this constant initializer an index past the end does not compile.
  std::array<UInt8, 136> t{};
  // 0 cannot mark a missing key because it is the code of the A key, so the slots start at 0xFF
  // before the pairs overwrite theirs.
  t.fill(0xFF);
  // Pairs go by physical place, whatever the layout types: {24, 0x0C} is the key that
  // kPositionKeys lists as Q. Left and right modifiers differ here, as with shift at 50 and 62.
  constexpr std::pair<UInt8, UInt8> pairs[] = {
      {9, 0x35},   {10, 0x12},  {11, 0x13},  {12, 0x14},  {13, 0x15},  {14, 0x17},  {15, 0x16},  {16, 0x1A},
      {17, 0x1C},  {18, 0x19},  {19, 0x1D},  {20, 0x1B},  {21, 0x18},  {22, 0x33},  {23, 0x30},  {24, 0x0C},
      {25, 0x0D},  {26, 0x0E},  {27, 0x0F},  {28, 0x11},  {29, 0x10},  {30, 0x20},  {31, 0x22},  {32, 0x1F},
      {33, 0x23},  {34, 0x21},  {35, 0x1E},  {36, 0x24},  {37, 0x37},  {38, 0x00},  {39, 0x01},  {40, 0x02},
      {41, 0x03},  {42, 0x05},  {43, 0x04},  {44, 0x26},  {45, 0x28},  {46, 0x25},  {47, 0x29},  {48, 0x27},
      {49, 0x32},  {50, 0x38},  {51, 0x2A},  {52, 0x06},  {53, 0x07},  {54, 0x08},  {55, 0x09},  {56, 0x0B},
      {57, 0x2D},  {58, 0x2E},  {59, 0x2B},  {60, 0x2F},  {61, 0x2C},  {62, 0x3C},  {63, 0x43},  {64, 0x3A},
      {65, 0x31},  {66, 0x39},  {67, 0x7A},  {68, 0x78},  {69, 0x63},  {70, 0x76},  {71, 0x60},  {72, 0x61},
      {73, 0x62},  {74, 0x64},  {75, 0x65},  {76, 0x6D},  {79, 0x59},  {80, 0x5B},  {81, 0x5C},  {82, 0x4E},
      {83, 0x56},  {84, 0x57},  {85, 0x58},  {86, 0x45},  {87, 0x53},  {88, 0x54},  {89, 0x55},  {90, 0x52},
      {91, 0x41},  {95, 0x67},  {96, 0x6F},  {104, 0x4C}, {105, 0x36}, {106, 0x4B}, {108, 0x3D}, {110, 0x73},
      {111, 0x7E}, {112, 0x74}, {113, 0x7B}, {114, 0x7C}, {115, 0x77}, {116, 0x7D}, {117, 0x79}, {118, 0x72},
      {119, 0x75}, {133, 0x3B}, {134, 0x3E},
  };
  for (const auto& [x11, mac] : pairs) t[x11] = mac;
  return t;
}();

// A template lets tables of different lengths share one search; the pointer returned is into the
// constant table and needs no release.
template <std::size_t N>
const KeyEntry* find(const std::array<KeyEntry, N>& table, int key) {
  for (const KeyEntry& e : table)
    if (e.key == key) return &e;
  return nullptr;
}

}  // namespace

// Finds code and character separately. Command-C arrives as toolkit key 0x43 with text 0x03: the
// position table gives 0x08, the control character is replaced by the lower-case 0x63, and the
// result is {0x08, 0x63}.
MacKey MacKeyFor(int toolkitKey, char32_t text, bool keypad, ScriptCode keyScript) {
  // Searched first and without regard to the keypad flag, so these keys keep their fixed character
  // whatever text came with them.
  if (const KeyEntry* special = find(kSpecialKeys, toolkitKey)) return {special->code, special->character};
  // The digit 7 gives 0x59 from the keypad and 0x1A from the main row; a keypad key absent from
  // its own table falls back to the main positions.
  const KeyEntry* place = keypad ? find(kKeypadKeys, toolkitKey) : nullptr;
  if (!place) place = find(kPositionKeys, toolkitKey);
  const UInt8 code = place ? place->code : 0;
  // With the command key the toolkit's text is a control character; the key itself is meant.
  if ((text == 0 || text < 0x20) && toolkitKey >= 0x20 && toolkitKey < 0x7F)
    text = char32_t(std::tolower(toolkitKey));
  // Null, for Roman or a script without a table, sends the text straight to the Mac Roman
  // conversion.
  const ScriptTable* table = keyScript == smRoman ? nullptr : ScriptTableOf(UInt32(keyScript));
  int character = table && text ? ScriptCodeOfCharacter(*table, text) : -1;
  // A script code above 0xFF does not fit charCode, so it is treated like a missing one and Mac
  // Roman is tried on the same text.
  if (character < 0 || character > 0xFF) character = text ? MacRomanFromUnicode(text) : 0;
  return {code, UInt8(character < 0 ? 0 : character)};
}

// The value for no match is 0xFF, since 0 would read as the A key.
UInt8 MacModifierKeyCode(int toolkitKey) {
  const KeyEntry* e = find(kModifierKeys, toolkitKey);
  return e ? e->code : UInt8(0xFF);
}

// The size check covers key codes 136 to 255, which a UInt8 can hold but the table does not.
UInt8 MacKeyCodeForX11(UInt8 keycode) { return keycode < kX11Codes.size() ? kX11Codes[keycode] : UInt8(0xFF); }
