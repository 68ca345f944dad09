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
#include "job_file.h"
#include "job_output.h"
#include "plan_refusal_text.h"
#include "language.h"
#include "number_text.h"
#include "text_output.h"
#include "whole_file.h"

namespace cli {
namespace {

// The whole file, or why it could not be read.
std::optional<std::string> ReadWhole(const std::string& path, std::string& text, const formats::Words& words) {
    std::ostringstream content;
    if (path == "-") {
        content << std::cin.rdbuf();
        if (std::cin.bad()) return words.Text(catalogue::Message::CliReadError);
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file) return std::string(std::strerror(errno));
        content << file.rdbuf();
        if (file.bad()) return std::string(std::strerror(errno));
    }
    text = content.str();
    return std::nullopt;
}

// The language of a job's own texts: --language, else the locale's. A Czech locale, like one
// without a catalogue, keeps the texts a job has always had (English around the window's Czech
// tables), so that what reads them today reads the same bytes.
std::optional<catalogue::Language> JobLanguage(const Options& options) {
    if (options.language) return options.language;
    const auto language = LocaleLanguage(ProcessEnvironment);
    if (language == catalogue::Language::Cs) return std::nullopt;
    return language;
}

// The presentation of the panels' tables, reports and workshop figures: the job's language, else
// the window's Czech; lengths in the unit asked for.
formats::Presentation TablePresentation(const Options& options) {
    formats::Presentation presentation;
    if (const auto language = JobLanguage(options)) presentation.language = *language;
    presentation.unit = options.units;
    presentation.inches = options.inches;
    return presentation;
}

// The job's words: today's without a language or unit asked for; else its texts and tables in them.
formats::JobWords JobWordsOf(const job::JobResult& result, const Options& options, const std::string& separator) {
    formats::JobWords words;
    const auto language = JobLanguage(options);
    if (language) words.presentation.language = *language;
    words.chosen = language.has_value();
    words.presentation.unit = options.units;
    words.presentation.inches = options.inches;
    if (words.chosen || words.presentation.InInches()) {
        const formats::Presentation tables = TablePresentation(options);
        for (const job::JobPanelTable& panel : result.panels) words.tables.push_back(TableText(panel.state, separator, tables));
    }
    return words;
}

// What the options add after each panel's total: the report lines, the workshop block.
std::vector<std::string> AfterTotals(const job::JobResult& result, const Options& options, const std::string& separator) {
    const formats::Presentation presentation = TablePresentation(options);
    std::vector<std::string> texts;
    for (const job::JobPanelTable& panel : result.panels) {
        std::string text;
        if (options.report) text += ReportText(panel.state, separator, presentation);
        if (options.workshop) {
            for (const std::string& line : formats::WorkshopLines(panel.workshop, panel.state, separator, presentation)) {
                text += line + "\n";
            }
        }
        texts.push_back(text);
    }
    return texts;
}

// --decimal-separator, else the mark of the language asked for, else the locale's.
std::string JobSeparator(const Options& options) {
    if (options.separator) return *options.separator;
    if (options.language) return LanguageDecimalSeparator(*options.language);
    return calc::ReadDecimalSeparator();
}

}  // namespace

int RunJob(const std::string& path, const Options& options, const formats::Words& words, std::ostream& out, std::ostream& err) {
    using catalogue::Message;
    const std::string file = path == "-" ? words.Text(Message::CliStandardInput) : path;
    std::string content;
    if (const auto failure = ReadWhole(path, content, words)) {
        err << "gate-bars: " << words.Fill(Message::CliCannotRead, {file, SystemErrorText(*failure, words)}) << "\n";
        return kExitCannotRead;
    }
    auto read = formats::ReadJobFile(content, formats::JobUnits{options.units == formats::LengthUnit::Inches});
    if (const auto* error = std::get_if<formats::JobFileError>(&read)) {
        err << "gate-bars: " << words.Fill(Message::JobFileRefused, {file, formats::JobFileErrorText(*error, words)}) << "\n";
        return kExitBadJobFile;
    }
    const job::Job& job = std::get<job::Job>(read);
    const std::string separator = JobSeparator(options);
    auto planned = job::PlanJob(job, separator);
    if (const auto* refusal = std::get_if<job::JobPlanRefusal>(&planned)) {
        err << "gate-bars: " << formats::JobPlanRefusalText(job, *refusal, separator, words) << "\n";
        return kExitBadInput;
    }
    const job::JobResult& result = std::get<job::JobResult>(planned);
    const formats::DrawingLabels labels(separator, TablePresentation(options).InchesShown(), words.language);
    if (options.SvgToStandardOutput()) {
        out << formats::JobSvgDrawing(job, result, labels);
        return kExitOk;
    }
    std::string text;
    switch (options.format) {
        case OutputFormat::Text: text = formats::JobText(job, result, separator, AfterTotals(result, options, separator), JobWordsOf(result, options, separator));
            break;
        case OutputFormat::Csv: text = formats::JobCsvText(job, result, JobWordsOf(result, options, separator)); break;
        case OutputFormat::Json: text = formats::JobJsonText(job, result, JobWordsOf(result, options, separator)); break;
    }
    if (options.svgFile) {
        if (const auto failure = ReplaceFileWhole(*options.svgFile, formats::JobSvgDrawing(job, result, labels))) {
            err << "gate-bars: " << words.Fill(Message::CliCannotWrite, {*options.svgFile, SystemErrorText(*failure, words)}) << "\n";
            return kExitCannotWrite;
        }
    }
    out << text;
    return kExitOk;
}

}  // namespace cli
