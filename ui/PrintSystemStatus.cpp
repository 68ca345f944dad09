#include "PrintSystemStatus.h"

#include <cups/cups.h>

QString LastPrintSystemFailure() {
    // Status codes up to the "successful" range's end are successes (a held job included).
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return {};
    const char* reason = cupsLastErrorString();
    QString text = QString::fromUtf8(reason && *reason ? reason : ippErrorString(cupsLastError())).trimmed();
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text;
}
