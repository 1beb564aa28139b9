// Reads the product code as text and fails on what the conventions forbid but the compiler allows:
//   members SOURCE_ROOT  a private or protected data member of a class whose name does not end in '_'
//   assets SOURCE_ROOT   a picture, sprite sheet or sound name written as a string literal that is not
//                        an entry of assets/art.json or assets/sounds.json; a literal that is only a
//                        part of a name (the code puts a word or a number before it) must stand in
//                        assets/name-parts.json under its file with the names it builds, and those
//                        must be entries.
//   casts SOURCE_ROOT    a dynamic_cast of a callback's node parameter: a lambda taking an engine
//                        Node* is a callback, and so is a function it hands that node to, and the
//                        function that one hands it to; a callback is given its sender's own type.
// Each fault names the file and line. Usage: codecheck members|assets|casts SOURCE_ROOT
// GCC 12 warns inside libstdc++'s own std::regex machinery (a std::function it builds) at -O1.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const kProductFolders[] = {"engine", "core", "api", "data", "shell", "ui", "screens", "games"};

std::vector<std::string> productFiles(const fs::path& root) {
    std::vector<std::string> files;
    for (const char* top : kProductFolders) {
        if (!fs::is_directory(root / top))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const auto ext = entry.path().extension();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".hpp"))
                files.push_back(entry.path().lexically_relative(root).generic_string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The text with comments, preprocessor lines and the insides of string and character literals
// blanked (newlines kept, so offsets keep their lines). Raw strings are blanked too.
std::string codeOnly(const std::string& text) {
    std::string out = text;
    size_t i = 0;
    const size_t n = text.size();
    bool lineStart = true;
    while (i < n) {
        const char c = text[i];
        if (lineStart && (c == ' ' || c == '\t')) {
            ++i;
            continue;
        }
        if (lineStart && c == '#') {
            // A preprocessor line, with its continuations.
            while (i < n && text[i] != '\n') {
                if (text[i] == '\\' && i + 1 < n && text[i + 1] == '\n')
                    ++i;
                else
                    out[i] = ' ';
                ++i;
            }
            continue;
        }
        lineStart = false;
        if (c == '\n') {
            lineStart = true;
            ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') out[i++] = ' ';
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            while (i < n && !(text[i] == '*' && i + 1 < n && text[i + 1] == '/')) {
                if (text[i] != '\n')
                    out[i] = ' ';
                ++i;
            }
            if (i < n)
                out[i] = out[i + 1] = ' ', i += 2;
        } else if (c == 'R' && i + 1 < n && text[i + 1] == '"' &&
                   (i == 0 || !std::isalnum((unsigned char)text[i - 1]))) {
            const size_t open = text.find('(', i + 2);
            const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const size_t end = text.find(close, open);
            const size_t stop = end == std::string::npos ? n : end + close.size();
            for (size_t k = i + 2; k + 1 < stop; ++k)
                if (text[k] != '\n')
                    out[k] = ' ';
            i = stop;
        } else if (c == '"' || (c == '\'' && !(i > 0 && std::isxdigit((unsigned char)text[i - 1])))) {
            ++i;
            while (i < n && text[i] != c && text[i] != '\n') {
                if (text[i] == '\\' && i + 1 < n)
                    out[i++] = ' ';
                out[i++] = ' ';
            }
            ++i;
        } else {
            ++i;
        }
    }
    return out;
}

int lineOf(const std::string& text, size_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

size_t matchingBrace(const std::string& code, size_t open) {
    int depth = 0;
    for (size_t i = open; i < code.size(); ++i) {
        if (code[i] == '{')
            ++depth;
        else if (code[i] == '}' && --depth == 0)
            return i;
    }
    return code.size();
}

std::string trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos)
        return "";
    const size_t b = s.find_last_not_of(" \t\r\n");
    return s.substr(a, b - a + 1);
}

// The declarator part of a member statement without its template arguments.
std::string withoutTemplateArguments(const std::string& s) {
    std::string out;
    int depth = 0;
    for (char c : s) {
        if (c == '<')
            ++depth;
        else if (c == '>' && depth > 0)
            --depth;
        else if (depth == 0)
            out += c;
    }
    return out;
}

bool startsWithWord(const std::string& s, const char* word) {
    const size_t len = std::char_traits<char>::length(word);
    return s.compare(0, len, word) == 0 &&
           (s.size() == len || !(std::isalnum((unsigned char)s[len]) || s[len] == '_'));
}

