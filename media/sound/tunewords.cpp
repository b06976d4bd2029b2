// Tunes as music event words: note texts made into a sequence, the tune header, and a sequence
// read back into notes.
#include "media/sound/tunewords.h"

#include <algorithm>
#include <cctype>

#include "platform/core/bigendian.h"

namespace {

// Text becomes event words through noteparser, which reads one chord at a time and writes its
// notes followed by a single rest that moves time on. Octave and duration carry over from one note
// to the next until the text changes them. sequencenotes goes the other way and turns the words
// into timed notes for rendering. tuneheader stands apart and lays out the fixed-size description
// of the instrument.
constexpr UInt32 kPart = 1, kVelocity = 100;
// Further notes of a chord are still read but not kept.
constexpr int kMostChordNotes = 11;
constexpr SInt32 kLongestDuration = 32767;
constexpr UInt32 kEndRest = 100;
constexpr int kMiddleC = 60;

// Pitch values of the letters a to g from c: the semitone above a reference.
int lettervalue(char c) {
  switch (c) {
    case 'c': return 3;
    case 'd': return 5;
    case 'e': return 7;
    case 'f': return 8;
    case 'g': return 10;
    case 'a': return 12;
    default: return 14;  // b
  }
}

bool isletter(char c) { return c >= 'a' && c <= 'g'; }
bool isdigit(char c) { return c >= '0' && c <= '9'; }
bool startsnote(char c) { return isletter(c) || c == 'z' || isdigit(c); }

void putnote(std::vector<UInt32>* words, int pitch, SInt32 duration) {
  // The limits are those of the bit fields: 95 - 32 = 63 fills six bits and 2047 fills eleven.
  // Middle C for 300 becomes 0x2173212C.
  if (pitch >= 32 && pitch <= 95 && duration <= 2047) {
    words->push_back(0x20000000 | kPart << 24 | UInt32(pitch - 32) << 18 | kVelocity << 11 | UInt32(duration));
  } else {
    words->push_back(0x90000000 | kPart << 16 | UInt32(pitch));
    words->push_back(0x80000000 | kVelocity << 22 | UInt32(duration));
  }
}

// Reads the text of one note word from the text at *i.
class noteparser {
 public:
  noteparser(std::string_view text, SInt32 unit) : text(text), unit(unit), duration(unit) {}

  tunesequence sequence() {
    tunesequence out;
    while (i < text.size()) {
      if (!startsnote(at(i))) {
        ++i;
        continue;
      }
      std::vector<int> chord;
      bool rest = false;
      readchord(&chord, &rest);
      readduration();
      while (i < text.size() && at(i) != ' ') ++i;
      // A short note at a fast tempo can divide down to 0, so it is raised to 1. The clamped value
      // is also what the next note inherits.
      duration = std::clamp(duration, SInt32(1), kLongestDuration);
      // One z anywhere in a chord silences all of it, and only the rest is written.
      if (!rest) {
        for (int pitch : chord) putnote(&out.words, pitch, duration);
        out.polyphony = std::max(out.polyphony, SInt16(chord.size()));
      }
      out.words.push_back(UInt32(duration));
    }
    // No word at all means that the text held neither a note nor a rest.
    if (out.words.empty()) {
      putnote(&out.words, kMiddleC, unit);
      out.words.push_back(UInt32(unit));
    }
    out.words.push_back(kEndRest);
    out.words.push_back(kTuneEnd);
    return out;
  }

 private:
  std::string_view text;
  SInt32 unit, duration;
  int octave = 4;
  std::size_t i = 0;

  // Lower case, a return as a space; other characters outside the printable range are skipped.
  char at(std::size_t k) const {
    const char c = text[k];
    if (c == '\r' || c == '\n') return ' ';
    return char(std::tolower(static_cast<unsigned char>(c)));
  }

  void readchord(std::vector<int>* chord, bool* rest) {
    for (;;) {
      int pitch = -1;
      const char c = i < text.size() ? at(i) : ' ';
      if (isletter(c)) {
        pitch = readletter(c);
      } else if (c == 'z') {
        *rest = true;
        ++i;
      } else if (isdigit(c)) {
        // Capping at 1000 keeps a long run of digits from overflowing; a number above 127 then
        // becomes middle C.
        int number = 0;
        while (i < text.size() && isdigit(at(i))) number = std::min(number * 10 + (at(i++) - '0'), 1000);
        pitch = number > 127 ? kMiddleC : number;
      }
      if (pitch >= 0 && int(chord->size()) < kMostChordNotes) chord->push_back(pitch);
      if (i < text.size() && at(i) == '+') {
        ++i;
        continue;
      }
      return;
    }
  }

