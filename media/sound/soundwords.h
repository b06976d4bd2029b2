// The words of the sound, tune, speech and recording statements, and the result texts they give.
#pragma once

#include "platform/core/mactypes.h"

inline constexpr SInt16 tkquicktime = 11277;
inline constexpr SInt16 tkpoof = 11358;
inline constexpr SInt16 tktempo = 11330;
inline constexpr SInt16 tkpitch = 11246;
inline constexpr SInt16 tkphonemes = 11240;
inline constexpr SInt16 tkmale = 11185, tkfemale = 11111, tkneuter = 11208;
inline constexpr SInt16 tkvoice = 11365;
inline constexpr SInt16 tkwpm = 11379, tkper = 11239, tkminute = 11198;
inline constexpr SInt16 tkquality = 11275;
inline constexpr SInt16 tkgood = 11130, tkbetter = 11016, tkbest = 11015, tkcd = 11037;

// Result texts of list 1007.
enum : short {
  kResultCancelled = 1,
  kResultNoFilePlay = 7,
  kResultCannotOpen = 13,
  kResultTooLong = 14,
  kResultNoResource = 15,
  kResultQueueFull = 20,
  kResultNoSuchSound = 21,
  kResultBadFormat = 22,
  kResultVolumeZero = 23,
  kResultNoMovies = 36,
  kResultNoSoundFile = 37,
  kResultNoInput = 39,
  kResultNoInputDevice = 40,
  kResultCannotStore = 42,
  kResultNoSpeech = 43,
  kResultNoVoice = 44,
  kResultNoRecognition = 60,
  kResultCannotRecognise = 61,
  kResultPhrasesRefused = 62,
  kResultRecognitionClosed = 63,
  kResultNoTunePlayer = 76,
  kResultNoFileRecording = 78,
  kResultNoTone = 87,
};

// `the result` gets result text n: 0, or 37 when it cannot be stored.
short soundresult(short n);
// `the result` emptied.
void clearsoundresult();
