// The tune queue: melodies of play instrument, rendered and played one after another on media
// channel 2, and the looping background tune on channel 3.
#include "media/sound/tunes.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <string>

#include "commands/statementparts.h"
#include "media/sound/soundqueue.h"
#include "media/sound/soundwords.h"
#include "media/sound/tunewords.h"
#include "platform/core/bigendian.h"
#include "platform/core/memory.h"
#include "platform/core/pstring.h"
#include "platform/media/mediaplatform.h"
#include "script/atom.h"
#include "script/evaluator.h"
#include "script/tokens.h"
#include "values/conversions.h"
#include "values/fred.h"

namespace {

// A play statement passes through three steps: buildtunesequence evaluates the notes into event
// words, buildtuneheader describes the instrument, and render turns both into samples for a
// channel. Queued tunes each hold a slot of tunetable until the media thread marks them done and
// checktunes frees them. The background tune has its own pair of handles and loops until it is
// replaced or stopped. The table, its count and its write position are shared by playinstrument,
// checktunes and stoptunes.
constexpr int kTuneChannel = 2, kBackgroundChannel = 3;
constexpr int kQueueLength = 20;
constexpr SInt32 kHighestInstrument = 0x3FFFF;
constexpr SInt32 kDefaultUnit = 300;
constexpr short kErrNoSynthesizer = 118, kErrNoTone = 209, kErrNoNotes = 2;

// A slot owns both its handles. `done` is atomic because the media thread sets it while checktunes
// reads it.
struct tuneentry {
  Handle header = nullptr;  // null: free
  Handle sequence = nullptr;
  std::atomic<SInt16> done{0};
};

std::array<tuneentry, kQueueLength> tunetable;
// The count covers tunes that were heard but not yet freed by checktunes; the write position is
// the next slot to fill.
SInt16 tunetablcount = 0, tunetablwrite = 0;
// Moved on by the media thread as each tune is heard.
std::atomic<SInt16> tunetablread{0};
Handle backtuneheader = nullptr, backtunesequence = nullptr;

void release(Handle* h) {
  if (*h != nullptr) DisposeHandle(*h);
  *h = nullptr;
}

// Called on the media thread when a tune has been heard.
void PtuneRTcallproc(void* reference) {
  if (tunetablcount < 1) return;
  // The reference is the slot number carried in a pointer, as playinstrument passed it, and not an
  // address.
  tunetable[std::size_t(reinterpret_cast<std::intptr_t>(reference))].done = 1;
  tunetablread = SInt16((tunetablread.load() + 1) % kQueueLength);
}

// The rendered samples of a tune: 0, or result text 76.
short render(Handle header, Handle sequence, pcmbuffer* out) {
  const mediaplatform* m = media();
  std::vector<UInt32> words(std::size_t(GetHandleSize(sequence)) / 4);
  for (std::size_t k = 0; k < words.size(); ++k) words[k] = getbe32(*sequence + 4 * k);
  UInt32 length = 0;
  const std::vector<tunenote> notes = sequencenotes(words, &length);
  // Offset 80 is where tuneheader stores the instrument number.
  const SInt32 instrument = SInt32(getbe32(*header + 80));
  return m && m->rendertune(notes, length, instrument, out) == 0 ? 0 : kResultNoTunePlayer;
}

// The caller owns the handle, four big-endian bytes for each word; null when it could not be made.
Handle packedsequence(const std::vector<UInt32>& words) {
  Handle h = NewHandle(Size(words.size() * 4));
  if (h == nullptr) return nullptr;
  for (std::size_t k = 0; k < words.size(); ++k) putbe32(*h + 4 * k, words[k]);
  return h;
}

short playbackground(hier* context, atom* atoms, const char* source, Handle variables, SInt32 instrument) {
  // The old background tune ends before the new one is built, so a statement that fails here
  // leaves none playing.
  release(&backtuneheader);
  release(&backtunesequence);
  if (const mediaplatform* m = media()) m->channelclose(kBackgroundChannel);
  SInt16 polyphony = 1;
  if (const short err = buildtunesequence(context, atoms, source, variables, &polyphony, &backtunesequence)) return err;
  short error = 0;
  backtuneheader = buildtuneheader(instrument, polyphony, &error);
  pcmbuffer pcm;
  if (backtuneheader == nullptr || render(backtuneheader, backtunesequence, &pcm) != 0) {
    release(&backtuneheader);
    release(&backtunesequence);
    // `error` is still 0 when the rendering failed, which gives text 76; only an instrument
    // without a tone gives 87.
    return soundresult(error == kErrNoTone ? short(kResultNoTone) : short(kResultNoTunePlayer));
  }
  // The header handle is kept while the tune loops: tuneplayerbusy and stoptunes take it as the
  // sign that there is a background tune.
  media()->channelloop(kBackgroundChannel, std::move(pcm));
  return 0;
}

}  // namespace

