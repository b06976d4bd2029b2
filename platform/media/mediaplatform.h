// The media layer: sound output channels, sound input, speech synthesis, tune rendering, sound
// files, movies and movie files, over Qt Multimedia, espeak-ng and FluidSynth. It is a module of
// its own, loaded on the first call that needs it, so that runs that make no sound never load
// those libraries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Samples to play: interleaved 16-bit, 1 or 2 channels, at the rate in Hz.
struct pcmbuffer {
  std::vector<std::int16_t> samples;
  double rate = 22050;
  int channels = 1;
};

// A note of a tune, in 1/600 s from the tune's start.
struct tunenote {
  std::uint32_t start = 0, duration = 0;
  int pitch = 60, velocity = 100;
};

// An instrument of the sound bank: its number (1-128 General MIDI programs, 16385 on drum kits)
// and its preset name.
struct bankinstrument {
  int number = 0;
  std::string name;
};

struct voiceinfo {
  std::string name;    // the voice's name as the synthesizer knows it
  int gender = 0;      // 0 none, 1 male, 2 female
};

// The codecs of written movie frames: 'rle ' (lossless runs) and 'png '.
inline constexpr std::uint32_t kCodecRle = 0x726C6520, kCodecPng = 0x706E6720;

// Called on the media thread when a queued buffer has been heard; it may only set flags.
using channeldone = void (*)(void* reference);

struct mediaplatform {
  // Whether sound output exists.
  bool (*hasoutput)();
  // Plays the buffer after those queued on the channel (0-7), opening the channel's stream when
  // it is closed; done, when given, is called once it has been heard (an empty one in its turn).
  void (*channelqueue)(int channel, pcmbuffer buffer, channeldone done, void* reference);
  // Plays the buffer again and again until the channel is closed.
  void (*channelloop)(int channel, pcmbuffer buffer);
  // Silences the channel at once, drops its buffers without their calls, closes its stream.
  void (*channelclose)(int channel);
  // Closes the channel's stream once what it was given has sounded (its queue is empty).
  void (*channelfinish)(int channel);
  // Buffers queued on the channel and not yet heard.
  int (*channelpending)(int channel);
  // The output volume word (high half left, low half right, each 0..256).
  std::uint32_t (*outputvolume)();
  void (*setoutputvolume)(std::uint32_t volume);

  // Sound input: whether a device exists; recording 8-bit offset-binary mono at the rate starts,
  // and stops giving what was recorded.
  bool (*hasinput)();
  bool (*recordstart)(int rate);
  std::string (*recordstop)();
  // The descriptions of the sound input devices, in the system's order.
  std::vector<std::string> (*inputdevices)();
  // The recording dialog on a display, its corner at left, top: 0 with the samples when saved,
  // -128 when cancelled, another code when nothing could be recorded.
  int (*recorddialog)(const std::string& name, int left, int top, int rate, std::string* samples);

  // Speech: the installed voices; a text (or espeak phoneme mnemonics) spoken into samples with the
  // voice at the rate (words a minute) and pitch (0..100), 0 for the voice's own; the phonemes of a
  // text. 0 or a synthesizer error code.
  std::vector<voiceinfo> (*voices)();
  int (*speak)(const std::string& utf8, const std::string& voice, int rate, int pitch, bool phonemes, pcmbuffer* out);
  int (*texttophonemes)(const std::string& utf8, std::string* out);
  // The words-a-minute range the synthesizer accepts.
  int (*slowestrate)();
  int (*fastestrate)();

  // Tunes: whether the sound bank has the instrument (1-128 General MIDI programs, 16385 on drum
  // kits), its preset name, every instrument it has in number order (empty without a bank); the
  // notes rendered with it.
  bool (*hastone)(int instrument);
  std::string (*instrumentname)(int instrument);
  std::vector<bankinstrument> (*instruments)();
  int (*rendertune)(const std::vector<tunenote>& notes, std::uint32_t length, int instrument, pcmbuffer* out);

  // Speech recognition: whether the model is installed; the recognizer opened and closed; its
  // phrases (0, 1 when a word is not in the dictionary, -1 when refused); listening started and
  // stopped; the next phrase heard, when there is one; where listening stands (0 idle,
  // 1 searching, 4 pending).
  bool (*recogavailable)();
  bool (*recogopen)();
  void (*recogclose)();
  int (*recogsetphrases)(const std::vector<std::string>& phrases);
  bool (*recogstart)();
  void (*recogstop)();
  bool (*recogheard)(std::string* phrase);
  int (*recogstatus)();

  // MACE 3:1 (kind 3) or 6:1 (kind 6) data decoded; false when it cannot be.
  bool (*decodemace)(int kind, const std::string& bytes, int channels, std::vector<std::int16_t>* out);

  // Sound files played with no picture: a number for the file (0 when it cannot be opened);
  // start, rewind, whether it has ended, its time in seconds, close.
  int (*fileopen)(const std::string& path);
  void (*filestart)(int file);
  void (*filerewind)(int file);
  bool (*fileended)(int file);
  double (*fileseconds)(int file);
  void (*fileclose)(int file);

  // Movies with a picture: a number for the file, 0 when it cannot be opened (*error -43 when
  // there is no such file, -2048 when it holds no movie). The size of its frames and its length;
  // play, pause, an accurate move, the rate (positive), the position, whether it has ended, the
  // volume (0..1); the latest frame as 0x00RRGGBB words with a serial that changes with each frame.
  int (*movieopen)(const std::string& path, int* error);
  void (*movieclose)(int movie);
  bool (*movieinfo)(int movie, int* width, int* height, std::int64_t* milliseconds);
  void (*movieplay)(int movie);
  void (*moviepause)(int movie);
  void (*movieseek)(int movie, std::int64_t milliseconds);
  void (*moviesetrate)(int movie, double rate);
  std::int64_t (*movieposition)(int movie);
  bool (*movieended)(int movie);
  void (*moviesetvolume)(int movie, double volume);
  std::uint64_t (*movieframe)(int movie, std::vector<std::uint32_t>* pixels, int* width, int* height);

  // Movie files written frame by frame ('rle ' or 'png ' samples, time scale 600): a number for
  // the writer (0 when the file cannot be made), one frame of the track's size lasting a
  // duration in 1/600 s, and the close (with finish and a frame, the movie is written).
  int (*writeropen)(const std::string& path, int width, int height, std::uint32_t codec);
  bool (*writerframe)(int writer, const std::uint32_t* pixels, int rowwords, int duration);
  bool (*writerclose)(int writer, bool finish);
  // The compression dialog on a display: codec, quality (0..1023), frames a second; false when
  // cancelled.
  bool (*compressiondialog)(std::uint32_t* codec, int* quality, double* framerate);
};

// The layer, loaded on the first call; null (and a note on standard error once) when it cannot be.
const mediaplatform* media();
// The layer when an earlier call loaded it, else null: for stopping what may never have started.
const mediaplatform* medialoaded();
