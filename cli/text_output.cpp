#include "text_output.h"

#include "app_info.h"
#include "report_lines.h"

namespace cli {

std::string TableText(const calc::ComputeState& state) {
    std::string text;
    for (const std::string& line : state.result.lines) text += line + "\n";
    text += state.total.text + "\n";
    return text;
}

std::string ReportText(const calc::ComputeState& state, std::string_view separator) {
    const calc::ReportFooter footer{app_info::kAuthorLine, app_info::kWebAddress};
    std::string text;
    for (const std::string& line : calc::ReportLines(state, footer, separator)) text += line + "\n";
    return text;
}

}  // namespace cli
