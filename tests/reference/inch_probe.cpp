// Answers inch_reference.py, one line per question on standard input; a 64-bit real travels
// as its bit pattern in hexadecimal (every target's library writes integers):
//   "read TEXT"                  -> the millimetres' bits, or "none"
//   "show DENOMINATOR FEET BITS" -> InchText of the real with these bits (FEET 0 or 1)
#include <charconv>
#include <cstdint>
#include <iostream>
#include <string>

#include "double_bits.h"
#include "inch_length.h"

namespace {

std::string Hex(double x) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, calc::BitsOfDouble(x), 16).ptr);
}

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.starts_with("read ")) {
            const auto millimetres = calc::InchTextToMillimetres(std::string_view(line).substr(5));
            std::cout << (millimetres ? Hex(*millimetres) : "none") << "\n";
        } else if (line.starts_with("show ")) {
            std::uint32_t denominator = 0;
            int feet = 0;
            std::uint64_t bits = 0;
            const char* at = line.c_str() + 5;
            const char* end = line.c_str() + line.size();
            at = std::from_chars(at, end, denominator).ptr + 1;
            at = std::from_chars(at, end, feet).ptr + 1;
            std::from_chars(at, end, bits, 16);
            std::cout << calc::InchText(calc::DoubleFromBits(bits), {denominator, feet != 0}) << "\n";
        } else {
            std::cout << "?\n";
        }
    }
    return 0;
}
