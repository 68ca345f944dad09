/*
 * Parses JSON by recursive descent over a borrowed text with a single byte cursor, at_. Each parse
 * method starts with the cursor on the first character of its construct and leaves it just past
 * the last, so Value, ObjectMembers and ArrayItems can call each other freely. A syntax fault is
 * thrown as a Fault holding the cursor's byte offset and unwinds the whole recursion. ReadJson
 * catches it there and only then works out line, column and message, so a good text pays nothing
 * for them.
 */
#include "json_reader.h"

#include <locale.h>   // newlocale
#include <stdlib.h>   // strtod_l

#include <algorithm>
#include <new>

#include "utf8.h"

namespace formats {
namespace {

// Bounds the recursion of Value, so that a long run of '[' cannot exhaust the stack. The outermost
// value has depth 0 and a value at depth 200 is still read.
constexpr int kMaxDepth = 200;

/// The nearest double to a JSON number literal (an infinity beyond the range, which the fields'
/// rule then refuses). Plain strtod would take the decimal mark of whatever C locale the process
/// has set (a Qt application sets the user's), so the literal is read in a C locale object of
/// its own. glibc and musl (Emscripten's libc) both round correctly; Emscripten's libc++ has no
/// std::from_chars for double.
double NearestDouble(const std::string& literal) {
    // Made once, on the first number, and kept for the life of the process; later calls share it.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (c_locale == static_cast<locale_t>(nullptr)) throw std::bad_alloc();
    return strtod_l(literal.c_str(), nullptr, c_locale);
}

using catalogue::Message;

// Thrown by Reader::Fail and caught in ReadJson; at is a byte offset into the text, not yet a line
// and column.
struct Fault {
    std::size_t at;
    Message reason;
    std::vector<MessageValue> values;
};

// Good for one Document call, since at_ is never set back to the start. It keeps only a view, so
// the text must outlive it; the values it returns own their strings.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    JsonValue Document() {
        SkipSpace();
        JsonValue value = Value(0);
        SkipSpace();
        // One value is the whole text: in "1 2" the cursor stops at the 2 and that is the fault.
        if (at_ != text_.size()) Fail(Message::JsonAfterEnd);
        return value;
    }

private:
    // Reports wherever at_ stands, so a caller that wants another place reported must move at_
    // first.
    [[noreturn]] void Fail(Message reason, std::vector<MessageValue> values = {}) const { throw Fault{at_, reason, std::move(values)}; }

    bool AtEnd() const { return at_ >= text_.size(); }
    // The '\0' at the end lets callers compare without a bounds check. A real NUL byte looks the
    // same, so code that must tell the two apart also asks AtEnd.
    char Peek() const { return AtEnd() ? '\0' : text_[at_]; }