struct Member {
    std::string name;
    size_t offset;
};

// The names a data member statement declares (none for a function, a type, a constant, a friend).
std::vector<std::string> declaredNames(std::string statement) {
    statement = trim(statement);
    for (const char* skip :
         {"using", "typedef", "friend", "static_assert", "template", "enum", "class", "struct", "union",
          "constexpr", "static constexpr", "inline static constexpr", "static inline constexpr"}) {
        if (startsWithWord(statement, skip))
            return {};
    }
    if (statement.empty() || statement.find("operator") != std::string::npos)
        return {};
    // Up to the initializer.
    std::string declarators;
    int paren = 0, angle = 0;
    for (char c : statement) {
        if (c == '(')
            ++paren;
        else if (c == ')')
            --paren;
        else if (c == '<')
            ++angle;
        else if (c == '>' && angle > 0)
            --angle;
        if (paren == 0 && angle == 0 && (c == '=' || c == '{'))
            break;
        declarators += c;
    }
    declarators = withoutTemplateArguments(declarators);
    static const std::regex functionPointer(R"(\(\s*\*\s*([A-Za-z_]\w*)\s*\))");
    std::smatch m;
    // A pointer to a function: its name is in the first parentheses (not a parameter of a function).
    if (std::regex_search(declarators, m, functionPointer) &&
        declarators.find('(') == static_cast<size_t>(m.position(0)))
        return {m[1]};
    if (declarators.find('(') != std::string::npos)
        return {};  // a function
    std::vector<std::string> names;
    std::string part;
    std::stringstream parts(declarators);
    for (bool first = true; std::getline(parts, part, ','); first = false) {
        part = trim(part);
        // Drop array bounds and bit-field widths.
        part = part.substr(0, part.find('['));
        part = trim(part.substr(0, part.find(':') == std::string::npos || part.find("::") != std::string::npos
                                       ? part.size()
                                       : part.find(':')));
        size_t end = part.size();
        while (end > 0 && !(std::isalnum((unsigned char)part[end - 1]) || part[end - 1] == '_')) --end;
        size_t begin = end;
        while (begin > 0 && (std::isalnum((unsigned char)part[begin - 1]) || part[begin - 1] == '_')) --begin;
        if (begin < end && (begin > 0 || !first))  // a type precedes the first name
            names.push_back(part.substr(begin, end - begin));
    }
    return names;
}

bool isConstantName(const std::string& name) {
    return name.size() > 1 && name[0] == 'k' && std::isupper((unsigned char)name[1]);
}

// The data members of one class body, with their access, at offsets in `code`.
void membersOfBody(const std::string& code, size_t open, size_t close, bool isClass,
                   std::vector<Member>& hidden) {
    bool privateNow = isClass;
    std::string statement;
    size_t statementStart = open + 1;
    auto finish = [&](size_t at) {
        std::string s = trim(statement);
        statement.clear();
        statementStart = at + 1;
        if (!privateNow || s.empty())
            return;
        bool isStatic = false;
        for (const char* lead : {"static ", "inline ", "mutable ", "alignas"}) {
            if (s.rfind(lead, 0) == 0) {
                if (std::string(lead) == "static ")
                    isStatic = true;
                s = trim(s.substr(std::string(lead).size()));
            }
        }
        if (isStatic && (s.rfind("const ", 0) == 0 || s.rfind("constexpr ", 0) == 0))
            return;  // a class constant
        for (const auto& name : declaredNames(s)) {
            if (name.back() != '_' && !isConstantName(name))
                hidden.push_back({name, statementStart});
        }
    };
    for (size_t i = open + 1; i < close; ++i) {
        const char c = code[i];
        if (c == ':' && !(i + 1 < close && code[i + 1] == ':') && !(i > 0 && code[i - 1] == ':')) {
            const std::string label = trim(statement);
            if (label == "public" || label == "protected" || label == "private") {
                privateNow = label != "public";
                statement.clear();
                statementStart = i + 1;
                continue;
            }
        }
        if (c == '{') {
            const size_t end = matchingBrace(code, i);
            const std::string head = trim(withoutTemplateArguments(statement));
            const bool nestedType = startsWithWord(head, "class") || startsWithWord(head, "struct") ||
                                    startsWithWord(head, "enum") || startsWithWord(head, "union") ||
                                    startsWithWord(head, "template");
            if (nestedType) {
                // Its members are the nested class's own; a declarator after it is not looked at.
                statement.clear();
                i = end;
                while (i + 1 < close && code[i + 1] != ';') ++i;
                ++i;
                statementStart = i + 1;
                continue;
            }
            // A function body: the statement declares a function whose body this brace opens (not a
            // braced initializer of a member in the constructor's list).
            const bool function = head.find('(') != std::string::npos && head.find('=') == std::string::npos;
            if (function) {
                size_t k = i;
                while (k > open && std::isspace((unsigned char)code[k - 1])) --k;
                const bool afterName =
                    k > open && (std::isalnum((unsigned char)code[k - 1]) || code[k - 1] == '_');
                std::string word;
                for (size_t w = k;
                     w > open && (std::isalnum((unsigned char)code[w - 1]) || code[w - 1] == '_'); --w)
                    word.insert(word.begin(), code[w - 1]);
                const bool body = !afterName || word == "const" || word == "override" || word == "final" ||
                                  word == "noexcept" || word == "mutable";
                if (body) {
                    statement.clear();
                    i = end;
                    statementStart = i + 1;
                    if (i + 1 < close && code[i + 1] == ';')
                        ++i;
                    continue;
                }
            }
            statement += code.substr(i, end - i + 1);
            i = end;
            continue;
        }
        if (c == ';') {
            finish(i);
            continue;
        }
        statement += c;
    }
}

