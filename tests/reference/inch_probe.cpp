// Answers inch_reference.py, one line per question on standard input:
//   "read TEXT"               -> the millimetres as a hexadecimal float, or "none"
//   "show DENOMINATOR FEET X" -> InchText of the hexadecimal float X (FEET 0 or 1)
#include <charconv>
#include <iostream>
#include <string>

#include "inch_length.h"

namespace {

std::string Hex(double x) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::hex).ptr;
    return std::string(buffer, end);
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
            double x = 0;
            const char* at = line.c_str() + 5;
            const char* end = line.c_str() + line.size();
            at = std::from_chars(at, end, denominator).ptr + 1;
            at = std::from_chars(at, end, feet).ptr + 1;
            std::from_chars(at, end, x, std::chars_format::hex);
            std::cout << calc::InchText(x, {denominator, feet != 0}) << "\n";
        } else {
            std::cout << "?\n";
        }
    }
    return 0;
}