    void SkipSpace() {
        while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) ++at_;
    }

    void Expect(char c, Message what) {
        if (Peek() != c || AtEnd()) Fail(AtEnd() ? Message::JsonEndExpected : Message::JsonExpected, {what});
        ++at_;
    }

    // Callers skip white space first; here a blank would count as an unexpected character.
    JsonValue Value(int depth) {
        if (AtEnd()) Fail(Message::JsonEndExpected, {Message::JsonValue});
        if (depth > kMaxDepth) Fail(Message::JsonNestedTooDeep);
        JsonValue value;
        switch (Peek()) {
            case '{': value.kind = JsonValue::Kind::Object; ObjectMembers(value, depth); break;
            case '[': value.kind = JsonValue::Kind::Array; ArrayItems(value, depth); break;
            case '"': value.kind = JsonValue::Kind::String; value.text = String(); break;
            case 't': Word("true"); value.kind = JsonValue::Kind::Boolean; value.boolean = true; break;
            case 'f': Word("false"); value.kind = JsonValue::Kind::Boolean; break;
            // The kind is already Null by default, so only the word has to be consumed.
            case 'n': Word("null"); break;
            default:
                if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) {
                    value.kind = JsonValue::Kind::Number;
                    value.number = Number();
                } else {
                    Fail(Message::JsonExpected, {Message::JsonValue});
                }
        }
        return value;
    }

    // Checks no word boundary: for "truex" it accepts "true", and the caller then refuses the x,
    // where it expects a comma, a bracket or the end.
    void Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) Fail(Message::JsonExpected, {Message::JsonValue});
        at_ += word.size();
    }

    void ObjectMembers(JsonValue& object, int depth) {
        ++at_;
        SkipSpace();
        if (Peek() == '}') {
            ++at_;
            return;
        }
        for (;;) {
            SkipSpace();
            // Also reached after a comma, which is how the trailing comma in {"a":1,} is refused,
            // at the brace.
            if (Peek() != '"') Fail(AtEnd() ? Message::JsonEndExpected : Message::JsonExpected, {Message::JsonName});
            const std::size_t nameAt = at_;
            std::string name = String();
            for (const std::string& given : object.names) {
                if (given == name) {
                    // Back to the opening quote of the second name, so that the fault points at
                    // the name and not behind it.
                    at_ = nameAt;
                    Fail(Message::JsonNameTwice, {Quoted(name)});
                }
            }
            SkipSpace();
            Expect(':', Message::JsonColon);
            SkipSpace();
            JsonValue value = Value(depth + 1);
            // Name and value are added together, and only once the value is complete: names[i]
            // must belong to items[i], as Find relies on it.
            object.names.push_back(std::move(name));
            object.items.push_back(std::move(value));
            SkipSpace();
            if (Peek() == ',') {
                ++at_;
                continue;
            }
            Expect('}', Message::JsonCommaOrBrace);
            return;
        }
    }

    void ArrayItems(JsonValue& array, int depth) {
        ++at_;
        SkipSpace();
        if (Peek() == ']') {
            ++at_;
            return;
        }
        for (;;) {
            SkipSpace();
            // After a comma a ']' lands in Value, which refuses it as no value; so [1,] fails
            // while [] has already returned above.
            array.items.push_back(Value(depth + 1));
            SkipSpace();
            if (Peek() == ',') {
                ++at_;
                continue;
            }
            Expect(']', Message::JsonCommaOrBracket);
            return;
        }
    }

    // Takes exactly four digits, either case, most significant first: "00e9" gives 0, 0, 14, then
    // 14 * 16 + 9 = 233. At the end of the text Peek's '\0' is no digit, so a cut-off escape fails
    // here too.
    unsigned Hex4() {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = Peek();
            unsigned digit = 0;
            if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
            else Fail(Message::JsonHexDigits);
            code = code * 16 + digit;
            ++at_;
        }
        return code;
    }

    // One well-formed UTF-8 character from the text, appended to out.
    void Utf8Character(std::string& out) {
        const std::size_t length = calc::utf8::CharacterLength(text_.substr(at_));
        if (length == 0) Fail(Message::JsonNotUtf8);
        out += text_.substr(at_, length);
        at_ += length;
    }

    // Starts on the opening quote and returns the decoded text without quotes; member names and
    // string values both come through here.
    std::string String() {
        ++at_;
        std::string out;
        for (;;) {
            if (AtEnd()) Fail(Message::JsonEndInString);
            const char c = Peek();
            if (c == '"') {
                ++at_;
                return out;
            }
            // The casts matter where char is signed: a byte from 0x80 up would be negative and
            // pass for a control character.
            if (static_cast<unsigned char>(c) < 0x20) Fail(Message::JsonControlInString);
            if (static_cast<unsigned char>(c) >= 0x80) {
                Utf8Character(out);
                continue;
            }
            ++at_;
            if (c != '\\') {
                out += c;
                continue;
            }
            // If the text ends right after the backslash, this reads '\0' and the next line moves
            // at_ one past the end; the default case below takes that step back.
            const char escape = Peek();
            ++at_;
            switch (escape) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    char32_t code = Hex4();
                    // A low half may only follow a high one, so meeting it first is a fault.
                    if (code >= 0xDC00 && code <= 0xDFFF) Fail(Message::JsonLoneSurrogate);
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (text_.substr(at_, 2) != "\\u") Fail(Message::JsonLoneSurrogate);
                        at_ += 2;
                        const char32_t low = Hex4();
                        if (low < 0xDC00 || low > 0xDFFF) Fail(Message::JsonLoneSurrogate);
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    calc::utf8::AppendCharacter(out, code);
                    break;
                }
                // Steps back so that the fault points at the character after the backslash.
                default: --at_; Fail(Message::JsonUnknownEscape);
            }
        }
    }

    double Number() {
        const std::size_t start = at_;
        // Returns how many digits it passed, so that 0 means a required digit is missing.
        auto digits = [&] {
            const std::size_t from = at_;
            while (!AtEnd() && Peek() >= '0' && Peek() <= '9') ++at_;
            return at_ - from;
        };
        if (Peek() == '-') ++at_;
        // A leading zero must stand alone: "0.5" and "-0" pass, "01" fails at the 1.
        if (Peek() == '0') {
            ++at_;
            if (Peek() >= '0' && Peek() <= '9') Fail(Message::JsonLeadingZero);
        } else if (digits() == 0) {
            Fail(Message::JsonDigit);
        }
        if (Peek() == '.') {
            ++at_;
            if (digits() == 0) Fail(Message::JsonDigitAfterPoint);
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            if (Peek() == '+' || Peek() == '-') ++at_;
            if (digits() == 0) Fail(Message::JsonDigitInExponent);
        }
        // The grammar above leaves the conversion nothing to choose: the point, no hex, no "inf".
        return NearestDouble(std::string(text_.substr(start, at_ - start)));
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

std::string Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7F) {
            quoted += "\\u00";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0xF];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// Returns nullptr for anything but an object too, as only objects have names. The pointer leads
// into items and holds only while this value lives and its items are unchanged.
const JsonValue* JsonValue::Find(std::string_view key) const {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (names[i] == key) return &items[i];
    }
    return nullptr;
}

// The reason is worded first, with its own values, and the finished phrase goes into the outer
// sentence.
std::string JsonSyntaxErrorText(const JsonSyntaxError& error, const Words& words) {
    return words.Fill(Message::JobFileSyntax,
                      {std::to_string(error.line), std::to_string(error.column), words.Fill(error.reason, error.values)});
}

std::variant<JsonValue, JsonSyntaxError> ReadJson(std::string_view text) {
    try {
        return Reader(text).Document();
    } catch (const Fault& fault) {
        // Lines and columns count from 1; a column counts characters, not bytes.
        std::size_t line = 1, lineStart = 0;
        const std::size_t at = std::min(fault.at, text.size());
        for (std::size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        }
        const std::size_t column = calc::utf8::CharacterCount(text.substr(lineStart, at - lineStart)) + 1;
        JsonSyntaxError error{{}, line, column, fault.reason, fault.values};
        // Worded with default Words; reason and values stay in the error so that
        // JsonSyntaxErrorText can word it again in another language.
        error.message = JsonSyntaxErrorText(error, {});
        return error;
    }
}

}  // namespace formats
