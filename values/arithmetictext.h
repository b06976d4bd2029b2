// Arithmetic over plain text, for numbers that come from data rather than from a script: decimal
// numbers, + - * /, signs and parentheses. Nothing in the text can name a variable, a property, a
// function or a handler, so reading it never runs anything.
#pragma once

#include <cstddef>
#include <string_view>

// Reads the expression at the start of the text (spaces around its parts skipped): true with the
// value and the bytes read; false when no expression starts there, it nests too deeply, or its
// value is not finite (a division by zero).
bool readarithmetic(std::string_view text, double* value, std::size_t* used);
