/*
 * Turns a script's text into a list of commands, or into one error that names the line at fault.
 * read() goes through the text line by line, looks up the first word in the grammar table and
 * hands the rest to readArguments, which fills in the command by the row's argument style. The
 * helpers report a bad line by throwing LineError; read() catches it and drops the commands
 * gathered so far, so a result never holds both commands and an error. readFile only fetches the
 * text and passes it to read().
 */
#include "host/headless/ScriptReader.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

using Kind = ScriptCommand::Kind;

// How each command reads its arguments.
enum class Args { Numbers, Text, TextAndTimeout, Key, Name };

// `count` and `seconds` matter only for Args::Numbers: drag has 5 and 1, so its fifth number is a
// duration.
struct Grammar {
    Kind kind;
    const char* word;
    Args args;
    int count;          // numbers wanted (Numbers)
    int seconds;        // how many of them, from the end, are seconds (never negative)
    const char* usage;  // the arguments as the error names them
};

// KeyDelete has no row of its own: it shares the word "key", and readArguments changes the kind
// once it has seen which key is meant.
constexpr Grammar kGrammar[] = {
    {Kind::Tap, "tap", Args::Numbers, 2, 0, "X Y"},
    {Kind::Hold, "hold", Args::Numbers, 3, 1, "X Y SECONDS"},
    {Kind::Drag, "drag", Args::Numbers, 5, 1, "X1 Y1 X2 Y2 SECONDS"},
    {Kind::Flick, "flick", Args::Numbers, 4, 0, "X1 Y1 X2 Y2"},
    {Kind::Type, "type", Args::Text, 0, 0, "TEXT"},
    {Kind::KeyBack, "key", Args::Key, 0, 0, "back | delete [TIMES]"},
    {Kind::Wait, "wait", Args::Numbers, 1, 1, "SECONDS"},
    {Kind::UntilScreen, "until-screen", Args::TextAndTimeout, 0, 0, "TITLE [TIMEOUT]"},
    {Kind::UntilText, "until-text", Args::TextAndTimeout, 0, 0, "TEXT [TIMEOUT]"},
    {Kind::UntilGone, "until-gone", Args::TextAndTimeout, 0, 0, "TEXT [TIMEOUT]"},
    {Kind::TapText, "tap-text", Args::Text, 0, 0, "TEXT"},
    {Kind::Shot, "shot", Args::Name, 0, 0, "NAME"},
    {Kind::ExpectScreen, "expect-screen", Args::Text, 0, 0, "TITLE"},
    {Kind::ExpectText, "expect-text", Args::Text, 0, 0, "TEXT"},
};

// Does not depend on the locale and accepts negative chars, which std::isspace must not be given.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

std::string trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::vector<std::string> words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// A whole token as a finite number, or false.
bool number(const std::string& token, double& value) {
    if (token.empty())
        return false;
    // strtod sets errno on a range error but never clears it, so an older error would make a good
    // number fail.
    errno = 0;
    char* end = nullptr;
    value = std::strtod(token.c_str(), &end);
    // The end check refuses "12px"; isfinite refuses "inf" and "nan", which strtod accepts.
    return errno == 0 && end == token.c_str() + token.size() && std::isfinite(value);
}

struct LineError {
    std::string what;
};

std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

double seconds(const std::string& token) {
    double value = 0;
    if (!number(token, value))
        throw LineError{"malformed number " + quoted(token)};
    if (value < 0)
        throw LineError{"seconds must not be negative (" + token + ")"};
    return value;
}

// A TEXT argument: a double-quoted string, or the rest of the line. `tail` receives what follows a
// quoted string.
std::string textArgument(const std::string& rest, std::string& tail) {
    tail.clear();
    if (rest.empty() || rest[0] != '"')
        return rest;
    std::string text;
    for (size_t i = 1; i < rest.size(); ++i) {
        char c = rest[i];
        if (c == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) {
            text += rest[++i];
        } else if (c == '"') {
            tail = trim(rest.substr(i + 1));
            return text;
        } else {
            text += c;
        }
    }
    throw LineError{"the quoted text has no closing quote"};
}