  int readletter(char c) {
    ++i;
    int value = lettervalue(c);
    if (i < text.size() && at(i) == '#') {
      // The sign is used up even where it changes nothing: e# stays e, and cb and fb stay c and f.
      if (c != 'e') ++value;
      ++i;
    } else if (i < text.size() && at(i) == 'b') {
      if (c != 'c' && c != 'f') --value;
      ++i;
    }
    while (i < text.size() && isdigit(at(i))) {
      // Zeros are passed over and the last other digit wins. The octave stays for later notes, so
      // in "c5 e" the e is also in octave 5.
      if (at(i) != '0') octave = at(i) - '0';
      ++i;
    }
    const int index = value + 12 * octave;
    // c in octave 4 gives 3 + 48 + 9 = 60. The highest index kept is 118, g in octave 9, which is
    // pitch 127.
    return index >= 119 ? kMiddleC : 9 + index;
  }

  void readduration() {
    if (i >= text.size()) return;
    SInt32 d = 0;
    // Directly after a note these letters are durations, so "ce" is one c lasting an eighth. Any
    // other character keeps the previous duration.
    switch (at(i)) {
      case 'w': d = unit * 4; break;
      case 'h': d = unit * 2; break;
      case 'q': d = unit; break;
      case 'e': d = unit / 2; break;
      case 's': d = unit / 4; break;
      case 't': d = unit / 8; break;
      case 'x': d = unit / 16; break;
      default: return;
    }
    ++i;
    // At a unit of 300, "q." lasts 450 and "q3" lasts 200.
    if (i < text.size() && at(i) == '.') {
      d = d * 3 / 2;
      ++i;
    } else if (i < text.size() && at(i) == '3') {
      d = d * 2 / 3;
      ++i;
    }
    duration = d;
  }
};

}  // namespace

tunesequence notestosequence(std::string_view text, SInt32 unit) { return noteparser(text, unit).sequence(); }

std::string tuneheader(SInt32 instrument, SInt16 polyphony, std::string_view instrumentname) {
  // Starts as zeros, so the fields not written below stay 0.
  std::string header(kTuneHeaderBytes, '\0');
  auto* at = reinterpret_cast<UInt8*>(header.data());
  putbe32(at, 0xF0010017);
  putbe16(at + 6, UInt16(polyphony));
  putbe32(at + 8, 0x00010000);
  // The length byte at 48 and up to 31 characters end at 79, just before the instrument number at
  // 80.
  const std::size_t name = std::min<std::size_t>(instrumentname.size(), 31);
  at[48] = UInt8(name);
  std::copy_n(instrumentname.data(), name, header.data() + 49);
  putbe32(at + 80, UInt32(instrument));
  putbe32(at + 84, UInt32(instrument));
  putbe32(at + 88, 0xC0010017);
  putbe32(at + 92, kTuneEnd);
  return header;
}

std::vector<tunenote> sequencenotes(const std::vector<UInt32>& words, UInt32* length) {
  std::vector<tunenote> notes;
  UInt32 time = 0;
  for (std::size_t k = 0; k < words.size(); ++k) {
    const UInt32 w = words[k];
    if (w == kTuneEnd) break;
    // The top bits tell the kinds of word apart. Only a rest moves time, so the notes of a chord
    // share one start; "cq" at unit 300 ends at 400, with the closing rest of 100.
    if ((w >> 29) == 0) {
      time += w & 0xFFFFFF;
    } else if ((w >> 29) == 1) {
      notes.push_back({time, w & 0x7FF, int(((w >> 18) & 63) + 32), int((w >> 11) & 127)});
    } else if ((w >> 28) == 9 && k + 1 < words.size()) {
      // The second word has to be consumed here: with velocity 100 its top four bits are 9 as
      // well, and it would be taken for another long note.
      const UInt32 second = words[++k];
      notes.push_back({time, second & 0x3FFFFF, int(w & 0x7F), int((second >> 22) & 127)});
    }
  }
  *length = time;
  return notes;
}
