/*
 * Writes a planned job as text for people, as JSON and as CSV. The three outputs read the same job
 * and result, and group the pieces of each profile's plan with CutList, so their cut lists agree.
 * A use or piece carries a source and an index called panel; the source tells whether that index
 * counts in job.panels, job.gates or job.pieces, so the two must be read together. The text goes
 * through words for its messages, member names and length figures, while JSON and CSV keep fixed
 * keys, unchanged member names and lengths in millimetres.
 */
#include "job_output.h"

#include "cut_list.h"
#include "gate_json.h"
#include "gate_text.h"
#include "json_document.h"
#include "json_output.h"
#include "number_text.h"
#include "shortest_number.h"

namespace formats {
namespace {

using Json = nlohmann::ordered_json;

// The singular message is for exactly one bar; the numbers go in as one text, such as "1, 2, 5".
std::string BarNumbers(const std::vector<std::int32_t>& bars, const JobWords& words) {
    std::string numbers;
    for (std::size_t i = 0; i < bars.size(); ++i) numbers += (i > 0 ? ", " : "") + calc::IntegerText(bars[i]);
    return words.presentation.Fill(bars.size() == 1 ? catalogue::Message::JobBar : catalogue::Message::JobBars, {numbers});
}

// A quantity of 1 adds nothing, 3 adds " (3x)" with its leading space, so callers append it
// straight to a name.
std::string Times(std::int32_t quantity) { return quantity > 1 ? " (" + calc::IntegerText(quantity) + "x)" : ""; }

std::string Joined(const std::vector<std::string>& texts, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < texts.size(); ++i) text += (i > 0 ? std::string(separator) : "") + texts[i];
    return text;
}

// A panel's use lists bar numbers, a gate's use lists members, and a loose piece has just its
// name. The panel case leaves the switch and is handled after it, so that the function returns on
// every path.
std::string UseText(const job::Job& job, const CutListUse& use, const JobWords& words) {
    switch (use.source) {
        case job::PieceSource::GateMember: {
            // For this source the index counts in job.gates, despite its name.
            const job::JobGate& gate = job.gates[use.panel];
            std::vector<std::string> members;
            // Translated for the reader here; JSON and CSV write the same members unchanged.
            for (const std::string& member : use.members) members.push_back(words.MemberName(member));
            return gate.name + Times(gate.quantity) + " " + Joined(members, ", ");
        }
        case job::PieceSource::LoosePiece: return job.pieces[use.panel].name + Times(job.pieces[use.panel].quantity);
        case job::PieceSource::PanelBar: break;
    }
    const job::JobPanel& panel = job.panels[use.panel];
    return panel.name + Times(panel.quantity) + " " + BarNumbers(use.bars, words);
}

// The name, quantity and profile-independent label of a use, for JSON and CSV.
const std::string& UseName(const job::Job& job, const CutListUse& use) {
    // Follows the same choice of list as UseText. The result refers to a string inside job, so it
    // must not outlive the job.
    switch (use.source) {
        case job::PieceSource::GateMember: return job.gates[use.panel].name;
        case job::PieceSource::LoosePiece: return job.pieces[use.panel].name;
        case job::PieceSource::PanelBar: break;
    }
    return job.panels[use.panel].name;
}

// Must pick the same list as UseName, or a row would pair one item's name with another's quantity.
std::int32_t UseQuantity(const job::Job& job, const CutListUse& use) {
    switch (use.source) {
        case job::PieceSource::GateMember: return job.gates[use.panel].quantity;
        case job::PieceSource::LoosePiece: return job.pieces[use.panel].quantity;
        case job::PieceSource::PanelBar: break;
    }
    return job.panels[use.panel].quantity;
}

// Takes 64 bits, because the totals over a whole plan are kept wider than the numbers of single
// bars.
std::string Count(std::int64_t n) { return std::to_string(n); }

// Gate members and loose pieces end in " = " and the figure. A panel's bar passes the bare figure
// to its message instead, which settles the wording and order itself.
std::string PieceText(const job::Job& job, const job::JobPiece& piece, std::string_view separator, const JobWords& words) {
    const std::string figure = words.Figure(piece.cutLength, separator);
    const std::string length = " = " + figure;
    switch (piece.source) {
        case job::PieceSource::GateMember: return job.gates[piece.panel].name + " " + words.MemberName(piece.member) + length;
        case job::PieceSource::LoosePiece: return job.pieces[piece.panel].name + length;
        case job::PieceSource::PanelBar: break;
    }
    return words.presentation.Fill(catalogue::Message::JobPanelPiece, {job.panels[piece.panel].name, calc::IntegerText(piece.bar), figure});
}

// The leftovers' lengths: in millimetres the figures with the unit once at the end, as given.
std::string LeftoverLengths(const job::JobProfile& profile, std::string_view separator, const JobWords& words) {
    // With inches each length is formatted on its own by words.Figure; the figures are then
    // complete, and the unit message at the end is skipped.
    std::string figures;
    for (std::size_t i = 0; i < profile.leftovers.size(); ++i) {
        const double length = profile.leftovers[i];
        figures += (i > 0 ? ", " : "") + (words.presentation.InInches() ? words.Figure(length, separator) : calc::FloatText(length, separator));
    }
    if (words.presentation.InInches()) return figures;
    return words.presentation.Fill(catalogue::Message::UnitMillimetres, {figures});
}

// RFC 4180: a field with a comma, a quote or a line break goes in quotes, its quotes doubled.
std::string CsvField(const std::string& text) {
    // A name such as Gate "A", left becomes "Gate ""A"", left". Text without these characters is
    // returned unchanged.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

}  // namespace

// The order is panels, gates, then for each profile its cut list and its plan. Blank lines are put
// in front of a block and not behind it, so the text neither starts nor ends with one added here.
std::string JobText(const job::Job& job, const job::JobResult& result, std::string_view separator,
                    const std::vector<std::string>& afterTotal, const JobWords& words) {
    std::string text;
    for (std::size_t p = 0; p < job.panels.size(); ++p) {
        const job::JobPanel& panel = job.panels[p];
        if (p > 0) text += "\n";
        text += words.presentation.Fill(catalogue::Message::JobPanel, {panel.name, calc::IntegerText(panel.quantity),
                                                                       job.profiles[panel.profile].name}) + "\n";
        // A prepared table replaces the panel's own lines and total. Comparing with the size lets
        // words.tables be empty or shorter than the panels. The table is added as it is, so it
        // must bring its own line ends.
        if (p < words.tables.size()) {
            text += words.tables[p];
        } else {
            for (const std::string& line : result.panels[p].state.result.lines) text += line + "\n";
            text += result.panels[p].state.total.text + "\n";
        }
        // Also matched by index and added as it is, so it needs its own line end as well.
        if (p < afterTotal.size()) text += afterTotal[p];
    }
    for (std::size_t g = 0; g < job.gates.size(); ++g) {
        // Leaves out the blank line just for the first gate of a job without panels, where it
        // would open the text.
        if (g > 0 || !job.panels.empty()) text += "\n";
        for (const std::string& line : GateLines(job, g, result.gates[g], separator, words)) text += line + "\n";
    }
    for (const job::ProfilePlan& plan : result.plans) {
        // No condition is needed here, because a plan comes after at least one panel, gate or
        // loose piece.
        text += "\n";
        for (const std::string& line : CutListLines(job, plan, separator, words)) text += line + "\n";
        text += "\n";
        for (const std::string& line : ProfilePlanLines(job, plan, separator, words)) text += line + "\n";
    }
    return text;
}

// Starts with a heading for the profile, then gives one line per cut length with its total count
// and the places where it is used.
std::vector<std::string> CutListLines(const job::Job& job, const job::ProfilePlan& plan, std::string_view separator, const JobWords& words) {
    std::vector<std::string> lines{words.presentation.Fill(catalogue::Message::JobCutList, {job.profiles[plan.profile].name})};
    for (const CutListEntry& entry : CutList(plan.pieces)) {
        std::string uses;
        // The first use brings its own leading space and the later ones "; ", so the message
        // receives text like " A; B".
        for (std::size_t i = 0; i < entry.uses.size(); ++i) uses += (i > 0 ? "; " : " ") + UseText(job, entry.uses[i], words);
        lines.push_back(words.presentation.Fill(catalogue::Message::JobCutLine,
                                                {words.Length(entry.cutLength, separator), Count(entry.count), uses}));
    }
    return lines;
}

// Gives the heading, one line per bar and then the totals. Lines for leftovers, mass and price
// appear only where there is something to say.
std::vector<std::string> ProfilePlanLines(const job::Job& job, const job::ProfilePlan& plan, std::string_view separator, const JobWords& words) {
    const job::JobProfile& profile = job.profiles[plan.profile];
    const Presentation& say = words.presentation;
    std::string heading = say.Fill(catalogue::Message::JobPlan, {profile.name, words.Given(profile.stockLength, separator),
                                                                 words.Given(profile.kerf, separator)});
    if (!profile.leftovers.empty()) heading += say.Fill(catalogue::Message::JobLeftovers, {LeftoverLengths(profile, separator, words)});
    std::vector<std::string> lines{heading};
    // Counts new bars only. A leftover is named by its length, so with a leftover first and two
    // new bars after it, the new ones are still numbered 1 and 2.
    std::int64_t stockNumber = 0;
    for (const job::JobStockBar& bar : plan.stockBars) {
        std::string line = bar.leftover ? say.Fill(catalogue::Message::JobLeftover, {words.Given(bar.length, separator)})
                                        : say.Fill(catalogue::Message::JobStockBar, {Count(++stockNumber)});
        // Each piece ends in a comma, the last one too, because the offcut follows on the same
        // line.
        for (const job::JobPiece& piece : bar.pieces) line += " " + PieceText(job, piece, separator, words) + ",";
        lines.push_back(line + say.Fill(catalogue::Message::JobOffcut, {words.Figure(bar.offcut, separator)}));
    }
    // Without a proof the line also gives the lower bound, so the reader sees how far the count
    // could still fall.
    lines.push_back(plan.proven ? say.Fill(catalogue::Message::JobNewBarsFewest, {Count(plan.newStockBarCount)})
                                : say.Fill(catalogue::Message::JobNewBarsUnproven, {Count(plan.newStockBarCount), Count(plan.lowerBound)}));
    // Depends on the leftovers on hand and not on those used, so a plan that uses none of them
    // says so.
    if (!profile.leftovers.empty()) {
        lines.push_back(say.Fill(catalogue::Message::JobLeftoversUsed,
                                 {Count(plan.leftoversUsed), Count(static_cast<std::int64_t>(profile.leftovers.size()))}));
    }
    lines.push_back(say.Fill(catalogue::Message::JobWaste, {words.Length(plan.totalWaste, separator)}));
    // Mass and price are optional results. A missing one drops its line here, while the JSON
    // writes null.
    if (plan.mass) {
        lines.push_back(say.Fill(catalogue::Message::JobMass, {say.Fill(catalogue::Message::UnitKilograms, {HundredthsText(*plan.mass, separator)})}));
    }
    if (plan.price) lines.push_back(say.Fill(catalogue::Message::JobPrice, {HundredthsText(*plan.price, separator)}));
    return lines;
}

// Builds the document in parts and joins them at the end. The ordered JSON type keeps keys in the
// order they are added, so the order of the statements is the order in the file.
std::string JobJsonText(const job::Job& job, const job::JobResult& result, const JobWords& words) {
    Json panels = Json::array();
    for (std::size_t p = 0; p < job.panels.size(); ++p) {
        const job::JobPanel& panel = job.panels[p];
        Json entry = {{"name", panel.name}, {"quantity", panel.quantity}, {"profile", job.profiles[panel.profile].name}};
        // The panel's table exists as JSON text, so it is parsed back and its keys are added to
        // the entry one by one. A key equal to name, quantity or profile would replace the value
        // set above.
        const Json table = Json::parse(JsonText(result.panels[p].state, panel.shape, result.panels[p].gapCount, nullptr, &result.panels[p].workshop));
        for (auto it = table.begin(); it != table.end(); ++it) entry[it.key()] = it.value();
        panels.push_back(std::move(entry));
    }
    // Both objects are keyed by the profile's name, so they rely on the names being distinct.
    Json cutList = Json::object(), plans = Json::object();
    for (const job::ProfilePlan& plan : result.plans) {
        const job::JobProfile& profile = job.profiles[plan.profile];
        Json entries = Json::array();
        for (const CutListEntry& entry : CutList(plan.pieces)) {
            Json uses = Json::array();
            for (const CutListUse& use : entry.uses) {
                // The first key tells the reader what kind of use it is: panel, gate or piece. A
                // loose piece has nothing to number, so it carries no list.
                switch (use.source) {
                    case job::PieceSource::PanelBar:
                        uses.push_back({{"panel", UseName(job, use)}, {"quantity", UseQuantity(job, use)}, {"bars", use.bars}});
                        break;
                    case job::PieceSource::GateMember:
                        uses.push_back({{"gate", UseName(job, use)}, {"quantity", UseQuantity(job, use)}, {"members", use.members}});
                        break;
                    case job::PieceSource::LoosePiece:
                        uses.push_back({{"piece", UseName(job, use)}, {"quantity", UseQuantity(job, use)}});
                        break;
                }
            }
            entries.push_back({{"cutLength", entry.cutLength}, {"count", entry.count}, {"uses", uses}});
        }
        cutList[profile.name] = entries;
        Json bars = Json::array();
        for (const job::JobStockBar& bar : plan.stockBars) {
            Json pieces = Json::array();
            for (const job::JobPiece& piece : bar.pieces) {
                // The same three kinds as in the cut list, but one entry per piece, in the order
                // in which the plan holds them on the bar.
                switch (piece.source) {
                    case job::PieceSource::PanelBar:
                        pieces.push_back({{"panel", job.panels[piece.panel].name}, {"bar", piece.bar}, {"cutLength", piece.cutLength}});
                        break;
                    case job::PieceSource::GateMember:
                        pieces.push_back({{"gate", job.gates[piece.panel].name}, {"member", piece.member}, {"cutLength", piece.cutLength}});
                        break;
                    case job::PieceSource::LoosePiece:
                        pieces.push_back({{"piece", job.pieces[piece.panel].name}, {"cutLength", piece.cutLength}});
                        break;
                }
            }
            bars.push_back({{"length", bar.length}, {"leftover", bar.leftover}, {"pieces", pieces}, {"offcut", bar.offcut}});
        }
        // All the keys are written for each plan; a mass or price that was not computed is null
        // and not left out, so that readers can count on the keys.
        plans[profile.name] = {{"stockLength", profile.stockLength},
                               {"kerf", profile.kerf},
                               {"stockBars", bars},
                               {"newStockBarCount", plan.newStockBarCount},
                               {"leftoversUsed", plan.leftoversUsed},
                               {"lowerBound", plan.lowerBound},
                               {"proven", plan.proven},
                               {"totalWaste", plan.totalWaste},
                               {"mass", plan.mass ? Json(*plan.mass) : Json(nullptr)},
                               {"price", plan.price ? Json(*plan.price) : Json(nullptr)}};
    }
    Json document = Json::object();
    // Added only for inches, so a job shown in millimetres has no units key.
    if (words.presentation.InInches()) {
        // How a person was shown the lengths; every number stays millimetres.
        const calc::InchStyle& inches = words.presentation.inches;
        document["units"] = {{"length", "in"}, {"fraction", inches.denominator}, {"feet", inches.feet}};
    }
    // Written even when empty, whereas gates is left out for a job without any.
    document["panels"] = panels;
    if (!job.gates.empty()) {
        Json gates = Json::array();
        // result.gates runs parallel to job.gates, so one index serves both.
        for (std::size_t g = 0; g < job.gates.size(); ++g) gates.push_back(GateJson(job, g, result.gates[g]));
        document["gates"] = gates;
    }
    document["cutList"] = cutList;
    document["plans"] = plans;
    return JsonDocumentText(document);
}

// One row per use and not per cut length: a length used in two panels gives two rows. Rows end in
// CR LF, as RFC 4180 has it.
std::string JobCsvText(const job::Job& job, const job::JobResult& result, const JobWords& words) {
    const bool shown = words.presentation.InInches();
    // The inch column goes last, so the other columns keep their places whether it is there or
    // not.
    std::string text = std::string("profile,cut_length,count,panel,bars") + (shown ? ",cut_length_shown" : "") + "\r\n";
    for (const job::ProfilePlan& plan : result.plans) {
        for (const CutListEntry& entry : CutList(plan.pieces)) {
            for (const CutListUse& use : entry.uses) {
                std::string bars;
                // Separated by spaces, so that a list of bars needs no quotes in a comma-separated
                // file.
                for (const std::int32_t bar : use.bars) bars += (bars.empty() ? "" : " ") + calc::IntegerText(bar);
                std::size_t pieces = use.bars.size();
                // A gate's use has members where a panel's has bars, so both the text and the
                // number of pieces are taken from the members.
                if (use.source == job::PieceSource::GateMember) {
                    bars = Joined(use.members, "; ");
                    pieces = use.members.size();
                } else if (use.source == job::PieceSource::LoosePiece) {
                    // A loose piece has neither bars nor members to count, so without this its
                    // count would be 0.
                    pieces = 1;
                }
                // The use describes one panel or gate, so it is multiplied by how many are made: 4
                // bars in a panel made 3 times give 12. Widened to 64 bits before multiplying.
                const auto count = static_cast<std::int64_t>(pieces) * UseQuantity(job, use);
                // The length is in millimetres in its shortest form and ignores the reader's
                // separator, since a decimal comma would split the field. The inch text goes
                // through CsvField because an inch mark is a quote character.
                text += CsvField(job.profiles[plan.profile].name) + "," + ShortestText(entry.cutLength) + "," + Count(count) + "," +
                        CsvField(UseName(job, use)) + "," + CsvField(bars) +
                        (shown ? "," + CsvField(calc::InchText(entry.cutLength, words.presentation.inches)) : "") + "\r\n";
            }
        }
    }
    return text;
}

}  // namespace formats