short playinstrument(hier* context, atom* atoms, const char* source, Handle variables, bool forever) {
  fred value{};
  long count = 0;
  if (const short err = expression(context, atoms, source, variables, &count, &value)) return err;
  SInt32 instrument = 0;
  const short err = fredtolong(&value, &instrument);
  disposfred(&value);
  if (err != 0) return err;
  // Numbers out of range are moved to the nearest end and not refused, so 0 plays instrument 1.
  instrument = std::clamp(instrument, SInt32(1), kHighestInstrument);
  atoms += count;
  if (statementends(atoms[0].token)) return kErrNoNotes;
  if (forever) return playbackground(context, atoms, source, variables, instrument);
  const mediaplatform* m = media();
  if (m == nullptr) return soundresult(kResultNoTunePlayer);
  if (tunetablcount >= kQueueLength) return soundresult(kResultQueueFull);
  // The slot is only borrowed until the tune has been rendered: the write position and count move
  // after that, so a failure leaves the queue as it was.
  tuneentry& entry = tunetable[std::size_t(tunetablwrite)];
  SInt16 polyphony = 1;
  // On an error the sequence handle is null, so there is nothing to release.
  if (const short built = buildtunesequence(context, atoms, source, variables, &polyphony, &entry.sequence)) return built;
  entry.done = 0;
  short error = 0;
  entry.header = buildtuneheader(instrument, polyphony, &error);
  pcmbuffer pcm;
  const short rendered = entry.header ? render(entry.header, entry.sequence, &pcm) : short(kResultNoTunePlayer);
  if (rendered != 0) {
    release(&entry.header);
    release(&entry.sequence);
    return soundresult(error == kErrNoTone ? short(kResultNoTone) : short(kResultNoTunePlayer));
  }
  const SInt16 index = tunetablwrite;
  tunetablwrite = SInt16((tunetablwrite + 1) % kQueueLength);
  // Counted before the tune is queued, because the callback ignores a call while the count is
  // below 1.
  ++tunetablcount;
  notesoundactivity();
  m->channelqueue(kTuneChannel, std::move(pcm), PtuneRTcallproc, reinterpret_cast<void*>(std::intptr_t(index)));
  soundsoon();
  checktunes();
  return 0;
}

short buildtunesequence(hier* context, atom* atoms, const char* source, Handle variables, SInt16* polyphony,
                        Handle* sequence) {
  *sequence = nullptr;
  SInt32 unit = kDefaultUnit;
  long at = 0;
  if (atoms[0].token == tktempo) {
    fred value{};
    long count = 0;
    if (const short err = expression(context, atoms + 1, source, variables, &count, &value)) return err;
    SInt32 tempo = 0;
    const short err = fredtolong(&value, &tempo);
    disposfred(&value);
    if (err != 0) return err;
    // Durations are in 1/600 s, 36000 to the minute: tempo 120 gives 300 and tempo 200 gives 180.
    // Zero or a negative tempo keeps the default.
    if (tempo > 0) unit = 36000 / tempo;
    // Steps over the tempo word and the atoms of its expression.
    at = 1 + count;
  }
  std::string text;
  while (!statementends(atoms[at].token)) {
    fred value{};
    long count = 0;
    if (const short err = expression(context, atoms + at, source, variables, &count, &value)) return err;
    Handle h = nullptr;
    fredtotexthand(&value, &h);
    disposfred(&value);
    if (h != nullptr) {
      text.append(*h, std::size_t(GetHandleSize(h)));
      DisposeHandle(h);
    }
    // The space keeps the values apart: "c" followed by "4" stays two notes and does not become c
    // in octave 4.
    text += ' ';
    // Moves on by at least one atom, so the loop ends even if an expression reports none used.
    at += std::max(count, 1L);
  }
  const tunesequence built = notestosequence(text, unit);
  *sequence = packedsequence(built.words);
  *polyphony = built.polyphony;
  // The polyphony is set even when no handle could be made.
  return *sequence == nullptr ? 37 : 0;
}

Handle buildtuneheader(SInt32 instrument, SInt16 polyphony, short* error) {
  const mediaplatform* m = media();
  if (m == nullptr) {
    *error = kErrNoSynthesizer;
    return nullptr;
  }
  // Checked before the header is built, so that the caller can tell a missing tone from a missing
  // synthesizer.
  if (!m->hastone(instrument)) {
    *error = kErrNoTone;
    return nullptr;
  }
  const std::string header = tuneheader(instrument, polyphony, m->instrumentname(instrument));
  Handle h = nullptr;
  *error = PtrToHand(header.data(), &h, Size(header.size()));
  return h;
}

void checktunes() {
  if (tunetablcount == 0) return;
  for (tuneentry& entry : tunetable) {
    // A null header marks a free slot; a tune that is waiting or playing has `done` at 0 and is
    // left alone.
    if (entry.header == nullptr || entry.done == 0) continue;
    release(&entry.header);
    release(&entry.sequence);
    entry.done = 0;
    --tunetablcount;
  }
  // Once the last tune is freed the table starts again at slot 0 and the channel is finished.
  if (tunetablcount == 0) {
    tunetablwrite = 0;
    tunetablread = 0;
    if (const mediaplatform* m = media()) m->channelfinish(kTuneChannel);
  }
}

void stoptunes() {
  if (tunetablcount > 0) {
    // The channel is closed before the slots are emptied, and tunes not yet heard are dropped with
    // the rest.
    if (const mediaplatform* m = media()) m->channelclose(kTuneChannel);
    for (tuneentry& entry : tunetable) {
      release(&entry.header);
      release(&entry.sequence);
      entry.done = 0;
    }
    tunetablcount = tunetablwrite = 0;
    tunetablread = 0;
  }
  // Handled apart from the queue, since a background tune can loop while no tune is queued.
  if (backtuneheader != nullptr) {
    if (const mediaplatform* m = media()) m->channelclose(kBackgroundChannel);
    release(&backtuneheader);
    release(&backtunesequence);
  }
}

bool tunesqueued() { return tunetablcount > 0; }

bool tuneplayerbusy() { return tunetablcount > 0 || backtuneheader != nullptr; }

bool instrumentname(SInt32 instrument, Str255 out) {
  const mediaplatform* m = media();
  // Instrument 1 serves as the test for a sound bank.
  if (m == nullptr || !m->hastone(1)) return false;
  SetPascal(out, m->instrumentname(instrument));
  return true;
}

std::vector<bankinstrument> bankinstruments() {
  const mediaplatform* m = media();
  return m != nullptr ? m->instruments() : std::vector<bankinstrument>{};
}