void readArguments(const Grammar& g, const std::string& rest, ScriptCommand& cmd) {
    const std::string wants = std::string("\"") + g.word + "\" wants " + g.usage;
    switch (g.args) {
        case Args::Numbers: {
            auto tokens = words(rest);
            if (int(tokens.size()) != g.count)
                throw LineError{wants};
            for (size_t i = 0; i < tokens.size(); ++i) {
                // For drag, 5 - 1 = 4, so only the token at index 4 must not be negative.
                const bool isSeconds = int(i) >= g.count - g.seconds;
                double value = 0;
                if (isSeconds)
                    value = seconds(tokens[i]);
                else if (!number(tokens[i], value))
                    throw LineError{"malformed number " + quoted(tokens[i])};
                cmd.numbers.push_back(value);
            }
            return;
        }
        case Args::Key: {
            auto tokens = words(rest);
            if (tokens.empty())
                throw LineError{wants};
            if (tokens[0] == "back" && tokens.size() == 1)
                return;
            if (tokens[0] == "delete" && tokens.size() <= 2) {
                // Replaces the KeyBack kind taken from the table. The repeat count is always
                // stored, as 1 when none is given.
                cmd.kind = Kind::KeyDelete;
                double times = 1;
                if (tokens.size() == 2 &&
                    (!number(tokens[1], times) || times < 1 || times > 1000 || times != std::floor(times)))
                    throw LineError{"the delete key's TIMES is a whole number from 1 to 1000, not " +
                                    quoted(tokens[1])};
                cmd.numbers.push_back(times);
                return;
            }
            if (tokens[0] != "back" && tokens[0] != "delete")
                throw LineError{"unknown key " + quoted(tokens[0]) + " (known: back, delete)"};
            // Reached by a known key with too many words, such as "back 2".
            throw LineError{wants};
        }
        case Args::Text:
        case Args::TextAndTimeout:
        case Args::Name: {
            std::string tail;
            cmd.text = textArgument(rest, tail);
            // Unquoted, a last word that is a number is the time-out ("until-screen Bank 20").
            if (g.args == Args::TextAndTimeout && tail.empty() && (rest.empty() || rest[0] != '"')) {
                // "Room 12" unquoted means the text "Room" with a time-out of 12; to look for
                // "Room 12" the script must quote it. A lone "12" has no space before it and stays
                // the text.
                const size_t cut = cmd.text.find_last_of(" \t");
                double value = 0;
                if (cut != std::string::npos && number(cmd.text.substr(cut + 1), value)) {
                    tail = cmd.text.substr(cut + 1);
                    cmd.text = trim(cmd.text.substr(0, cut));
                }
            }
            // Refuses an empty quoted text too, and lets the name check below read the first
            // character.
            if (cmd.text.empty())
                throw LineError{wants};
            if (!tail.empty()) {
                if (g.args != Args::TextAndTimeout)
                    throw LineError{"unexpected " + quoted(tail) + " after the text"};
                // Without a time-out in the script, the command keeps its default one.
                cmd.timeout = seconds(tail);
            }
            if (g.args == Args::Name && (cmd.text.find('/') != std::string::npos || cmd.text[0] == '.' ||
                                         cmd.text.find('\0') != std::string::npos))
                throw LineError{"a picture's name is a plain file name: " + quoted(cmd.text)};
            return;
        }
    }
}

}  // namespace

const char* ScriptCommand::word(Kind kind) {
    if (kind == Kind::KeyDelete)
        return "key";
    for (const auto& g : kGrammar)
        if (g.kind == kind)
            return g.word;
    return "?";
}

ScriptReader::Result ScriptReader::read(const std::string& script) {
    Result result;
    std::istringstream in(script);
    // Blank and comment lines are counted too, so errors give the line number an editor shows.
    int number = 0;
    for (std::string raw; std::getline(in, raw);) {
        ++number;
        // Also removes the '\r' that getline leaves on lines ending in "\r\n".
        const std::string line = trim(raw);
        if (line.empty() || line[0] == '#')
            continue;
        size_t cut = 0;
        while (cut < line.size() && !isSpace(line[cut])) ++cut;
        const std::string word = line.substr(0, cut);
        const std::string rest = trim(line.substr(cut));
        const Grammar* grammar = nullptr;
        for (const auto& g : kGrammar)
            if (word == g.word)
                grammar = &g;
        try {
            if (!grammar)
                throw LineError{"unknown command " + quoted(word)};
            ScriptCommand cmd;
            cmd.kind = grammar->kind;
            cmd.line = number;
            readArguments(*grammar, rest, cmd);
            result.commands.push_back(std::move(cmd));
        } catch (const LineError& e) {
            // One bad line rejects the whole script, so a caller never gets its first half.
            result.commands.clear();
            result.error = "script line " + std::to_string(number) + ": " + e.what;
            return result;
        }
    }
    return result;
}

ScriptReader::Result ScriptReader::readFile(const std::string& path) {
    std::string text;
    // "-" reads standard input up to its end, so no command is returned before the input closes.
    if (path == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file) {
            Result missing;
            missing.error = "cannot read the script " + quoted(path);
            return missing;
        }
        text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return read(text);
}
