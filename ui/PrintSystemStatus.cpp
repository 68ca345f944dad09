#include "PrintSystemStatus.h"

#include <cups/cups.h>  // status codes and the functions' types only
#include <dlfcn.h>

namespace {

// libcups is the one Qt's CUPS print engine loaded; the program does not link it, so starting
// the window does not load it. Not loaded means no job went to CUPS.
struct LoadedCups {
    void* library = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    ~LoadedCups() {
        if (library) dlclose(library);
    }
    template <class Function>
    Function* find(const char* name) const {
        return library ? reinterpret_cast<Function*>(dlsym(library, name)) : nullptr;
    }
};

}  // namespace

QString LastPrintSystemFailure() {
    const LoadedCups cups;
    auto* lastError = cups.find<decltype(cupsLastError)>("cupsLastError");
    auto* lastErrorString = cups.find<decltype(cupsLastErrorString)>("cupsLastErrorString");
    if (!lastError || !lastErrorString) return {};
    // Status codes up to the end of the "successful" range are successes (a held job included).
    const ipp_status_t status = lastError();
    if (status <= IPP_STATUS_OK_EVENTS_COMPLETE) return {};
    const char* reason = lastErrorString();
    QString text = QString::fromUtf8(reason && *reason ? reason : "print system error").trimmed();
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}