int checkMembers(const fs::path& root) {
    int faults = 0;
    const std::regex classHead(
        R"(\b(class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?([A-Za-z_]\w*)\s*(?:final\s*)?(?::[^;{}()]*)?\{)");
    const auto files = productFiles(root);
    for (const auto& file : files) {
        const std::string text = readFile(root / file);
        const std::string code = codeOnly(text);
        for (auto it = std::sregex_iterator(code.begin(), code.end(), classHead);
             it != std::sregex_iterator(); ++it) {
            const size_t at = static_cast<size_t>(it->position(0));
            // "enum class Name {" is not a class.
            size_t before = at;
            while (before > 0 && std::isspace((unsigned char)code[before - 1])) --before;
            if (before >= 4 && code.compare(before - 4, 4, "enum") == 0)
                continue;
            const size_t open = at + static_cast<size_t>(it->length(0)) - 1;
            const size_t close = matchingBrace(code, open);
            std::vector<Member> hidden;
            membersOfBody(code, open, close, (*it)[1] == "class", hidden);
            for (const auto& member : hidden) {
                size_t where = code.find(member.name, member.offset);
                std::printf("%s:%d: %s::%s is a private data member whose name does not end in '_'\n",
                            file.c_str(), lineOf(text, where == std::string::npos ? member.offset : where),
                            (*it)[2].str().c_str(), member.name.c_str());
                ++faults;
            }
        }
    }
    std::printf("%zu files, %d private data member(s) without '_'\n", files.size(), faults);
    return faults == 0 ? 0 : 1;
}

// --- Asset names --------------------------------------------------------------------------------------

