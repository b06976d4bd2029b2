// Property listings: lines of a property word, a comma and a value text, each ended by a return,
// the line writers of the common-properties listing and the words of its enumerated values.
//
// A line is, with no blanks: the word as the tables spell it, one comma, the value text unchanged
// (it may hold commas itself, so readers split at the first comma only) and a return (13). An
// empty value means the objects disagree.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/mactypes.h"

struct fred;
struct spot;

// The listing under construction by the line writers; null between listings.
extern Handle worktext;

// Each appends one whole line to worktext: the value when agree is non-zero, else the empty
// value. A line that cannot be appended (memory exhausted) is left out.
void addnum(const char* word, long agree, SInt32 value);
void addbool(const char* word, long agree, long flag);
void addstring(const char* word, long agree, ConstStr255Param text);
// The same for a value of any length; false when it could not be appended.
bool addtext(std::string_view word, long agree, std::string_view text);

// Line texts for listings built as one text.
std::string listingline(std::string_view word, std::string_view value);
std::string numberline(std::string_view word, long value);
std::string boolline(std::string_view word, bool on);
std::string pairline(std::string_view word, long a, long b);
// "left,top,right,bottom".
std::string recttext(const Rect& r);

// The point text of a line (its start and end points) or a polygon (its vertices), each point
// horizontal first; false when memory runs out.
bool pointstext(const spot& s, std::string* text);

// The transfer-mode name of an ink as the ink property gives it; "unknown" for one without.
std::string inkname(SInt16 mode, SInt16 patternform);

// A listing text as a new temporary value; 0 or 37.
short listingtonewfred(const std::string& text, fred* value);

// Words of the control codes: the sizes of a style ("large", "small", "unknown" for a code that
// no script can set), tab and arrow sizes ("large" 0, "small" 1).
std::string_view controlsizeword(SInt16 style, SInt16 code);
std::string_view smallsizeword(SInt16 code);
