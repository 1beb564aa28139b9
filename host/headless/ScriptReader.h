#pragma once
#include <string>
#include <vector>

// One step of a script for the headless host: what a person does to the app or expects of it.
struct ScriptCommand {
    enum class Kind {
        Tap,           // tap X Y
        Hold,          // hold X Y SECONDS
        Drag,          // drag X1 Y1 X2 Y2 SECONDS
        Flick,         // flick X1 Y1 X2 Y2 (a fast drag)
        Type,          // type TEXT (into the field being edited)
        KeyBack,       // key back
        KeyDelete,     // key delete [TIMES] (the keyboard's delete key, into the field being edited)
        Wait,          // wait SECONDS
        UntilScreen,   // until-screen TITLE [TIMEOUT]
        UntilText,     // until-text TEXT [TIMEOUT]
        UntilGone,     // until-gone TEXT [TIMEOUT]
        TapText,       // tap-text TEXT
        Shot,          // shot NAME
        ExpectScreen,  // expect-screen TITLE
        ExpectText,    // expect-text TEXT
    };
    // What `until-*` waits when the script names no time-out, in engine seconds.
    static constexpr double kDefaultTimeout = 10.0;

    Kind kind = Kind::Wait;
    int line = 0;                 // 1-based line of the script it came from
    std::vector<double> numbers;  // coordinates (window pixels, y down) then seconds, as the command has them
    std::string text;             // the text, title or picture name
    double timeout = kDefaultTimeout;

    // The command's word as a script spells it ("tap-text").
    static const char* word(Kind kind);
};

// Reads a whole script before anything runs, so a bad line stops it with nothing done. One command a
// line; blank lines and lines starting with '#' are skipped. A TEXT or TITLE is the rest of the line
// (for `until-*` less a last word that is a number: the time-out), or a double-quoted string ("\""
// and "\\" inside), followed by the time-out where the command takes one.
class ScriptReader {
  public:
    struct Result {
        std::vector<ScriptCommand> commands;
        // Empty when the script is good; else one line naming the script's line and what is wrong.
        std::string error;
        bool ok() const { return error.empty(); }
    };

    static Result read(const std::string& script);
    // Reads the file ("-": standard input), then the script in it.
    static Result readFile(const std::string& path);
};
