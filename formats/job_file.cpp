/*
 * Turns the JSON of a job into a job::Job, checking it on the way. ReadJobFile parses the text and
 * hands the tree to ReadJob, which reads the profiles first, because panels, gates and loose
 * pieces store their profile as an index into that list. The readers pass down the path of the
 * value at hand, and the first fault is thrown as a Refusal with that path. ReadJobFile catches it
 * and returns it as a JobFileError, so a job comes back whole or not at all.
 */
#include "job_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "inch_length.h"
#include "json_reader.h"
#include "number_text.h"
#include "shortest_number.h"
#include "spin_rule.h"

namespace formats {
namespace {

using Json = JsonValue;
using Kind = JsonValue::Kind;

using catalogue::Message;

// Thrown inside this file only: the first fault found, with its place, not yet in words.
struct Refusal {
    // The message member stays empty until ReadJobFile catches the refusal and words it.
    JobFileError error;
};

// Being noreturn, it lets callers use a checked pointer or optional straight after the check, and
// lets a function end on a refusal without a return value.
[[noreturn]] void Refuse(const std::string& path, Message reason, std::vector<JobFileValue> values = {}) {
    throw Refusal{JobFileError{path, reason, std::move(values), {}, std::nullopt}};
}

// A name as part of a place: in quotes, escaped, when it holds a control character, so that the
// message stays one line.
std::string PathPart(const std::string& name) {
    for (const char c : name) {
        // The cast matters where char is signed: the bytes of a UTF-8 letter such as á would
        // otherwise be negative and pass for control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return Quoted(name);
    }
    return name;
}

// Gives a message id and not a text, so that the kind is worded together with the rest of the
// refusal, in whichever language that happens.
Message TypeName(const Json& value) {
    switch (value.kind) {
        case Kind::String: return Message::JobFileTypeString;
        case Kind::Number: return Message::JobFileTypeNumber;
        case Kind::Boolean: return Message::JobFileTypeBoolean;
        case Kind::Null: return Message::JobFileTypeNull;
        case Kind::Array: return Message::JobFileTypeArray;
        case Kind::Object: return Message::JobFileTypeObject;
    }
    return Message::JobFileTypeObject;
}

// A name is printed on a line of its own kind: no line breaks or other control characters.
std::string Name(const Json& value, const std::string& path) {
    if (value.kind != Kind::String) Refuse(path, Message::JobFileMustBeText, {TypeName(value)});
    const std::string name = value.text;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) Refuse(path, Message::JobFileControlCharacter);
    }
    return name;
}

void ExpectObject(const Json& value, const std::string& path) {
    if (value.kind != Kind::Object) Refuse(path, Message::JobFileMustBeObject, {TypeName(value)});
}

// Refuses the first key outside the list and names the permitted ones in the reason. The readers
// call it before they look at any value, so a misspelt optional key is reported instead of leaving
// its default in force, and a misspelt required key is reported as unknown rather than as missing.
void OnlyKeys(const Json& object, const std::string& path, std::initializer_list<std::string_view> keys) {
    for (const std::string& name : object.names) {
        if (std::find(keys.begin(), keys.end(), name) == keys.end()) {
            std::string list;
            for (const std::string_view key : keys) list += (list.empty() ? "" : ", ") + std::string(key);
            Refuse(path + "." + PathPart(name), Message::JobFileUnknownKey, {list});
        }
    }
}

// The text a number stands for: a JSON string as it is, a JSON number in its shortest form.
std::string NumberText(const Json& value, const std::string& path) {
    // A string is passed on unchecked; whether it reads as a number is for the caller to find out.
    if (value.kind == Kind::String) return value.text;
    if (value.kind == Kind::Number) return ShortestText(value.number);
    Refuse(path, Message::JobFileNumberOrText, {TypeName(value)});
}

// The text of a length: with lengths in inches, the inch text (a JSON number counts as inches)
// turned into the millimetre text that the fields' rule reads to exactly the nearest millimetres.
std::string LengthText(const Json& value, const std::string& path, const JobUnits& units) {
    // In millimetres the text goes back as given, even if it is no number, and the caller's own
    // check refuses it. In inches the conversion is itself a check, and its refusal quotes the
    // text as the file has it, not a converted one.
    const std::string text = NumberText(value, path);
    if (!units.inches) return text;
    const auto millimetres = calc::MillimetreFieldTextOfInches(text);
    if (!millimetres) Refuse(path, Message::JobFileNotInches, {Quoted(text)});
    return *millimetres;
}

