#include "decimal_separator.h"

#include "utf8.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#else
#include <clocale>
#include <langinfo.h>
#include <locale.h>
#endif

namespace calc {

std::string FirstCharacter(const std::string& text) { return text.substr(0, utf8::PrefixBytes(text, 1)); }

#if defined(__EMSCRIPTEN__)

// WebAssembly has no locale files. Under node, the locale that glibc would pick (LC_ALL, then
// LC_NUMERIC, then LANG) is asked of the JavaScript engine, for a name of the usual form
// "cs_CZ.UTF-8"; anything else, and a page in a browser, gives "." here.
EM_JS(void, LocaleDecimalSeparator, (char* buffer, int size), {
  var separator = ".";
  if (typeof process !== "undefined" && process.env) {
    var env = process.env;
    var name = env.LC_ALL || env.LC_NUMERIC || env.LANG || "";
    var match = /^([a-z]{2,3})_([A-Z]{2})([.][A-Za-z0-9-]+)?(@[A-Za-z0-9]+)?/.exec(name);
    if (match && match[0].length === name.length && typeof Intl !== "undefined") {
      var tag = match[1] + "-" + match[2];
      if (Intl.NumberFormat.supportedLocalesOf([tag]).length > 0) {
        var parts = new Intl.NumberFormat(tag).formatToParts(1.5);
        for (var i = 0; i < parts.length; i++) {
          if (parts[i].type === "decimal") separator = parts[i].value;
        }
      }
    }
  }
  stringToUTF8(separator, buffer, size);
});

std::string ReadDecimalSeparator() {
    char buffer[16] = {};
    LocaleDecimalSeparator(buffer, sizeof buffer);
    const std::string separator = FirstCharacter(buffer);
    return separator.empty() ? "." : separator;
}

#else

std::string ReadDecimalSeparator() {
    // A private locale object: the process-wide C locale is neither read nor changed.
    locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    std::string separator = FirstCharacter(radix ? std::string(radix) : std::string());
    freelocale(user);
    return separator.empty() ? "." : separator;
}

#endif

}  // namespace calc