// Every "name" value of a JSON file, read as text (names are plain strings).
std::set<std::string> jsonNames(const std::string& text) {
    std::set<std::string> names;
    const std::regex name(R"re("name"\s*:\s*"([^"\\]*)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), name); it != std::sregex_iterator(); ++it)
        names.insert((*it)[1]);
    return names;
}

// The parts list: each part written in a file of the code, with the whole names it is built into there;
// and the literals shaped like picture names that name none. Read as text: entries are flat objects.
struct NameParts {
    std::map<std::pair<std::string, std::string>, std::vector<std::string>> parts;  // (file, part)
    std::set<std::pair<std::string, std::string>> notAssets;                        // (file, literal)
};

NameParts nameParts(const std::string& text) {
    NameParts out;
    const std::regex object(R"(\{[^{}]*\})");
    const std::regex in(R"re("in"\s*:\s*"([^"\\]*)")re");
    const std::regex part(R"re("part"\s*:\s*"([^"\\]*)")re");
    const std::regex name(R"re("name"\s*:\s*"([^"\\]*)")re");
    const std::regex builds(R"re("builds"\s*:\s*\[([^\]]*)\])re");
    const std::regex item(R"re("([^"\\]*)")re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), object); it != std::sregex_iterator();
         ++it) {
        const std::string entry = (*it)[0];
        std::smatch file, what, list;
        if (!std::regex_search(entry, file, in))
            continue;
        if (std::regex_search(entry, what, part)) {
            auto& names = out.parts[{file[1], what[1]}];
            if (std::regex_search(entry, list, builds)) {
                const std::string all = list[1];
                for (auto j = std::sregex_iterator(all.begin(), all.end(), item); j != std::sregex_iterator();
                     ++j)
                    names.push_back((*j)[1]);
            }
        } else if (std::regex_search(entry, what, name)) {
            out.notAssets.insert({file[1], what[1]});
        }
    }
    return out;
}

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

bool isAssetName(const std::string& s) {
    for (const char* ext : {".png", ".plist", ".jpg", ".wav", ".mp3", ".ogg"})
        if (endsWith(s, ext))
            return true;
    return false;
}

// Only an ending: it completes a name that comes from elsewhere (a row, the service, a caller).
bool isBareEnding(const std::string& s) {
    return !s.empty() && s[0] == '.' && s.find('.', 1) == std::string::npos;
}

int checkAssets(const fs::path& root) {
    std::set<std::string> known = jsonNames(readFile(root / "assets/art.json"));
    for (const auto& n : jsonNames(readFile(root / "assets/sounds.json"))) known.insert(n);
    const NameParts listed = nameParts(readFile(root / "assets/name-parts.json"));
    int faults = 0;
    for (const auto& [where, builds] : listed.parts) {
        const auto& [file, part] = where;
        if (builds.empty()) {
            std::printf("assets/name-parts.json: \"%s\" in %s lists no names it builds\n", part.c_str(),
                        file.c_str());
            ++faults;
        }
        for (const auto& name : builds) {
            if (!known.count(name)) {
                std::printf(
                    "assets/name-parts.json: \"%s\" in %s builds \"%s\", which is not in the art or sound "
                    "lists\n",
                    part.c_str(), file.c_str(), name.c_str());
                ++faults;
            }
        }
    }
    std::set<std::pair<std::string, std::string>> seen;
    const auto files = productFiles(root);
    size_t literals = 0;
    for (const auto& file : files) {
        const std::string text = readFile(root / file);
        const std::string code = codeOnly(text);
        // Literals stand where the blanked code keeps its quotes.
        for (size_t at = code.find('"'); at != std::string::npos; at = code.find('"', at + 1)) {
            const size_t end = code.find('"', at + 1);
            if (end == std::string::npos)
                break;
            const std::string value = text.substr(at + 1, end - at - 1);
            at = end;
            if (!isAssetName(value) || isBareEnding(value))
                continue;
            ++literals;
            seen.insert({file, value});
            if (known.count(value) || listed.parts.count({file, value}) ||
                listed.notAssets.count({file, value}))
                continue;
            std::printf(
                "%s:%d: \"%s\" is not in assets/art.json or assets/sounds.json, nor a part listed in "
                "assets/name-parts.json\n",
                file.c_str(), lineOf(text, end), value.c_str());
            ++faults;
        }
    }
    for (const auto& [where, builds] : listed.parts) {
        if (!seen.count(where)) {
            std::printf("assets/name-parts.json: \"%s\" is no longer written in %s\n", where.second.c_str(),
                        where.first.c_str());
            ++faults;
        }
    }
    std::printf("%zu files, %zu picture and sound literals, %d fault(s)\n", files.size(), literals, faults);
    return faults == 0 ? 0 : 1;
}

// A function or lambda body with the names of its Node* parameters.
struct NodeTaker {
    std::string file;
    std::string name;  // empty for a lambda
    std::vector<std::string> nodeParameters;
    size_t open = 0, close = 0;
    int line = 0;
};

// The names of the parameters declared as a pointer to an engine node.
std::vector<std::string> nodeParameters(const std::string& list) {
    static const std::regex nodePointer(
        R"(^\s*(?:const\s+)?(?:engine::)?Node\s*\*\s*(?:const\s+)?([A-Za-z_]\w*)\s*$)");
    std::vector<std::string> names;
    std::string part;
    std::stringstream parts(list);
    std::smatch m;
    while (std::getline(parts, part, ','))
        if (std::regex_match(part, m, nodePointer))
            names.push_back(m[1]);
    return names;
}

int checkCasts(const fs::path& root) {
    // Bodies after a parameter list: a function's (its name before the list) or a lambda's.
    const std::regex functionHead(
        R"(\b([A-Za-z_]\w*)\s*\(([^()]*)\)\s*(?:const\s*)?(?:override\s*)?(?:final\s*)?(?:noexcept\s*)?\{)");
    const std::regex lambdaHead(R"(\]\s*\(([^()]*)\)\s*(?:mutable\s*)?(?:->\s*[\w:<>*&\s]+)?\{)");
    const std::set<std::string> keywords{"if", "for", "while", "switch", "catch", "return"};
    std::vector<NodeTaker> takers;
    std::map<std::string, std::string> codes;
    const auto files = productFiles(root);
    for (const auto& file : files) {
        const std::string& code = codes[file] = codeOnly(readFile(root / file));
        auto collect = [&](const std::regex& head, bool lambda) {
            for (auto it = std::sregex_iterator(code.begin(), code.end(), head); it != std::sregex_iterator();
                 ++it) {
                NodeTaker taker;
                taker.file = file;
                taker.name = lambda ? "" : (*it)[1].str();
                if (!lambda && keywords.count(taker.name))
                    continue;
                taker.nodeParameters = nodeParameters((*it)[lambda ? 1 : 2].str());
                if (taker.nodeParameters.empty())
                    continue;
                taker.open = static_cast<size_t>(it->position(0) + it->length(0)) - 1;
                taker.close = matchingBrace(code, taker.open);
                taker.line = lineOf(code, taker.open);
                takers.push_back(taker);
            }
        };
        collect(functionHead, false);
        collect(lambdaHead, true);
    }
    // The callbacks: every lambda taking a node, then whatever a callback hands its node to.
    std::vector<bool> callback(takers.size());
    for (size_t i = 0; i < takers.size(); ++i) callback[i] = takers[i].name.empty();
    for (bool grew = true; grew;) {
        grew = false;
        for (size_t i = 0; i < takers.size(); ++i) {
            if (!callback[i])
                continue;
            const std::string body =
                codes[takers[i].file].substr(takers[i].open, takers[i].close - takers[i].open);
            for (const auto& parameter : takers[i].nodeParameters) {
                const std::regex handedOn(R"(\b([A-Za-z_]\w*)\s*\(\s*)" + parameter + R"(\s*\))");
                for (auto it = std::sregex_iterator(body.begin(), body.end(), handedOn);
                     it != std::sregex_iterator(); ++it) {
                    for (size_t k = 0; k < takers.size(); ++k) {
                        if (!callback[k] && takers[k].name == (*it)[1].str()) {
                            callback[k] = true;
                            grew = true;
                        }
                    }
                }
            }
        }
    }
    int faults = 0;
    std::set<std::pair<std::string, size_t>> reported;
    for (size_t i = 0; i < takers.size(); ++i) {
        if (!callback[i])
            continue;
        const NodeTaker& t = takers[i];
        const std::string& code = codes[t.file];
        for (const auto& parameter : t.nodeParameters) {
            const std::regex cast(R"(\bdynamic_cast\s*<[^>]*>\s*\(\s*)" + parameter + R"(\s*\))");
            const std::string body = code.substr(t.open, t.close - t.open);
            for (auto it = std::sregex_iterator(body.begin(), body.end(), cast); it != std::sregex_iterator();
                 ++it) {
                const size_t at = t.open + static_cast<size_t>(it->position(0));
                if (!reported.insert({t.file, at}).second)
                    continue;
                std::printf(
                    "%s:%d: dynamic_cast of the callback's node \"%s\"%s: give the callback its "
                    "sender's own type\n",
                    t.file.c_str(), lineOf(code, at), parameter.c_str(),
                    t.name.empty() ? "" : (" in " + t.name).c_str());
                ++faults;
            }
        }
    }
    std::printf("%zu files, %zu functions and lambdas taking a node, %d fault(s)\n", files.size(),
                takers.size(), faults);
    return faults == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s members|assets|casts SOURCE_ROOT\n", argv[0]);
        return 2;
    }
    const std::string what = argv[1];
    if (what == "members")
        return checkMembers(argv[2]);
    if (what == "assets")
        return checkAssets(argv[2]);
    if (what == "casts")
        return checkCasts(argv[2]);
    std::fprintf(stderr, "usage: %s members|assets|casts SOURCE_ROOT\n", argv[0]);
    return 2;
}
