// Whether the media backend that plays movies and sounds, and the speech synthesizer and
// recognizer the media layer speaks and listens with, are installed on this machine. Each answer
// comes without loading the media layer, is asked once and then remembered.
#pragma once

// Where the recognizer's English model is installed.
inline constexpr const char* kRecognitionModel = "/usr/share/pocketsphinx/model/en-us";

// True when the backend's library loads.
bool MediaBackendPresent();
// True when the synthesizer's library loads (its voices come with it).
bool SpeechSynthesisPresent();
// True when the recognizer's library loads and its model is installed.
bool SpeechRecognitionPresent();
