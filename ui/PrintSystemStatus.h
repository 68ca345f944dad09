// What the print system (CUPS) said about the last request made on this thread.
#pragma once

#include <QString>

/// The print system's own reason when the last CUPS request of this thread failed, without
/// a final full stop (the error box adds one); empty when it succeeded. Qt's print engine
/// sends a job with cupsPrintFile as its painter ends and drops the result, so this is read
/// right after QPainter::end on the same thread, from the libcups that engine loaded.
QString LastPrintSystemFailure();
