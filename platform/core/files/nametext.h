// File names and paths between the engine's Mac Roman text and the bytes of POSIX names, without loss.
//
// Names on disk are bytes, normally UTF-8; the engine's names are Mac Roman. A character that Mac
// Roman has is written as its Mac Roman byte. Everything else (a character Mac Roman lacks, and
// each byte that is not part of well-formed UTF-8) is written as '%' and two upper-case hex digits
// for each of its bytes: "日本" is "%E6%97%A5%E6%9C%AC", an emoji four such escapes.
//
// Only '%' followed by two upper-case hex digits of a byte 80-FF, or by "25", reads as an escape,
// and "%25" stands for '%' itself. So "100%.txt" and "a%20b" read as they are written; a name on
// disk that holds such a sequence literally ("%C3" as three characters) has its '%' written "%25".
// Every name on disk has one Mac Roman form, and that form leads back to it.
#pragma once

#include <string>
#include <string_view>

// The Mac Roman form of a POSIX name or path; ASCII (and so '/' and ':') is unchanged.
std::string MacRomanFileText(std::string_view posixBytes);
// The POSIX bytes of a Mac Roman name or path, escapes read back.
std::string PosixFileText(std::string_view macRoman);
// The same for UTF-16 catalog names (a POSIX name that is not UTF-8 has no UTF-16 form).
std::string MacRomanFileName(std::u16string_view unicodeName);
std::u16string UnicodeFileName(std::string_view macRoman);
