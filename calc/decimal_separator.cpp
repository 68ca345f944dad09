#include "decimal_separator.h"

#include <clocale>
#include <langinfo.h>
#include <locale.h>

namespace calc {

std::string FirstCharacter(const std::string& text) {
    if (text.empty()) return {};
    std::size_t length = 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) ++length;
    return text.substr(0, length);
}

std::string ReadDecimalSeparator() {
    // A private locale object: the process-wide C locale is neither read nor changed.
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    std::string separator = FirstCharacter(radix ? std::string(radix) : std::string());
    freelocale(user);
    return separator.empty() ? "." : separator;
}

}  // namespace calc
