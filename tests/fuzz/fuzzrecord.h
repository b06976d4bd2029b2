// Shared by the drawing and text-engine fuzz entries: the GUI application, a current world and a
// document window made once, and the soundness of a record's runs and objects.
#pragma once

#include "tests/fuzz/fuzzsupport.h"
#include "platform/gui/windows.h"
#include "textengine/txtypes.h"

#include <cstddef>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

// Starts the GUI application (ended at exit) and makes a 32-bit world current, once.
void fuzzstartonce(const char* programName);
// A hidden document window at global (50, 50, 350, 450), made on first use and kept for the run.
WindowRef fuzzwindow();
// Ascending runs with their sentinels, counts equal to uses, every object on an object character
// and carried by its run; traps otherwise.
void fuzzcheckrecord(TXHandle rec);

// Inputs carry pieces as a u16 length and the bytes; a piece cut short by the end of the input is
// taken as it is, and pieces past the end stay empty.
void fuzzappendpieces(std::string* input, const std::string* pieces, std::size_t count);
void fuzzreadpieces(std::string_view input, std::string* pieces, std::size_t count);
// Up to maxLength - 1 bytes drawn from the alphabet.
std::string fuzzrandomtext(std::mt19937& random, std::size_t maxLength, std::string_view alphabet);
