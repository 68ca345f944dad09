/*
 * Writes an integer through std::to_chars; 16 bytes hold even -2147483648, 11 characters long.
 */
#include <charconv>

#include "number_text.h"

namespace calc {

std::string IntegerText(std::int32_t n) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    return std::string(buffer, result.ptr);
}

}  // namespace calc
