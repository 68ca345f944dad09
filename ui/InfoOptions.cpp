/*
 * Looks through the arguments for the two options, writes the matching text through Print and
 * hands back its status, 0 or 74, while an empty result means neither was given.
 */
#include "InfoOptions.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "app_info.h"

namespace {

std::string HelpText() {
    return "Usage: branky [--version | --help]\n"
           "Opens the Branky window (in Czech): enter the gate's width, the length of the end bars,\n"
           "the rise or drop at the centre, the number of gaps, the bar thickness and the machining\n"
           "allowance, pick the shape (arc, inverted arc, roof, inverted roof), and it lists every\n"
           "bar's length and the distance of its centre from the edge, with the total length of\n"
           "material, and prints the table. gate-bars does the same on the command line.\n"
           "Qt's own options (-platform, -style, ...) are passed on to Qt.\n";
}

// 74 (EX_IOERR) when the text cannot be written, as gate-bars does.
int Print(const std::string& text) {
    // Flushing brings out errors that buffering would hide, such as a full disk.
    const bool written = std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    // The close comes first in the condition so that it runs even after a failed write; stdout is
    // unusable from here on.
    if (std::fclose(stdout) != 0 || !written) {
        std::fputs("branky: cannot write to standard output\n", stderr);
        return 74;
    }
    return 0;
}

}  // namespace

std::optional<int> AnswerInfoOption(int argc, char* argv[]) {
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help") return Print(HelpText());
        // Only noted, so a later --help still wins: "--version --help" prints the help text.
        if (arg == "--version") version = true;
    }
    if (version) return Print(std::string("branky (Branky) ") + app_info::kVersion + "\n");
    return std::nullopt;
}
