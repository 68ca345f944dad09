// gate-bars: the bar table of a gate from the command line.
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "exit_codes.h"
#include "language.h"
#include "options.h"
#include "run.h"
#include "standard_output.h"

namespace {

// Everything for stdout is collected first, so a failed write can still change the status.
int Print(const std::string& text, const formats::Words& words) {
    if (const auto failure = cli::WriteAndCloseStandardOutput(text)) {
        std::cerr << "gate-bars: " << words.Fill(catalogue::Message::CliCannotWriteOutput, {cli::SystemErrorText(*failure, words)}) << "\n";
        return cli::kExitOutputFailed;
    }
    return cli::kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
    // The views point into argv, which lives as long as the process, so no argument text is copied
    // here.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const cli::ParsedCommandLine command = cli::ParseCommandLine(args);
    // The words are chosen before the switch because a usage error is told in them too;
    // command.language can be set even when the line is faulty.
    const formats::Words words = cli::MessageWords(command.language);
    switch (command.kind) {
        case cli::ParsedCommandLine::Kind::Help:
            return Print(cli::HelpText(), words);
        case cli::ParsedCommandLine::Kind::Version:
            return Print(cli::VersionText(), words);
        case cli::ParsedCommandLine::Kind::UsageError:
            std::cerr << "gate-bars: " << cli::UsageFaultText(command.fault, words) << "\n" << cli::UsageText(words);
            return cli::kExitUsage;
        case cli::ParsedCommandLine::Kind::Run:
            break;
    }
    // Run's text waits in this buffer while its errors go straight to stderr. When the status is
    // not kExitOk the buffer is dropped and stdout stays empty; otherwise Print can still turn the
    // success into kExitOutputFailed.
    std::ostringstream out;
    const int status = cli::Run(command.options, out, std::cerr);
    return status == cli::kExitOk ? Print(out.str(), words) : status;
}
