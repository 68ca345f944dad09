// gate-bars' messages end to end: in each catalogue's language when one is asked for, and byte
// for byte as they always were in the C locale, a Czech one and one without a catalogue.
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "run_gate_bars.h"

namespace {

// Which of the two captured outputs a case searches for its lines.
enum class Stream { Err, Out };

// What one run must say: whole lines of its stderr or stdout, without a language ("") and in
// each language.
struct Case {
    // Names the case in failure messages; it plays no part in the run.
    const char* what;
    // The arguments without any --language, which the tests put in front themselves. A tail of "<"
    // and a path is taken off by Speak and does not reach the program.
    std::vector<std::string> args;
    int exitCode;
    Stream stream;
    // Keyed by language code, with "" for a run without a language. The tests read it with at(),
    // which throws on a missing key, so a new case needs all five keys: "", cs, en, de and pl.
    std::map<std::string, std::vector<std::string>> lines;
};

// Splits at line feeds without making an empty last line from a final one: "ab\ncd\n" gives "ab"
// and "cd". An empty line in the middle is kept as "".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        // When no line feed is left, end is npos and the count is huge; substr cuts it to what
        // remains, so an unfinished last line is still returned.
        lines.push_back(text.substr(at, end - at));
        // npos + 1 would wrap to 0 and start the text over without end, so the last piece jumps to
        // the size instead.
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::string JobFile(const std::string& name, const std::string& content) {
    const std::string path = TemporaryPath("-" + name + ".json");
    // The stream is a temporary that closes at the end of this statement, so the content is on
    // file before the path is handed to a run.
    std::ofstream(path) << content;
    return path;
}

// Writes the job files and builds the table around their paths. The paths are new on each call and
// appear inside the expected messages, so arguments and messages have to come from the same call.
std::vector<Case> Cases() {
    // The width is a string that does not read as a number. Its message quotes the text, unlike
    // the next file's, which complains about the kind of value.
    const std::string badNumber = JobFile("number", R"({"profiles": {"p": {"stockLength": 6000}},
        "panels": [{"width": "12a", "endHeight": 1, "rise": 1, "thickness": 1, "allowance": 0}]})");
    // The quantity "3" would be in range as a number; it is refused because it is a string.
    const std::string badKind = JobFile("kind", R"({"profiles": {"p": {"stockLength": 6000}},
        "panels": [{"width": 2000, "endHeight": 1000, "rise": 300, "thickness": 20, "allowance": 5, "quantity": "3"}]})");
    // The shortest bar is the end height 1000 plus the allowance 5, so already bar 1 needs 1005 mm
    // of a 1000 mm stock. The panel has no name, and the messages call it "panel 1" in every
    // language.
    const std::string tooLong = JobFile("long", R"({"profiles": {"p": {"stockLength": 1000}},
        "panels": [{"width": 2000, "endHeight": 1000, "rise": 300, "thickness": 20, "allowance": 5}]})");
    const std::string noJson = JobFile("syntax", "{\"profiles\": {\"p\": {\"stockLength\": 6000}},\n \"panels\": [");
    // Exit codes belong to the contract as much as the words: 64 for a wrong command line, 65 for
    // a bad job file, 73 for a file that cannot be written, 2 for a bar longer than its stock and
    // 1 for a failed calculation. In the --stock plan, bar 6 is 1000 + 300 + 5 = 1305, and 1500 -
    // 1305 - 3 leaves the offcut 192. Cases that print fractions set the decimal separator,
    // because the same lines are looked for under several locales.
    return {
        {"an option error", WorkedExample({"--units", "cm"}), 64, Stream::Err,
         {{"", {"gate-bars: --units must be mm or in", "Try 'gate-bars --help' for more information."}},
          {"cs", {"gate-bars: --units musí být mm nebo in", "Více informací ukáže „gate-bars --help“."}},
          {"en", {"gate-bars: --units must be mm or in", "Try 'gate-bars --help' for more information."}},
          {"de", {"gate-bars: --units muss mm oder in sein", "„gate-bars --help“ gibt weitere Informationen."}},
          {"pl", {"gate-bars: --units musi być mm lub in", "Więcej informacji pokaże „gate-bars --help”."}}}},
        {"an option that takes --language as its value", {"--width", "--language", "--rise"}, 64, Stream::Err,
         {{"", {"gate-bars: option '--rise' needs a value"}},
          {"cs", {"gate-bars: volba „--rise“ potřebuje hodnotu"}},
          {"en", {"gate-bars: option '--rise' needs a value"}},
          {"de", {"gate-bars: Option „--rise“ braucht einen Wert"}},
          {"pl", {"gate-bars: opcja „--rise” wymaga wartości"}}}},
        {"a length option in inches", WorkedExample({"--units", "in", "--kerf", "1/8", "--stock", "6000mm"}), 64, Stream::Err,
         {{"", {"gate-bars: --stock must be a length in inches (36.5, 36 1/2, 5' 3-7/16\") above 0"}},
          {"cs", {"gate-bars: --stock musí být délka v palcích (36.5, 36 1/2, 5' 3-7/16\") větší než 0"}},
          {"en", {"gate-bars: --stock must be a length in inches (36.5, 36 1/2, 5' 3-7/16\") above 0"}},
          {"de", {"gate-bars: --stock muss eine Länge in Zoll (36.5, 36 1/2, 5' 3-7/16\") über 0 sein"}},
          {"pl", {"gate-bars: --stock musi być długością w calach (36.5, 36 1/2, 5' 3-7/16\") większą od 0"}}}},
        {"a job file's number", {"--job", badNumber}, 65, Stream::Err,
         {{"", {"gate-bars: " + badNumber + ": panels[0].width: not a number: \"12a\""}},
          {"cs", {"gate-bars: " + badNumber + ": panels[0].width: není číslo: \"12a\""}},
          {"en", {"gate-bars: " + badNumber + ": panels[0].width: not a number: \"12a\""}},
          {"de", {"gate-bars: " + badNumber + ": panels[0].width: keine Zahl: \"12a\""}},
          {"pl", {"gate-bars: " + badNumber + ": panels[0].width: to nie jest liczba: \"12a\""}}}},
        {"a job file's value of the wrong kind", {"--job", badKind}, 65, Stream::Err,
         {{"", {"gate-bars: " + badKind + ": panels[0].quantity: must be a whole number from 1 to 1000, not a string"}},
          {"cs", {"gate-bars: " + badKind + ": panels[0].quantity: musí být celé číslo od 1 do 1000, ne řetězec"}},
          {"en", {"gate-bars: " + badKind + ": panels[0].quantity: must be a whole number from 1 to 1000, not a string"}},
          {"de", {"gate-bars: " + badKind + ": panels[0].quantity: muss eine ganze Zahl von 1 bis 1000 sein, nicht eine Zeichenkette"}},
          {"pl", {"gate-bars: " + badKind + ": panels[0].quantity: musi być liczbą całkowitą od 1 do 1000, a nie: napis"}}}},
        {"a job file that is no JSON, from standard input", {"--job", "-", "<", noJson}, 65, Stream::Err,
         {{"", {"gate-bars: standard input: line 2, column 13: JSON syntax error: unexpected end of input; expected a value"}},
          {"cs", {"gate-bars: standardní vstup: řádek 2, sloupec 13: chyba zápisu JSON: nečekaný konec vstupu; očekává se: hodnota"}},
          {"en", {"gate-bars: standard input: line 2, column 13: JSON syntax error: unexpected end of input; expected a value"}},
          {"de", {"gate-bars: Standardeingabe: Zeile 2, Spalte 13: JSON-Syntaxfehler: unerwartetes Ende der Eingabe; erwartet: ein Wert"}},
          {"pl", {"gate-bars: standardowe wejście: wiersz 2, kolumna 13: błąd składni JSON: nieoczekiwany koniec danych; oczekiwano: wartość"}}}},
        {"a job's piece longer than its stock", {"--job", tooLong}, 2, Stream::Err,
         {{"", {"gate-bars: panel \"panel 1\": bar 1 needs 1005 mm (length plus allowance), longer than the stock length 1000 mm of profile \"p\""}},
          {"cs", {"gate-bars: pole „panel 1“: tyčka 1 potřebuje 1005 mm (délka s přídavkem), víc než je délka tyče 1000 mm profilu „p“"}},
          {"en", {"gate-bars: panel \"panel 1\": bar 1 needs 1005 mm (length plus allowance), longer than the stock length 1000 mm of profile \"p\""}},
          {"de", {"gate-bars: Feld „panel 1“: Stab 1 braucht 1005 mm (Länge mit Zugabe), mehr als die Stangenlänge 1000 mm des Profils „p“"}},
          {"pl", {"gate-bars: przęsło „panel 1”: pręt 1 potrzebuje 1005 mm (długość z naddatkiem), więcej niż długość sztangi 1000 mm profilu „p”"}}}},
        {"bars longer than --stock", WorkedExample({"--stock", "1210", "--gaps", "4", "--decimal-separator", "."}), 2, Stream::Err,
         {{"", {"gate-bars: bar 2 needs 1217.1320343518 mm (length plus allowance), longer than the stock length 1210 mm; bars 3, 4 are too long as well"}},
          {"cs", {"gate-bars: tyčka 2 potřebuje 1217.1320343518 mm (délka s přídavkem), víc než je délka tyče 1210 mm; také tyčky 3, 4 jsou příliš dlouhé"}},
          {"en", {"gate-bars: bar 2 needs 1217.1320343518 mm (length plus allowance), longer than the stock length 1210 mm; bars 3, 4 are too long as well"}},
          {"de", {"gate-bars: Stab 2 braucht 1217.1320343518 mm (Länge mit Zugabe), mehr als die Stangenlänge 1210 mm; auch die Stäbe 3, 4 sind zu lang"}},
          {"pl", {"gate-bars: pręt 2 potrzebuje 1217.1320343518 mm (długość z naddatkiem), więcej niż długość sztangi 1210 mm; pręty 3, 4 też są za długie"}}}},
        {"a floating-point failure", WorkedExample({"--end-height", "9e307"}), 1, Stream::Err,
         {{"", {"Floating point overflow."}},
          {"cs", {"Přetečení při výpočtu v plovoucí čárce."}},
          {"en", {"Floating point overflow."}},
          {"de", {"Gleitkommaüberlauf."}},
          {"pl", {"Przepełnienie w obliczeniach zmiennoprzecinkowych."}}}},
        {"the --stock plan", WorkedExample({"--stock", "1500", "--kerf", "3", "--decimal-separator", "."}), 0, Stream::Out,
         {{"", {"Cutting plan: stock bars of 1500 mm, kerf 3 mm", "Stock bar 1: bar 6 = 1305.00, offcut 192.00",
                "Stock bars needed: 11", "Total waste: 3550.87 mm (offcuts and saw cuts)"}},
          {"cs", {"Plán řezání: tyče 1500 mm, prořez 3 mm", "Tyč 1: tyčka 6 = 1305.00, odpad 192.00", "Potřeba tyčí: 11",
                  "Odpad celkem: 3550.87 mm (zbytky a prořezy)"}},
          {"en", {"Cutting plan: stock bars of 1500 mm, kerf 3 mm", "Stock bar 1: bar 6 = 1305.00, offcut 192.00",
                  "Stock bars needed: 11", "Total waste: 3550.87 mm (offcuts and saw cuts)"}},
          {"de", {"Schnittplan: Stangen zu 1500 mm, Schnittfuge 3 mm", "Stange 1: Stab 6 = 1305.00, Verschnitt 192.00",
                  "Benötigte Stangen: 11", "Verschnitt gesamt: 3550.87 mm (Reste und Schnittfugen)"}},
          {"pl", {"Plan cięcia: sztangi 1500 mm, rzaz 3 mm", "Sztanga 1: pręt 6 = 1305.00, odpad 192.00", "Potrzebne sztangi: 11",
                  "Odpad razem: 3550.87 mm (resztki i rzazy)"}}}},
        {"a drawing that cannot be written", WorkedExample({"--svg", "/nonexistent-directory/gate.svg"}), 73, Stream::Err,
         {{"", {"gate-bars: cannot write /nonexistent-directory/gate.svg: No such file or directory"}},
          {"cs", {"gate-bars: nelze zapsat /nonexistent-directory/gate.svg: Soubor nebo adresář neexistuje"}},
          {"en", {"gate-bars: cannot write /nonexistent-directory/gate.svg: No such file or directory"}},
          {"de", {"gate-bars: kann /nonexistent-directory/gate.svg nicht schreiben: Datei oder Verzeichnis nicht gefunden"}},
          {"pl", {"gate-bars: nie można zapisać /nonexistent-directory/gate.svg: Nie ma takiego pliku ani katalogu"}}}},
        {"the drawing's title", WorkedExample({"--shape", "roof", "--svg", "-"}), 0, Stream::Out,
         {{"", {"<title>STŘECHA</title>"}},
          {"cs", {"<title>STŘECHA</title>"}},
          {"en", {"<title>ROOF</title>"}},
          {"de", {"<title>GIEBEL</title>"}},
          {"pl", {"<title>DASZEK</title>"}}}},
    };
}

