// Independent reference rules for the fuzz targets.
//
// Written from the rules, not from calc's code: the number syntax as a small scanner, the
// scaling with powers of ten taken from the C library's correctly rounded strtold, and the
// general float text built on glibc's exactly rounded printf of long double. The targets
// compare calc against these and against plain properties (lengths, magnitudes).
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "x87_bridge.h"

namespace oracle {

// Stops the run with a message libFuzzer keeps next to the crashing input.
[[noreturn]] inline void Fail(const char* what, const std::string& detail) {
    std::fprintf(stderr, "\n*** invariant broken: %s\n%s\n", what, detail.c_str());
    std::fflush(stderr);
    std::abort();
}

#define FUZZ_CHECK(cond, detail)                      \
    do {                                              \
        if (!(cond)) ::oracle::Fail(#cond, (detail)); \
    } while (0)

// Printable form of a text: bytes outside 32..126 as \xNN.
inline std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c >= 32 && c < 127 && c != '"' && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        }
    }
    return out + "\"";
}

inline std::string LongDoubleBits(long double x) {
    unsigned char b[16] = {};
    std::memcpy(b, &x, 10);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02X%02X:%02X%02X%02X%02X%02X%02X%02X%02X (%.21Le)", b[9], b[8], b[7],
                  b[6], b[5], b[4], b[3], b[2], b[1], b[0], x);
    return buf;
}

// ---------------------------------------------------------------------------------------------
// The number syntax of the edit fields.

struct SyntaxResult {
    std::int32_t errorCode = 0;  // 0, else the 1-based position of the fault (length + 1 at the end)
    std::string mantissaDigits;  // integer and fraction digits read (before the fault, if any)
    std::int64_t fractionDigits = 0;
    std::int64_t exponent = 0;  // saturated far beyond any digit count, so n keeps its side of 5120
    bool negative = false;
};

inline SyntaxResult ScanNumber(std::string_view text) {
    SyntaxResult r;
    const std::size_t len = text.size();
    std::size_t i = 0;
    auto isDigit = [&](std::size_t k) { return k < len && text[k] >= '0' && text[k] <= '9'; };
    auto fault = [&](std::size_t k) {
        r.errorCode = static_cast<std::int32_t>(k + 1);
        return r;
    };
    while (i < len && text[i] == ' ') ++i;
    bool contributed = false;
    if (i < len && (text[i] == '+' || text[i] == '-')) {
        r.negative = text[i] == '-';
        ++i;
    }
    while (isDigit(i)) {
        r.mantissaDigits += text[i++];
        contributed = true;
    }
    if (i < len && text[i] == '.') {
        ++i;
        contributed = true;
        while (isDigit(i)) {
            r.mantissaDigits += text[i++];
            ++r.fractionDigits;
        }
    }
    if (i < len && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < len && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            ++i;
        }
        if (i == len) return fault(len);
        if (!isDigit(i)) return fault(i);
        std::int64_t e = 0;
        while (isDigit(i)) {
            if (e < 1'000'000'000'000) e = e * 10 + (text[i] - '0');
            ++i;
        }
        r.exponent = expNegative ? -e : e;
        contributed = true;
    }
    if (i < len) return fault(i);
    if (!contributed) return fault(len);
    return r;
}

// The whole number M of the digits, built as M * 10 + digit in extended arithmetic.
// Returns false when a step overflows (the rule then fails by overflow).
inline bool DigitsValue(const std::string& digits, long double& m) {
    m = 0;
    for (char c : digits) {
        volatile long double t = m * 10.0L;
        m = t + static_cast<long double>(c - '0');
        if (std::isinf(m)) return false;
    }
    return true;
}

// The extended real nearest to 10^k (glibc's strtold rounds correctly).
inline long double PowerOfTen(int k) {
    static std::vector<long double> cache;
    if (cache.empty()) {
        cache.resize(5121);
        for (int j = 0; j <= 5120; ++j) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "1e%d", j);
            cache[static_cast<std::size_t>(j)] = std::strtold(buf, nullptr);
        }
    }
    return cache[static_cast<std::size_t>(k)];
}

struct NumberValue {
    bool overflow = false;  // the rule fails by overflow
    long double value = 0;
};

// The value of a text that matches the syntax.
inline NumberValue ValueOfNumber(const SyntaxResult& s) {
    NumberValue out;
    long double m;
    if (!DigitsValue(s.mantissaDigits, m)) {
        out.overflow = true;
        return out;
    }
    const std::int64_t n = s.exponent - s.fractionDigits;
    long double v;
    if (n >= 5120) {
        v = INFINITY;
    } else if (n <= -5120) {
        v = 0;
    } else {
        const int a = static_cast<int>(n < 0 ? -n : n);
        const int f1 = a % 32, f2 = 32 * ((a / 32) % 16), f3 = 512 * (a / 512);
        v = m;
        // A factor of 10^0 is exact, so applying it where the rule skips it changes nothing.
        for (int f : {f1, f2, f3}) {
            volatile long double p = PowerOfTen(f);
            v = n > 0 ? v * p : v / p;
            if (std::isinf(v)) {
                out.overflow = true;
                return out;
            }
        }
    }
    out.value = s.negative ? -v : v;
    return out;
}

// ---------------------------------------------------------------------------------------------
// The general float text and the seven-character field.

struct DecimalDigits {
    std::string digits;  // 1 to 15 digits, first not 0, no trailing zeros
    int e = 0;           // |x| = 0.digits * 10^e
};