// A length or a figure of a profile or panel, read by the fields' rule.
double ProfileNumber(const std::string& text, const std::string& path, bool zeroAllowed) {
    // FieldFigure gives nothing both for text that does not parse and for a number out of range.
    // The second evaluation tells the two apart: 12a is reported as not a number, while 0 where
    // zero is not allowed is reported as having to be above zero.
    const std::optional<double> number = calc::FieldFigure(text, zeroAllowed);
    if (number) return *number;
    if (!calc::EvaluateFieldText(text).parses) Refuse(path, Message::JobFileNotNumber, {Quoted(text)});
    Refuse(path, zeroAllowed ? Message::JobFileZeroOrMore : Message::JobFileAboveZero);
}

job::JobProfile ReadProfile(const std::string& name, const Json& value, const std::string& path, const JobUnits& units) {
    ExpectObject(value, path);
    OnlyKeys(value, path, {"stockLength", "kerf", "massPerMetre", "pricePerMetre", "leftovers"});
    job::JobProfile profile;
    profile.name = name;
    // The stock length is the one required key of a profile; the others keep the defaults of
    // JobProfile when absent.
    if (!value.Find("stockLength")) Refuse(path + ".stockLength", Message::JobFileMissing);
    profile.stockLength = ProfileNumber(LengthText(*value.Find("stockLength"), path + ".stockLength", units), path + ".stockLength", false);
    if (value.Find("kerf")) {
        profile.kerf = ProfileNumber(LengthText(*value.Find("kerf"), path + ".kerf", units), path + ".kerf", true);
        // Needs the stock length read above. With a stock length of 6000, a kerf of 6000 is
        // refused and 5999 accepted.
        if (profile.kerf >= profile.stockLength) Refuse(path + ".kerf", Message::JobFileKerfBelowStock);
    }
    // Mass and price go through NumberText and not LengthText, so a job in inches leaves them
    // unconverted: they stay per metre.
    if (value.Find("massPerMetre")) profile.massPerMetre = ProfileNumber(NumberText(*value.Find("massPerMetre"), path + ".massPerMetre"), path + ".massPerMetre", true);
    if (value.Find("pricePerMetre")) profile.pricePerMetre = ProfileNumber(NumberText(*value.Find("pricePerMetre"), path + ".pricePerMetre"), path + ".pricePerMetre", true);
    if (value.Find("leftovers")) {
        const Json& leftovers = *value.Find("leftovers");
        if (leftovers.kind != Kind::Array) Refuse(path + ".leftovers", Message::JobFileMustBeArray, {TypeName(leftovers)});
        for (std::size_t i = 0; i < leftovers.items.size(); ++i) {
            const std::string place = path + ".leftovers[" + std::to_string(i) + "]";
            // A leftover of zero length is refused, but an empty list is accepted and adds
            // nothing.
            profile.leftovers.push_back(ProfileNumber(LengthText(leftovers.items[i], place, units), place, false));
        }
    }
    return profile;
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

// A profile by name; the only profile when none is named and the job has one.
std::size_t ProfileIndex(const Json* value, const std::string& path, const std::vector<job::JobProfile>& profiles) {
    if (value == nullptr) {
        // Leaving the profile out is refused with two profiles, since the choice would be
        // ambiguous; the reason gives their count.
        if (profiles.size() != 1) Refuse(path, Message::JobFileProfileMissing, {std::to_string(profiles.size())});
        return 0;
    }
    if (value->kind != Kind::String) Refuse(path, Message::JobFileMustBeText, {TypeName(*value)});
    const std::string name = value->text;
    const auto found = std::find_if(profiles.begin(), profiles.end(), [&](const job::JobProfile& p) { return p.name == name; });
    if (found == profiles.end()) Refuse(path, Message::JobFileNoProfile, {Quoted(name)});
    // The index stays valid because ReadJob has filled the list before any caller gets here and
    // does not change it afterwards.
    return static_cast<std::size_t>(found - profiles.begin());
}

std::int32_t Quantity(const Json& quantity, const std::string& path) {
    const bool isNumber = quantity.kind == Kind::Number;
    const double number = isNumber ? quantity.number : 0;
    // The range is checked before the cast below, which would be undefined for a number that does
    // not fit. 2.5, 0 and 1001 are refused, 1 and 1000 pass; a quantity written as a JSON string
    // is refused with its type named.
    if (!isNumber || number != std::floor(number) || number < 1 || number > kMaxPanelQuantity) {
        Refuse(path, Message::JobFileWholeNumber,
               {std::string("1"), std::to_string(kMaxPanelQuantity), isNumber ? JobFileValue(ShortestText(number)) : TypeName(quantity)});
    }
    return static_cast<std::int32_t>(number);
}

calc::Shape ShapeOf(const Json& shape, const std::string& path) {
    if (shape.kind != Kind::String) Refuse(path, Message::JobFileMustBeText, {TypeName(shape)});
    const auto found = calc::ShapeOfKeyword(shape.text);
    // The refusal lists every known keyword, so the message itself shows what could be written
    // instead.
    if (!found) Refuse(path, Message::JobFileNoShape, {Quoted(shape.text), ShapeKeywords()});
    return *found;
}

// Reads one panel. Its dimensions stay texts, as the fields hold them, while maxGap and railHeight
// become numbers at once. The shape has to be read before railHeight, whose permission depends on
// it.
job::JobPanel ReadPanel(const Json& value, const std::string& path, std::size_t index, const std::vector<job::JobProfile>& profiles,
                   const JobUnits& units) {
    ExpectObject(value, path);
    OnlyKeys(value, path, {"name", "quantity", "profile", "shape", "width", "endHeight", "rise", "thickness", "allowance", "gaps",
                           "maxGap", "railHeight"});
    job::JobPanel panel;
    // Numbered from 1 for people, while places in refusals count from 0: the unnamed panels[0] is
    // called panel 1.
    panel.name = "panel " + std::to_string(index + 1);
    if (value.Find("name")) {
        panel.name = Name(*value.Find("name"), path + ".name");
    }
    if (value.Find("quantity")) panel.quantity = Quantity(*value.Find("quantity"), path + ".quantity");
    panel.profile = ProfileIndex(value.Find("profile"), path + ".profile", profiles);
    if (value.Find("shape")) panel.shape = ShapeOf(*value.Find("shape"), path + ".shape");
    // All five fields are required, whatever the shape.
    for (const auto& [field, key] : kFieldKeys) {
        const std::string fieldPath = path + "." + std::string(key);
        const Json* given = value.Find(key);
        if (given == nullptr) Refuse(fieldPath, Message::JobFileMissing);
        const std::string text = LengthText(*given, fieldPath, units);
        // Only the syntax is checked here; a width that is negative or zero still gets through
        // this loop if it parses.
        if (!calc::EvaluateFieldText(text).parses) Refuse(fieldPath, Message::JobFileNotNumber, {Quoted(text)});
        // InfoOf gives a pointer to the member of the fields that belongs to this key, so one loop
        // fills all five. With inches, the stored text is already the millimetre one.
        panel.fields.*calc::InfoOf(field).text = text;
    }
    // The count starts from the spin control's initial value and is kept as text; a count from the
    // file replaces it without being evaluated here.
    panel.gaps = calc::IntegerText(calc::kSpinInitialValue);
    if (value.Find("gaps")) panel.gaps = NumberText(*value.Find("gaps"), path + ".gaps");
    if (value.Find("maxGap")) {
        // Looks for the key in the file and not at panel.gaps, which already holds the default and
        // would make every maxGap look like a conflict.
        if (value.Find("gaps")) Refuse(path + ".maxGap", Message::JobFileMaxGapWithGaps);
        panel.maxGap = ProfileNumber(LengthText(*value.Find("maxGap"), path + ".maxGap", units), path + ".maxGap", false);
    }
    if (value.Find("railHeight")) {
        // Without a shape in the file, the default shape of JobPanel is what gets tested.
        if (calc::RoutineOf(panel.shape) != calc::BarRoutine::Circle) {
            Refuse(path + ".railHeight", Message::JobFileRailHeightShapes);
        }
        panel.railHeight = ProfileNumber(LengthText(*value.Find("railHeight"), path + ".railHeight", units), path + ".railHeight", false);
    }
    return panel;
}

// A gate's length or figure: by the fields' rule, finite, and in its range.
enum class Range { AboveZero, ZeroOrMore, Any };

// Unlike a panel's fields, a gate's figures are stored as numbers, so they are evaluated here and
// have to be finite as well as in range.
double GateNumber(const Json& value, const std::string& path, Range range, const JobUnits& units) {
    const std::string text = LengthText(value, path, units);
    const calc::FieldValue parsed = calc::EvaluateFieldText(text);
    if (!parsed.parses) Refuse(path, Message::JobFileNotNumber, {Quoted(text)});
    const double number = *parsed.store;
    if (!std::isfinite(number)) Refuse(path, Message::JobFileFinite);
    // Written as a negated comparison, so that a value which compares false with everything would
    // be refused too.
    if (range == Range::AboveZero && !(number > 0)) Refuse(path, Message::JobFileAboveZero);
    if (range == Range::ZeroOrMore && !(number >= 0)) Refuse(path, Message::JobFileZeroOrMore);
    // Negative zero equals zero, passes ZeroOrMore and would keep its sign when printed; it is
    // replaced by plain 0.
    return number == 0 ? 0.0 : number;  // no "-0"
}

const Json& Required(const Json& object, std::string_view key, const std::string& path) {
    const Json* value = object.Find(key);
    if (value == nullptr) Refuse(path + "." + std::string(key), Message::JobFileMissing);
    // The reference points into the object passed in, so it must not outlive the parsed document.
    return *value;
}

// A whole number in [least, most] given as a JSON number.
std::int32_t WholeNumber(const Json& value, const std::string& path, std::int32_t least, std::int32_t most) {
    const bool isNumber = value.kind == Kind::Number;
    const double number = isNumber ? value.number : 0;
    // The whole-number and range tests come before the cast. For leaves the limits are 1 and 2, so
    // 1.5 and 3 are both refused, with the number shown in the reason.
    if (!isNumber || number != std::floor(number) || number < least || number > most) {
        Refuse(path, Message::JobFileWholeNumber,
               {std::to_string(least), std::to_string(most), isNumber ? JobFileValue(ShortestText(number)) : TypeName(value)});
    }
    return static_cast<std::int32_t>(number);
}

// Reads one gate in an order that matters: the number of leaves decides which closing gap is
// legal, and the frame's face decides whether middle rails are. Relations between the measures,
// such as gaps against the opening, are not checked here.
job::JobGate ReadGate(const Json& value, const std::string& path, std::size_t index, const std::vector<job::JobProfile>& profiles,
                 const JobUnits& units) {
    ExpectObject(value, path);
    OnlyKeys(value, path, {"name", "quantity", "opening", "leaves", "hingeGap", "latchGap", "centreGap", "height", "shape", "rise",
                           "frame", "picket", "pickets", "maxGap", "middleRails"});
    job::JobGate gate;
    calc::GateInput& in = gate.input;
    gate.name = value.Find("name") ? Name(*value.Find("name"), path + ".name") : "gate " + std::to_string(index + 1);
    if (value.Find("quantity")) gate.quantity = Quantity(*value.Find("quantity"), path + ".quantity");
    in.opening = GateNumber(Required(value, "opening", path), path + ".opening", Range::AboveZero, units);
    in.leaves = WholeNumber(Required(value, "leaves", path), path + ".leaves", 1, 2);
    in.hingeGap = GateNumber(Required(value, "hingeGap", path), path + ".hingeGap", Range::ZeroOrMore, units);
    const bool two = in.leaves == 2;
    // One leaf closes on a post and takes latchGap; two leaves meet in the middle and take
    // centreGap. The key that does not fit is refused first, so a gate with two leaves and a
    // latchGap hears about that key even if centreGap is missing too. Either one ends up in
    // closingGap.
    const std::string closing = two ? "centreGap" : "latchGap", other = two ? "latchGap" : "centreGap";
    if (value.Find(other)) Refuse(path + "." + other, two ? Message::JobFileLatchGap : Message::JobFileCentreGap);
    in.closingGap = GateNumber(Required(value, closing, path), path + "." + closing, Range::ZeroOrMore, units);
    in.height = GateNumber(Required(value, "height", path), path + ".height", Range::AboveZero, units);
    in.shape = ShapeOf(Required(value, "shape", path), path + ".shape");
    // The rise may be negative or zero; only being finite is asked of it.
    in.rise = GateNumber(Required(value, "rise", path), path + ".rise", Range::Any, units);

    const std::string framePath = path + ".frame";
    const Json& frame = Required(value, "frame", path);
    ExpectObject(frame, framePath);
    OnlyKeys(frame, framePath, {"profile", "face"});
    gate.frameProfile = ProfileIndex(frame.Find("profile"), framePath + ".profile", profiles);
    // A face of 0 stands for a frameless gate. The frame object itself is still required then, and
    // its profile must still resolve.
    in.face = GateNumber(Required(frame, "face", framePath), framePath + ".face", Range::ZeroOrMore, units);

    const std::string picketPath = path + ".picket";
    const Json& picket = Required(value, "picket", path);
    ExpectObject(picket, picketPath);
    OnlyKeys(picket, picketPath, {"profile", "thickness", "allowance"});
    gate.picketProfile = ProfileIndex(picket.Find("profile"), picketPath + ".profile", profiles);
    in.picketThickness = GateNumber(Required(picket, "thickness", picketPath), picketPath + ".thickness", Range::AboveZero, units);
    // The allowance may be left out and then keeps the default of GateInput; zero is accepted.
    if (picket.Find("allowance")) in.allowance = GateNumber(*picket.Find("allowance"), picketPath + ".allowance", Range::ZeroOrMore, units);

    if (value.Find("pickets")) {
        // Exactly one of pickets and maxGap must be given: both are refused here, neither in the
        // last branch. Having pickets set to 0 counts as given.
        if (value.Find("maxGap")) Refuse(path + ".maxGap", Message::JobFileMaxGapWithPickets);
        in.pickets = WholeNumber(*value.Find("pickets"), path + ".pickets", 0, calc::kMostPicketsPerLeaf);
    } else if (value.Find("maxGap")) {
        in.maxGap = GateNumber(*value.Find("maxGap"), path + ".maxGap", Range::AboveZero, units);
    } else {
        Refuse(path + ".pickets", Message::JobFilePicketsMissing);
    }
    if (value.Find("middleRails")) {
        const Json& rails = *value.Find("middleRails");
        const std::string railsPath = path + ".middleRails";
        if (rails.kind != Kind::Array) Refuse(railsPath, Message::JobFileMustBeArray, {TypeName(rails)});
        // A frameless gate may still carry an empty middleRails list; only a list with a rail in
        // it is refused.
        if (!rails.items.empty() && in.face == 0) Refuse(railsPath, Message::JobFileFramelessRails);
        for (std::size_t i = 0; i < rails.items.size(); ++i) {
            // The heights are kept in the file's order, neither sorted nor compared with the
            // gate's height.
            in.middleRails.push_back(GateNumber(rails.items[i], railsPath + "[" + std::to_string(i) + "]", Range::AboveZero, units));
        }
    }
    return gate;
}

// A loose piece follows the same pattern as the others: an unnamed one is numbered from 1, its
// profile may be left out when the job has just one, and its length must be above zero.
job::JobLoosePiece ReadLoosePiece(const Json& value, const std::string& path, std::size_t index, const std::vector<job::JobProfile>& profiles,
                             const JobUnits& units) {
    ExpectObject(value, path);
    OnlyKeys(value, path, {"name", "profile", "length", "quantity"});
    job::JobLoosePiece piece;
    piece.name = value.Find("name") ? Name(*value.Find("name"), path + ".name") : "piece " + std::to_string(index + 1);
    piece.profile = ProfileIndex(value.Find("profile"), path + ".profile", profiles);
    piece.length = GateNumber(Required(value, "length", path), path + ".length", Range::AboveZero, units);
    if (value.Find("quantity")) piece.quantity = Quantity(*value.Find("quantity"), path + ".quantity");
    return piece;
}

// An array of the job's items, each read by read(item, place, index).
template <typename Read>
void ReadList(const Json& document, std::string_view key, Message noneGiven, Read read) {
    const Json* list = document.Find(key);
    // A missing list is fine, but one that is present and empty is refused with the message for
    // its kind.
    if (list == nullptr) return;
    const std::string path(key);
    if (list->kind != Kind::Array) Refuse(path, Message::JobFileMustBeArray, {TypeName(*list)});
    if (list->items.empty()) Refuse(path, noneGiven);
    for (std::size_t i = 0; i < list->items.size(); ++i) read(list->items[i], path + "[" + std::to_string(i) + "]", i);
}

// Reads the whole document in a fixed order, which also decides which of several faults is
// reported: one in a profile comes before one in a panel, and that before one in a gate or a
// piece.
job::Job ReadJob(const Json& document, const JobUnits& units) {
    ExpectObject(document, "job");
    OnlyKeys(document, "job", {"profiles", "panels", "gates", "pieces"});
    job::Job job;
    const Json* profiles = document.Find("profiles");
    if (profiles == nullptr) Refuse("profiles", Message::JobFileMissing);
    ExpectObject(*profiles, "profiles");
    if (profiles->names.empty()) Refuse("profiles", Message::JobFileNoProfileGiven);
    for (std::size_t i = 0; i < profiles->names.size(); ++i) {
        const std::string& name = profiles->names[i];
        const std::string path = "profiles." + PathPart(name);
        // The key is wrapped in a JSON string value so that profile names pass the same control
        // character check as other names. An empty name is reported at profiles, because its own
        // path would end in a bare dot.
        if (Name(Json{Kind::String, false, 0, name, {}, {}}, path).empty()) Refuse("profiles", Message::JobFileEmptyProfileName);
        // The names and items of an object run in parallel: items[i] is the value of names[i].
        job.profiles.push_back(ReadProfile(name, profiles->items[i], path, units));
    }
    // Any one of the three lists is enough; when all are absent, the refusal names panels.
    if (!document.Find("panels") && !document.Find("gates") && !document.Find("pieces")) Refuse("panels", Message::JobFileMissing);
    ReadList(document, "panels", Message::JobFileNoPanel, [&](const Json& item, const std::string& path, std::size_t i) {
        job.panels.push_back(ReadPanel(item, path, i, job.profiles, units));
    });
    ReadList(document, "gates", Message::JobFileNoGate, [&](const Json& item, const std::string& path, std::size_t i) {
        job.gates.push_back(ReadGate(item, path, i, job.profiles, units));
    });
    ReadList(document, "pieces", Message::JobFileNoPiece, [&](const Json& item, const std::string& path, std::size_t i) {
        job.pieces.push_back(ReadLoosePiece(item, path, i, job.profiles, units));
    });
    return job;
}

}  // namespace

