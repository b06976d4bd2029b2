// The capabilities whose probe loads a library (speech synthesis, speech recognition, sound-file
// play, movies): each is probed the first time it is asked for, not at every start, and its
// answer kept in the global record as a probe at start-up would have left it.
#pragma once

// Speech synthesis is present (mainglobals.speechok).
short speechpresent();
// Speech recognition is present (mainglobals.hasspeechrecog).
short recognitionpresent();
// Sound files play from disk (mainglobals.hasfileplay); the probe also records the sound
// system's version (mainglobals.soundversion).
short fileplaypresent();
// The movie layer can start (mainglobals.quicktimeok).
short moviespresent();
// Panoramas can be shown, which needs the movie layer (mainglobals.hasqtvr).
short panoramaspresent();
// Start-up: every capability is unprobed again, its globals 0 until asked for.
void forgetcapabilities();
