#include "job_run.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "decimal_separator.h"
#include "exit_codes.h"
#include "job_drawing.h"
#include "job_output.h"
#include "number_text.h"
#include "text_output.h"
#include "whole_file.h"

namespace cli {
namespace {

// The whole file, or why it could not be read.
std::optional<std::string> ReadWhole(const std::string& path, std::string& text) {
    std::ostringstream content;
    if (path == "-") {
        content << std::cin.rdbuf();
        if (std::cin.bad()) return std::string("read error");
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file) return std::string(std::strerror(errno));
        content << file.rdbuf();
        if (file.bad()) return std::string(std::strerror(errno));
    }
    text = content.str();
    return std::nullopt;
}

// What the options add after each panel's total: the report lines, the workshop block.
std::vector<std::string> AfterTotals(const formats::JobResult& result, const Options& options, const std::string& separator) {
    std::vector<std::string> texts;
    for (const formats::JobPanelTable& panel : result.panels) {
        std::string text;
        if (options.report) text += ReportText(panel.state, separator);
        if (options.workshop) {
            for (const std::string& line : formats::WorkshopLines(panel.workshop, panel.state, separator)) text += line + "\n";
        }
        texts.push_back(text);
    }
    return texts;
}

}  // namespace

int RunJob(const std::string& path, const Options& options, std::ostream& out, std::ostream& err) {
    std::string content;
    if (const auto failure = ReadWhole(path, content)) {
        err << "gate-bars: cannot read " << (path == "-" ? std::string("standard input") : path) << ": " << *failure << "\n";
        return kExitCannotRead;
    }
    auto read = formats::ReadJobFile(content);
    if (const auto* error = std::get_if<formats::JobFileError>(&read)) {
        err << "gate-bars: " << (path == "-" ? std::string("standard input") : path) << ": " << error->message << "\n";
        return kExitBadJobFile;
    }
    const formats::Job& job = std::get<formats::Job>(read);
    const std::string separator = options.separator.value_or(calc::ReadDecimalSeparator());
    auto planned = formats::PlanJob(job, separator);
    if (const auto* error = std::get_if<formats::JobPlanError>(&planned)) {
        err << "gate-bars: " << error->message << "\n";
        return kExitBadInput;
    }
    const formats::JobResult& result = std::get<formats::JobResult>(planned);
    if (options.SvgToStandardOutput()) {
        out << formats::JobSvgDrawing(job, result, separator);
        return kExitOk;
    }
    std::string text;
    switch (options.format) {
        case OutputFormat::Text: text = formats::JobText(job, result, separator, AfterTotals(result, options, separator)); break;
        case OutputFormat::Csv: text = formats::JobCsvText(job, result); break;
        case OutputFormat::Json: text = formats::JobJsonText(job, result); break;
    }
    if (options.svgFile) {
        if (const auto failure = ReplaceFileWhole(*options.svgFile, formats::JobSvgDrawing(job, result, separator))) {
            err << "gate-bars: cannot write " << *options.svgFile << ": " << *failure << "\n";
            return kExitCannotWrite;
        }
    }
    out << text;
    return kExitOk;
}

}  // namespace cli
