// Movie files written frame by frame: one video track of 'rle ' or 'png ' samples.
#pragma once

#include <cstdint>
#include <string>

// A new file at the path (an existing one is replaced when the writer closes): a number for the
// writer, 0 when the file cannot be made. codec is 'rle ' or 'png '.
int writeropen(const std::string& path, int width, int height, std::uint32_t codec);
// One frame of the track's size (0x00RRGGBB words, rowwords apart) lasting duration in 1/600 s.
bool writerframe(int writer, const std::uint32_t* pixels, int rowwords, int duration);
// Ends the file: with finish and at least one frame, its movie atom is written. false when the
// file could not be completed.
bool writerclose(int writer, bool finish);
