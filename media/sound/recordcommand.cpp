// The record command: sound recorded into a new 'snd ' resource of the current project.
//
// Without a display the recording runs from the command until a reply line on standard input:
// the prompt `Recording "<name>": Save, Cancel` goes to standard error, and an empty line, Save
// (any case) or the end of input stores the sound, Cancel drops it.
#include "media/sound/recordcommand.h"

#include <string>

#include "commands/statementparts.h"
#include "commands/wholenumber.h"
#include "dialogs/console.h"
#include "dialogs/personpresent.h"
#include "media/sound/recordroutes.h"
#include "media/sound/sndresource.h"
#include "media/sound/soundwords.h"
#include "platform/core/macroman.h"
#include "platform/core/memory.h"
#include "platform/gui/screens.h"
#include "platform/media/mediaplatform.h"
#include "properties/propertyconverters.h"
#include "script/atom.h"
#include "shell/globals.h"
#include "store/namedresources.h"

namespace {

constexpr short kErrNotAvailable = 124, kErrUnexpectedWord = 2, kErrBadQuality = 145;
// Samples per second. The same value goes to the recorder and into the stored header; if they
// differed, the sound would play back at the wrong speed.
constexpr int kRate = 22050;
// Both ways of recording answer with this number for a cancel, which lets recordsound treat them
// alike.
constexpr int kCancelled = -128;

bool isquality(SInt16 word) { return word == tkgood || word == tkbetter || word == tkbest || word == tkcd; }

bool caselessly(std::string_view a, std::string_view b) { return MacRomanEqualCaseless(a, b); }

// Records until a reply line: 0 with the samples, -128 cancelled, -1 without input.
int recordheadless(const mediaplatform* m, std::string_view name, std::string* samples) {
  if (!m->recordstart(kRate)) return -1;
  const std::string prompt = "Recording \"" + MacRomanToUTF8(name) + "\": Save, Cancel";
  if (dialogconsole.writeline) dialogconsole.writeline(prompt);
  std::string line;
  int answer = 0;
  for (;;) {
    // No console, or the end of input, leaves the answer at 0, so what was recorded so far is
    // kept. A line that is neither empty nor one of the two words is ignored and recording goes
    // on.
    if (!dialogconsole.readline || !dialogconsole.readline(&line, false)) break;
    if (line.empty() || caselessly(line, "save")) break;
    if (caselessly(line, "cancel")) {
      // Leaves by the loop rather than returning, so recordstop below still ends the recording.
      answer = kCancelled;
      break;
    }
  }
  *samples = m->recordstop();
  return answer;
}

// The whole statement is read before recording begins, so a script error never costs the person a
// recording. The samples are then wrapped as a sound, turned into format 2 and stored under the
// name.
short recordsound(hier* context, atom* atoms, const char* source, Handle variables) {
  const Rect screen = GetMainScreenBounds();
  // Default place of the dialog, offset from the screen's centre. A 640 by 480 screen at the
  // origin gives left 320 - 152 = 168 and top 240 - 64 = 176; an at clause replaces both.
  short left = short(((screen.left + screen.right) >> 1) - 152), top = short(((screen.top + screen.bottom) >> 1) - 64);
  const mediaplatform* m = media();
  if (m == nullptr) return soundresult(kResultNoInput);
  // A missing device is reported through soundresult before any operand is evaluated.
  if (!m->hasinput()) return soundresult(kResultNoInputDevice);
  if (atoms[0].token == tkfile) return soundresult(kResultNoFileRecording);
  long count = 0;
  Str255 name{};
  if (const short err = textoperand(context, atoms, source, variables, &count, name)) return err;
  long at = count;
  while (!statementends(atoms[at].token)) {
    const SInt16 word = atoms[at++].token;
    if (word == tkat) {
      long used = 0;
      if (const short err = getloc(context, atoms + at, source, variables, &used, &left, &top)) return err;
      at += used;
    } else if (word == tkwith) {
      // The quality word is only checked; the recording uses kRate whichever one is given.
      if (!isquality(atoms[at++].token)) return kErrBadQuality;
      if (atoms[at].token == tkquality) ++at;
      // The with clause has to be the last one, so an at clause must come before it.
      if (!statementends(atoms[at].token)) return kErrWordsLeft;
    }
  }
  // The first byte of name is its length, the text follows.
  const std::string_view shown(reinterpret_cast<const char*>(name + 1), name[0]);
  std::string samples;
  const int answer = personpresent() ? m->recorddialog(MacRomanToUTF8(shown), left, top, kRate, &samples)
                                     : recordheadless(m, shown, &samples);
  if (answer == kCancelled) return soundresult(kResultCancelled);
  // Any other failure, such as -1 when recordstart fails, ends the command with nothing stored and
  // no error number.
  if (answer != 0) return 0;
  std::string sound = recordedsnd(samples, kRate);
  sndformat1to2(&sound);
  Handle data = nullptr;
  if (PtrToHand(sound.data(), &data, Size(sound.size())) != noErr) return soundresult(kResultCannotStore);
  file* project = mainglobals.current.project;
  // The old sound of this name is deleted only now, when the new data is already in a handle, so
  // running short of memory above leaves it untouched.
  if (project != nullptr) delres(fourcc("snd "), name, project);
  const bool stored = project != nullptr && addres(fourcc("snd "), name, data, project) != 0;
  // Disposed whether or not the resource was added, so this relies on addres not keeping the
  // handle.
  DisposeHandle(data);
  return stored ? 0 : soundresult(kResultCannotStore);
}

short route(short (*recorder)(hier*, atom*, const char*, Handle), hier* context, atom* atoms, const char* source,
            Handle variables) {
  return recorder ? recorder(context, atoms, source, variables) : kErrNotAvailable;
}

}  // namespace

short comrecord(hier* context, atom* atoms, const char* source, Handle variables) {
  // The hooks get the atoms at their own word, while recordsound gets those after the word sound,
  // where the name starts.
  switch (atoms[1].token) {
    case tkpics: return route(recordhooks.recordpics, context, atoms + 1, source, variables);
    case tkmovie: return route(recordhooks.recordmovie, context, atoms + 1, source, variables);
    case tksound: return recordsound(context, atoms + 2, source, variables);
    default: return kErrUnexpectedWord;
  }
}
