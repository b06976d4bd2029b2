// The keyboard's script from the X keyboard layout and the input method's locale.
#include "platform/gui/keyboardscript.h"

#include <QChar>
#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>

#include <X11/XKBlib.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <vector>

namespace {

ScriptCode scriptOfLetter(char32_t character) {
  if (!QChar::isLetter(character)) return smUninterp;
  switch (QChar::script(character)) {
    case QChar::Script_Latin: return smRoman;
    case QChar::Script_Hebrew: return smHebrew;
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana: return smJapanese;
    case QChar::Script_Hangul: return smKorean;
    case QChar::Script_Bopomofo: return smTradChinese;
    default: return smUninterp;
  }
}

ScriptCode scriptOfLocale(const QLocale& locale) {
  switch (locale.script()) {
    case QLocale::HebrewScript: return smHebrew;
    case QLocale::JapaneseScript: return smJapanese;
    case QLocale::KoreanScript: return smKorean;
    case QLocale::TraditionalHanScript: return smTradChinese;
    case QLocale::SimplifiedHanScript: return smSimpChinese;
    default: return smRoman;
  }
}

// The characters that the keys of the layout in effect type without modifiers.
std::vector<char32_t> layoutCharacters() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return {};
  XkbStateRec state{};
  if (XkbGetState(display, XkbUseCoreKbd, &state) != Success) return {};
  // Fetched afresh: a layout switched by another client is not in any map cached here.
  XkbDescPtr keyboard = XkbGetMap(display, XkbKeySymsMask, XkbUseCoreKbd);
  if (!keyboard) return {};
  std::vector<char32_t> characters;
  for (int key = keyboard->min_key_code; key <= keyboard->max_key_code; ++key) {
    const int groups = XkbKeyNumGroups(keyboard, key);
    if (groups == 0) continue;
    const int group = state.group < groups ? state.group : 0;
    if (XkbKeyGroupsWidth(keyboard, key) == 0) continue;
    const KeySym symbol = XkbKeySymEntry(keyboard, key, 0, group);
    if (const char32_t c = xkb_keysym_to_utf32(xkb_keysym_t(symbol))) characters.push_back(c);
  }
  XkbFreeKeyboard(keyboard, 0, True);
  return characters;
}

// The script whose letters are the most among the characters (Roman for none); letters of
// scripts without a code here count for none.
ScriptCode systemAnswer = smRoman;  // the window system's, when last asked
ScriptCode chosen = smRoman;        // the program's switch since

ScriptCode scriptOfLetters(const std::vector<char32_t>& characters) {
  std::array<size_t, smUninterp + 1> letters{};
  for (const char32_t c : characters) ++letters[size_t(scriptOfLetter(c))];
  letters[smUninterp] = 0;
  ScriptCode best = smRoman;
  for (size_t script = 0; script < smUninterp; ++script)
    if (letters[script] > letters[size_t(best)]) best = ScriptCode(script);
  return best;
}

}  // namespace

ScriptCode KeyboardScript() {
  if (const ScriptCode script = scriptOfLetters(layoutCharacters()); script != smRoman) return script;
  const QInputMethod* method = QGuiApplication::inputMethod();
  if (!method || method->locale() == QLocale::system()) return smRoman;
  return scriptOfLocale(method->locale());
}

ScriptCode CurrentKeyScript() {
  const ScriptCode answer = KeyboardScript();
  if (answer != systemAnswer) systemAnswer = chosen = answer;
  return chosen;
}

void KeyScript(ScriptCode script) {
  CurrentKeyScript();
  chosen = script;
}
