// gate-bars: the bar table of a gate from the command line.
#include <iostream>
#include <string_view>
#include <vector>

#include "exit_codes.h"
#include "options.h"
#include "run.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const cli::ParsedCommandLine command = cli::ParseCommandLine(args);
    switch (command.kind) {
        case cli::ParsedCommandLine::Kind::Help:
            std::cout << cli::HelpText();
            return cli::kExitOk;
        case cli::ParsedCommandLine::Kind::UsageError:
            std::cerr << "gate-bars: " << command.error << "\n" << cli::UsageText();
            return cli::kExitUsage;
        case cli::ParsedCommandLine::Kind::Run:
            break;
    }
    return cli::Run(command.options, std::cout, std::cerr);
}