// |x| (finite, non-zero) rounded to 18 digits (ties to even), then cut to 15 by the d16 rule.
inline DecimalDigits FifteenDigits(long double x) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17Le", std::fabs(x));  // d.ddddddddddddddddde[+-]X
    std::string d18;
    d18 += buf[0];
    d18.append(buf + 2, 17);
    const int e10 = std::atoi(std::strchr(buf, 'e') + 1);
    DecimalDigits r;
    r.e = e10 + 1;
    std::string d15 = d18.substr(0, 15);
    if (d18[15] >= '5') {
        int k = 14;
        while (k >= 0 && d15[static_cast<std::size_t>(k)] == '9') d15[static_cast<std::size_t>(k--)] = '0';
        if (k < 0) {
            d15 = "1";
            r.e += 1;
        } else {
            d15[static_cast<std::size_t>(k)] = static_cast<char>(d15[static_cast<std::size_t>(k)] + 1);
        }
    }
    while (d15.size() > 1 && d15.back() == '0') d15.pop_back();
    r.digits = d15;
    return r;
}

inline std::string RefFloatText(long double x, std::string_view sep) {
    if (std::isnan(x)) return "NAN";
    if (std::isinf(x)) return x < 0 ? "-INF" : "INF";
    if (x == 0) return "0";
    const DecimalDigits d = FifteenDigits(x);
    const std::string& D = d.digits;
    const int n = static_cast<int>(D.size());
    std::string out = std::signbit(x) ? "-" : "";
    if (d.e > 15 || d.e < -3) {
        out += D[0];
        if (n > 1) {
            out += sep;
            out += D.substr(1);
        }
        out += 'E';
        out += std::to_string(d.e - 1);
    } else if (d.e >= 1) {
        if (n <= d.e) {
            out += D + std::string(static_cast<std::size_t>(d.e - n), '0');
        } else {
            out += D.substr(0, static_cast<std::size_t>(d.e));
            out += sep;
            out += D.substr(static_cast<std::size_t>(d.e));
        }
    } else {
        out += "0";
        out += sep;
        out += std::string(static_cast<std::size_t>(-d.e), '0');
        out += D;
    }
    return out;
}

// Characters of a text made of ASCII and separators (each separator one character).
inline std::vector<std::string> Characters(std::string_view text, std::string_view sep) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!sep.empty() && text.substr(i, sep.size()) == sep) {
            out.emplace_back(sep);
            i += sep.size();
        } else {
            out.emplace_back(1, text[i++]);
        }
    }
    return out;
}

// 10^-10 rounded to the nearest extended real.
inline long double FieldOffset() {
    static const long double k = std::strtold("1e-10", nullptr);
    return k;
}

// FloatText of x itself, padded with spaces on the right to 7 characters, never cut.
inline std::string FullField(double x, std::string_view sep) {
    std::string full = RefFloatText(x, sep);
    const std::size_t chars = Characters(full, sep).size();
    if (chars < 7) full += std::string(7 - chars, ' ');
    return full;
}

// The fields FormatField may give (one). Where cutting or padding would show another number
// the field is the value's own text padded with spaces, never cut: an exponent form, more than
// 7 characters before the separator, or a whole number of fewer than 7 characters (123456 + k
// has 16 digits and is written "123456"; six padding zeros would show ten times the number).
inline std::vector<std::string> RefFormatFields(double x, std::string_view sep) {
    if (x == 0) return {"0" + std::string(sep) + "00000"};
    volatile long double wide = x;
    const long double s = x > 0 ? wide + FieldOffset() : wide - FieldOffset();
    const std::string t = RefFloatText(s, sep);
    const std::size_t beforeSep = sep.empty() ? t.npos : t.find(sep);
    const std::size_t intLen = beforeSep == t.npos ? t.size() : beforeSep;
    const bool wholeAndShort = std::isfinite(s) && beforeSep == t.npos && t.size() < 7;
    if (t.find('E') != t.npos || intLen > 7 || wholeAndShort) return {FullField(x, sep)};
    auto cut = [&](const std::string& padded) {
        const auto chars = Characters(padded, sep);
        std::string out;
        for (std::size_t i = 0; i < 7; ++i) out += chars[i];
        return out;
    };
    return {cut(t + "000000")};
}

// ---------------------------------------------------------------------------------------------
// The integer rule of the spin field.

inline bool SpinInteger(std::string_view text, std::int32_t& value) {
    std::size_t i = 0;
    const std::size_t len = text.size();
    while (i < len && text[i] == ' ') ++i;
    auto hexDigit = [](char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // Hexadecimal form: "$", "x", "X", "0x", "0X", then hex digits.
    std::size_t h = i;
    bool hex = false;
    if (h < len && (text[h] == '$' || text[h] == 'x' || text[h] == 'X')) {
        ++h;
        hex = true;
    } else if (h + 1 < len && text[h] == '0' && (text[h + 1] == 'x' || text[h + 1] == 'X')) {
        h += 2;
        hex = true;
    }
    if (hex) {
        if (h == len) return false;
        std::uint64_t v = 0;
        for (; h < len; ++h) {
            const int d = hexDigit(text[h]);
            if (d < 0) return false;
            v = v * 16 + static_cast<std::uint64_t>(d);
            if (v >= (std::uint64_t{1} << 32)) return false;
        }
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
        return true;
    }
    bool negative = false;
    if (i < len && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == len) return false;
    std::int64_t v = 0;
    for (; i < len; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
        if (v > 2147483648LL) return false;
    }
    if (negative) v = -v;
    if (v > 2147483647LL || v < -2147483648LL) return false;
    value = static_cast<std::int32_t>(v);
    return true;
}

}  // namespace oracle