// Runs gate-bars; args ending in "<", FILE give it FILE on standard input.
GateBarsRun Speak(std::vector<std::string> args, const std::vector<std::string>& env) {
    RunSetup setup;
    // This is the program's whole environment, not an addition to that of the test process.
    setup.env = env;
    // The size is checked first because args.size() - 2 would wrap around on a shorter list. The
    // mark counts only as the last word but one, so putting --language in front of the arguments
    // does not disturb it.
    if (args.size() >= 2 && args[args.size() - 2] == "<") {
        // The path is copied out before the resize below destroys it.
        setup.stdinPath = args.back();
        args.resize(args.size() - 2);
    }
    return RunGateBars(args, setup);
}

// Each expected line must equal some whole line of the chosen stream; other lines and their order
// are not checked, so a case may name just the lines that matter. The checks are EXPECTs, so one
// run reports every line it lacks, along with the full output.
void ExpectLines(const Case& c, const GateBarsRun& run, const std::vector<std::string>& expected, const std::string& shown) {
    // The text of stderr is added even when the case looks at stdout, since it tells why an exit
    // code is not the expected one.
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what << " " << shown << ": " << run.err;
    const std::vector<std::string> lines = Lines(c.stream == Stream::Err ? run.err : run.out);
    for (const std::string& line : expected) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end())
            << c.what << " " << shown << ": no line\n  " << line << "\nin\n" << (c.stream == Stream::Err ? run.err : run.out);
    }
}

