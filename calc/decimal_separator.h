// The decimal separator the program writes: read in one place, handed to the text functions.
#pragma once

#include <string>

namespace calc {

/// The first character (UTF-8) of the decimal separator of the user's locale as set in the
/// environment (LC_ALL, LC_NUMERIC, LANG); "." when it cannot be read.
std::string ReadDecimalSeparator();

/// The first UTF-8 character of text, or "" for an empty text.
std::string FirstCharacter(const std::string& text);

}  // namespace calc
