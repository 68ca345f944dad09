#include "job_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>

#include "number_text.h"
#include "shortest_number.h"
#include "spin_rule.h"

namespace formats {
namespace {

using Json = nlohmann::ordered_json;

// Thrown inside this file only: the first fault found, with its place.
struct Refusal {
    std::string message;
};

[[noreturn]] void Refuse(const std::string& path, const std::string& reason) { throw Refusal{path + ": " + reason}; }

std::string Quoted(const std::string& text) { return Json(text).dump(-1, ' ', false, Json::error_handler_t::replace); }

// "line 3, column 5: JSON syntax error while parsing value - invalid literal"
std::string SyntaxMessage(const std::string& what) {
    const std::size_t at = what.find(" at line ");
    if (at == std::string::npos) return "JSON syntax error: " + what;
    const std::size_t colon = what.find(": ", at);
    std::string place = what.substr(at + 4, colon - at - 4);
    std::string reason = colon == std::string::npos ? "" : what.substr(colon + 2);
    reason = reason.substr(0, reason.find("; last read"));
    if (reason.starts_with("syntax error ")) reason = reason.substr(13);
    return place + ": JSON syntax error " + reason;
}

const char* TypeName(const Json& value) {
    if (value.is_string()) return "a string";
    if (value.is_number()) return "a number";
    if (value.is_boolean()) return "true or false";
    if (value.is_null()) return "null";
    if (value.is_array()) return "an array";
    return "an object";
}

// A name is printed on a line of its own kind: no line breaks or other control characters.
std::string Name(const Json& value, const std::string& path) {
    if (!value.is_string()) Refuse(path, std::string("must be a text, not ") + TypeName(value));
    const std::string name = value.get<std::string>();
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) Refuse(path, "must not hold a line break or other control character");
    }
    return name;
}

void ExpectObject(const Json& value, const std::string& path) {
    if (!value.is_object()) Refuse(path, std::string("must be an object, not ") + TypeName(value));
}

void OnlyKeys(const Json& object, const std::string& path, std::initializer_list<std::string_view> keys) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) {
            Refuse(path + "." + it.key(), "unknown key (known: " + [&] {
                std::string list;
                for (const std::string_view key : keys) list += (list.empty() ? "" : ", ") + std::string(key);
                return list;
            }() + ")");
        }
    }
}

// The text a number stands for: a JSON string as it is, a JSON number in its shortest form.
std::string NumberText(const Json& value, const std::string& path) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_number_float()) return ShortestText(value.get<double>());
    if (value.is_number()) return value.dump();
    Refuse(path, std::string("must be a number or a text, not ") + TypeName(value));
}

// A length or a figure of a profile or panel, read by the fields' rule.
double ProfileNumber(const Json& value, const std::string& path, bool zeroAllowed) {
    const std::string text = NumberText(value, path);
    const calc::FieldValue parsed = calc::EvaluateFieldText(text);
    if (!parsed.parses) Refuse(path, "not a number: " + Quoted(text));
    const double number = *parsed.store;
    if (zeroAllowed ? !(number >= 0) : !(number > 0)) Refuse(path, zeroAllowed ? "must be 0 or more" : "must be above 0");
    return number == 0 ? 0.0 : number;  // no "-0"
}

JobProfile ReadProfile(const std::string& name, const Json& value, const std::string& path) {
    ExpectObject(value, path);
    OnlyKeys(value, path, {"stockLength", "kerf", "massPerMetre", "pricePerMetre", "leftovers"});
    JobProfile profile;
    profile.name = name;
    if (!value.contains("stockLength")) Refuse(path + ".stockLength", "missing");
    profile.stockLength = ProfileNumber(value.at("stockLength"), path + ".stockLength", false);
    if (value.contains("kerf")) {
        profile.kerf = ProfileNumber(value.at("kerf"), path + ".kerf", true);
        if (profile.kerf >= profile.stockLength) Refuse(path + ".kerf", "must be smaller than stockLength");
    }
    if (value.contains("massPerMetre")) profile.massPerMetre = ProfileNumber(value.at("massPerMetre"), path + ".massPerMetre", true);
    if (value.contains("pricePerMetre")) profile.pricePerMetre = ProfileNumber(value.at("pricePerMetre"), path + ".pricePerMetre", true);
    if (value.contains("leftovers")) {
        const Json& leftovers = value.at("leftovers");
        if (!leftovers.is_array()) Refuse(path + ".leftovers", std::string("must be an array, not ") + TypeName(leftovers));
        for (std::size_t i = 0; i < leftovers.size(); ++i) {
            profile.leftovers.push_back(ProfileNumber(leftovers[i], path + ".leftovers[" + std::to_string(i) + "]", false));
        }
    }
    return profile;
}

std::optional<calc::Shape> ShapeFromKeyword(std::string_view keyword) {
    for (const calc::ShapeInfo& shape : calc::kShapes) {
        if (keyword == shape.keyword) return shape.shape;
    }
    return std::nullopt;
}

std::string ShapeKeywords() {
    std::string list;
    for (const calc::ShapeInfo& shape : calc::kShapes) list += (list.empty() ? "" : ", ") + std::string(shape.keyword);
    return list;
}