// The only way in. Syntax errors come back as a value from ReadJson and faults of content as a
// Refusal, and both leave as a JobFileError. The catch takes Refusal alone, so other exceptions,
// such as running out of memory, pass on to the caller.
std::variant<job::Job, JobFileError> ReadJobFile(std::string_view text, const JobUnits& units) {
    auto document = ReadJson(text);
    if (const auto* error = std::get_if<JsonSyntaxError>(&document)) {
        // The place stays empty and the whole syntax error is kept, which lets JobFileErrorText
        // word it anew in another language.
        JobFileError syntax{{}, error->reason, error->values, error->message, *error};
        return syntax;
    }
    try {
        return ReadJob(std::get<JsonValue>(document), units);
    } catch (Refusal& refusal) {
        // Default words give the message its source wording. The reason and values stay in the
        // error beside it, so a front can word the same refusal again with its own words.
        refusal.error.message = JobFileErrorText(refusal.error, {});
        return std::move(refusal.error);
    }
}

std::string JobFileErrorText(const JobFileError& error, const Words& words) {
    if (error.syntax) return JsonSyntaxErrorText(*error.syntax, words);
    // Filled from the inside out: first the reason takes its values, then the finished sentence is
    // set beside the place.
    return words.Fill(Message::JobFileRefused, {error.place, words.Fill(error.reason, error.values)});
}

}  // namespace formats
