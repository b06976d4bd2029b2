// Speech recognition: the recognizer opened with a list of phrases, listening, and the phrases it
// hears sent to the current card as "speechHeard".
//
// The phrase heard is sent as the message's one quoted parameter: the recognizer gives only words
// of its dictionary, and any quote or line end is dropped, so the phrase cannot end the parameter
// or add statements.
#include "media/sound/speechrecognizer.h"

#include <string>
#include <vector>

#include "commands/statementparts.h"
#include "media/sound/soundqueue.h"
#include "media/sound/soundwords.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/core/resourcefile.h"
#include "platform/media/mediaplatform.h"
#include "script/atom.h"
#include "script/errorroutes.h"
#include "script/messagesend.h"
#include "script/tokens.h"
#include "shell/globals.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

// Three variables hold the state here: whether recognition is open, whether it listens, and the
// phrases last accepted. initspeechrecog has to succeed first, as setphrases and comlisten refuse
// to work until then. After that checkrecognition, called repeatedly, collects what was heard and
// sends it on as messages. closespeechrecog resets all three variables.
constexpr short kRecognitionStates = 1008;
// Listening, the recognizer's status follows from entry 5: idle, searching, waiting, cancelling,
// pending.
enum : short { kStateUnavailable = 1, kStateClosed = 2, kStateNotListening = 3, kStateListening = 5 };
constexpr std::size_t kLongestPhrase = 255;
constexpr const char* kDefaultPhrase = "close all windows";

bool recogopen = false;
bool listening = false;
// Holds the last list the recognizer accepted, so setphrases can put it back and buildphrases can
// report it.
std::vector<std::string> phrases;  // Mac Roman

// Null stands for both a missing media layer and one without a recognizer, so callers need a
// single test.
const mediaplatform* recognition() {
  const mediaplatform* m = media();
  return m != nullptr && m->recogavailable() ? m : nullptr;
}

std::vector<std::string> utf8(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) out.push_back(MacRomanToUTF8(line));
  return out;
}

}  // namespace

SInt16 initspeechrecog() {
  const mediaplatform* m = recognition();
  if (m == nullptr) {
    soundresult(kResultNoRecognition);
    return 0;
  }
  // The phrases are set only after a successful open; if either step fails, the recognizer is
  // closed again and recogopen stays as it was.
  if (!m->recogopen() || m->recogsetphrases({kDefaultPhrase}) != 0) {
    m->recogclose();
    soundresult(kResultCannotRecognise);
    return 0;
  }
  phrases = {kDefaultPhrase};
  recogopen = true;
  notesoundactivity();
  return 1;
}

SInt16 closespeechrecog() {
  const mediaplatform* m = recognition();
  if (m == nullptr) {
    soundresult(kResultNoRecognition);
    return 0;
  }
  m->recogclose();
  recogopen = listening = false;
  phrases.clear();
  return 1;
}

short setphrases(fred* value) {
  const mediaplatform* m = recognition();
  if (m == nullptr) return soundresult(kResultNoRecognition);
  if (!recogopen) return soundresult(kResultPhrasesRefused);
  Handle text = nullptr;
  if (const short err = fredtonewh(value, &text)) return err;
  std::string all(*text, std::size_t(GetHandleSize(text)));
  DisposeHandle(text);
  // The added return ends the last line too, so the search below finds an end each time: "yes\rno"
  // is read as "yes\rno\r" and gives two lines.
  all += '\r';
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < all.size();) {
    std::size_t end = all.find_first_of("\r\n", start);
    const std::string line = all.substr(start, end - start);
    start = end + 1;
    // Leaves before the recognizer is touched, so a line of 256 bytes keeps the old phrases and
    // the listening as they were.
    if (line.size() > kLongestPhrase) return soundresult(kResultTooLong);
    // Blank lines are dropped, which also takes care of the empty piece between a return and a
    // line feed.
    if (!line.empty()) lines.push_back(line);
  }
  // Listening stops while the list changes and starts again afterwards, whether the new list was
  // taken or refused.
  const bool waslistening = listening;
  if (listening) m->recogstop();
  listening = false;
  if (m->recogsetphrases(utf8(lines)) != 0) {
    // The recognizer gets the previous list back, which matches `phrases`, left unchanged on this
    // path.
    m->recogsetphrases(utf8(phrases));
    soundresult(kResultPhrasesRefused);
  } else {
    phrases = lines;
  }
  if (waslistening) listening = m->recogstart();
  return 0;
}

void buildphrases(Handle* out) {
  std::string text;
  if (recogopen) {
    // No stored phrase is empty, so the text is empty only before the first one and the returns
    // fall between phrases.
    for (const std::string& phrase : phrases) text += (text.empty() ? "" : "\r") + phrase;
  }
  *out = nullptr;
  PtrToHand(text.data(), out, Size(text.size()));
}

short comlisten(hier*, atom* atoms, const char*, Handle) {
  if (atoms[1].token != tklistening) return 2;
  if (!statementends(atoms[2].token)) return kErrWordsLeft;
  const mediaplatform* m = recognition();
  if (m == nullptr || !recogopen) return soundresult(kResultRecognitionClosed);
  if (atoms[0].token == tkstop) {
    // Stopping when nothing listens, or starting twice, does nothing and still returns 0.
    if (listening) m->recogstop();
    listening = false;
  } else if (!listening) {
    listening = m->recogstart();
  }
  return 0;
}

void getrecogstate(Str255 out) {
  const mediaplatform* m = recognition();
  short state = kStateListening;
  if (m == nullptr) state = kStateUnavailable;
  else if (!recogopen) state = kStateClosed;
  else if (!listening) state = kStateNotListening;
  else state = short(kStateListening + m->recogstatus());
  GetIndString(out, kRecognitionStates, state);
}

void checkrecognition() {
  const mediaplatform* m = recogopen ? recognition() : nullptr;
  if (m == nullptr) return;
  // Takes everything heard since the last call, one message for each phrase.
  for (std::string heard; m->recogheard(&heard);) {
    std::string phrase = UTF8ToMacRomanLossy(heard);
    std::erase_if(phrase, [](char c) { return c == '"' || c == '\r' || c == '\n'; });
    Str255 message{};
    // The message word, space and quotes take 14 bytes, so with 200 of the phrase it is at most
    // 214 and fits a Str255.
    SetPascal(message, "speechHeard \"" + phrase.substr(0, 200) + "\"");
    if (errorhooks.cardsend) errorhooks.cardsend(message, kLockOrdinary);
  }
}

bool recognitionopen() { return recogopen; }