// The JSON key of each field, in the fields' table order.
constexpr std::array<std::pair<calc::Field, std::string_view>, 5> kFieldKeys = {{
    {calc::Field::Width, "width"},
    {calc::Field::EndHeight, "endHeight"},
    {calc::Field::Rise, "rise"},
    {calc::Field::Thickness, "thickness"},
    {calc::Field::Allowance, "allowance"},
}};

JobPanel ReadPanel(const Json& value, const std::string& path, std::size_t index, const std::vector<JobProfile>& profiles) {
    ExpectObject(value, path);
    OnlyKeys(value, path, {"name", "quantity", "profile", "shape", "width", "endHeight", "rise", "thickness", "allowance", "gaps",
                           "maxGap", "railHeight"});
    JobPanel panel;
    panel.name = "panel " + std::to_string(index + 1);
    if (value.contains("name")) {
        panel.name = Name(value.at("name"), path + ".name");
    }
    if (value.contains("quantity")) {
        const Json& quantity = value.at("quantity");
        const bool whole = quantity.is_number_integer() ||
                           (quantity.is_number_float() && quantity.get<double>() == std::floor(quantity.get<double>()));
        const double number = quantity.is_number() ? quantity.get<double>() : 0;
        if (!whole || number < 1 || number > kMaxPanelQuantity) {
            Refuse(path + ".quantity", "must be a whole number from 1 to " + std::to_string(kMaxPanelQuantity) + ", not " +
                                           (quantity.is_number() ? quantity.dump() : std::string(TypeName(quantity))));
        }
        panel.quantity = static_cast<std::int32_t>(number);
    }
    if (value.contains("profile")) {
        const Json& profile = value.at("profile");
        if (!profile.is_string()) Refuse(path + ".profile", std::string("must be a text, not ") + TypeName(profile));
        const std::string name = profile.get<std::string>();
        const auto found = std::find_if(profiles.begin(), profiles.end(), [&](const JobProfile& p) { return p.name == name; });
        if (found == profiles.end()) Refuse(path + ".profile", "no profile " + Quoted(name));
        panel.profile = static_cast<std::size_t>(found - profiles.begin());
    } else if (profiles.size() != 1) {
        Refuse(path + ".profile", "missing (the job has " + std::to_string(profiles.size()) + " profiles)");
    }
    if (value.contains("shape")) {
        const Json& shape = value.at("shape");
        if (!shape.is_string()) Refuse(path + ".shape", std::string("must be a text, not ") + TypeName(shape));
        const auto found = ShapeFromKeyword(shape.get<std::string>());
        if (!found) Refuse(path + ".shape", "no shape " + Quoted(shape.get<std::string>()) + " (" + ShapeKeywords() + ")");
        panel.shape = *found;
    }
    for (const auto& [field, key] : kFieldKeys) {
        const std::string fieldPath = path + "." + std::string(key);
        if (!value.contains(key)) Refuse(fieldPath, "missing");
        const std::string text = NumberText(value.at(key), fieldPath);
        if (!calc::EvaluateFieldText(text).parses) Refuse(fieldPath, "not a number: " + Quoted(text));
        panel.fields.*calc::InfoOf(field).text = text;
    }
    panel.gaps = calc::IntegerText(calc::kSpinInitialValue);
    if (value.contains("gaps")) panel.gaps = NumberText(value.at("gaps"), path + ".gaps");
    if (value.contains("maxGap")) {
        if (value.contains("gaps")) Refuse(path + ".maxGap", "chooses the number of gaps; it does not go with gaps");
        panel.maxGap = ProfileNumber(value.at("maxGap"), path + ".maxGap", false);
    }
    if (value.contains("railHeight")) {
        if (calc::RoutineOf(panel.shape) != calc::BarRoutine::Circle) {
            Refuse(path + ".railHeight", "goes only with the shapes circular-arc and inverted-circular-arc");
        }
        panel.railHeight = ProfileNumber(value.at("railHeight"), path + ".railHeight", false);
    }
    return panel;
}

Job ReadJob(const Json& document) {
    ExpectObject(document, "job");
    OnlyKeys(document, "job", {"profiles", "panels"});
    Job job;
    if (!document.contains("profiles")) Refuse("profiles", "missing");
    const Json& profiles = document.at("profiles");
    ExpectObject(profiles, "profiles");
    if (profiles.empty()) Refuse("profiles", "no profile given");
    for (auto it = profiles.begin(); it != profiles.end(); ++it) {
        if (Name(it.key(), "profiles." + it.key()).empty()) Refuse("profiles", "a profile's name is empty");
        job.profiles.push_back(ReadProfile(it.key(), it.value(), "profiles." + it.key()));
    }
    if (!document.contains("panels")) Refuse("panels", "missing");
    const Json& panels = document.at("panels");
    if (!panels.is_array()) Refuse("panels", std::string("must be an array, not ") + TypeName(panels));
    if (panels.empty()) Refuse("panels", "no panel given");
    for (std::size_t i = 0; i < panels.size(); ++i) {
        job.panels.push_back(ReadPanel(panels[i], "panels[" + std::to_string(i) + "]", i, job.profiles));
    }
    return job;
}

}  // namespace

std::variant<Job, JobFileError> ReadJobFile(std::string_view text) {
    Json document;
    try {
        document = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& error) {
        return JobFileError{SyntaxMessage(error.what())};
    }
    try {
        return ReadJob(document);
    } catch (const Refusal& refusal) {
        return JobFileError{refusal.message};
    }
}

}  // namespace formats