TEST(GateBarsMessages, SpeakTheLanguageAskedFor) {
    for (const Case& c : Cases()) {
        // The loop variable is a std::string so that it can be joined to the label below; the list
        // itself holds plain literals.
        for (const std::string language : {"cs", "en", "de", "pl"}) {
            // A copy, because the case's own arguments are used again for the next language.
            std::vector<std::string> args = c.args;
            // The option goes in front, where no earlier option can take it as a value. In the
            // case that begins with --width, --language, that second --language is the width's
            // value and does not replace this one.
            args.insert(args.begin(), {"--language", language});
            // The C locale alone would choose no language, so the translated lines can come only
            // from the option.
            ExpectLines(c, Speak(args, {"LC_ALL=C"}), c.lines.at(language), "--language " + language);
        }
    }
}

// The locale's messages choose as they do for the table, save that a Czech locale keeps today's.
TEST(GateBarsMessages, FollowTheLocaleAndStayAsTheyWereWithoutALanguage) {
    for (const Case& c : Cases()) {
        // The baseline run: it is checked against the expected lines first, and the runs below are
        // then compared with it.
        const GateBarsRun plain = Speak(c.args, {"LC_ALL=C"});
        ExpectLines(c, plain, c.lines.at(""), "LC_ALL=C");
        // Four environments that must not change a byte: a Czech locale, a locale without a
        // catalogue, a C locale whose LANGUAGE is not read, and no variables at all.
        for (const std::vector<std::string> env : {std::vector<std::string>{"LANG=cs_CZ.UTF-8"}, {"LANG=ps_AF.UTF-8"},
                                                  {"LANG=C.UTF-8", "LANGUAGE=de"}, {}}) {
            const GateBarsRun run = Speak(c.args, env);
            // Whole outputs are compared here, not single lines, so an added or reordered line
            // fails too. This works for messages with a job file's path because both runs get the
            // same arguments. The empty environment has no env[0] to print, hence the test on
            // empty().
            EXPECT_EQ(run.err, plain.err) << c.what << " " << (env.empty() ? "" : env[0]);
            EXPECT_EQ(run.out, plain.out) << c.what << " " << (env.empty() ? "" : env[0]);
        }
        // A locale with a catalogue is enough to change the messages, without any option.
        ExpectLines(c, Speak(c.args, {"LANG=de_DE.UTF-8"}), c.lines.at("de"), "LANG=de_DE.UTF-8");
        // LANGUAGE is looked at before the locale's own language: its first entry gives Polish
        // although LANG is German.
        ExpectLines(c, Speak(c.args, {"LANG=de_AT.UTF-8", "LANGUAGE=pl:de"}), c.lines.at("pl"), "LANGUAGE=pl:de");
        // --language cs is Czech whatever the locale.
        std::vector<std::string> czech = c.args;
        // The same locale left the messages unchanged in the loop above; the explicit option is
        // what turns them Czech.
        czech.insert(czech.begin(), {"--language", "cs"});
        ExpectLines(c, Speak(czech, {"LANG=cs_CZ.UTF-8"}), c.lines.at("cs"), "LANG=cs_CZ.UTF-8 --language cs");
    }
    // Today's bytes of a usage error, whole.
    EXPECT_EQ(Speak(WorkedExample({"--units", "cm"}), {"LC_ALL=C"}).err,
              "gate-bars: --units must be mm or in\n"
              "Usage: gate-bars [OPTION]... --width T --end-height T --rise T --thickness T --allowance T\n"
              "  or:  gate-bars [OPTION]... --job FILE\n"
              "Try 'gate-bars --help' for more information.\n");
}

}  // namespace
