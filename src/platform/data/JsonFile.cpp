#include "platform/data/JsonFile.hpp"

#include <fstream>
#include <sstream>

#include "platform/data/ContentError.hpp"

namespace sl {

std::string readTextFile(const std::filesystem::path& path, const std::string& displayName) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(Fault::Unreadable, displayName, "", "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Json parseJson(const std::string& text, const std::string& displayName) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        // Count lines up to the failing byte so the message points at the place in an editor.
        const std::size_t at = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
        std::size_t line = 1;
        std::size_t column = 1;
        for (std::size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        std::string what = e.what();
        // nlohmann's text repeats "[json.exception.parse_error.101] parse error at line ..": keep the reason.
        if (auto colon = what.rfind(": "); colon != std::string::npos) what = what.substr(colon + 2);
        throw ContentError(Fault::BadJson, displayName, "",
                           "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + what);
    }
}

Json readJsonFile(const std::filesystem::path& path, const std::string& displayName) {
    return parseJson(readTextFile(path, displayName), displayName);
}

namespace {

// JSON pointers escape "~" and "/" inside keys.
std::string escapeKey(const std::string& key) {
    std::string out;
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

}  // namespace

std::string jsonPathJoin(const std::string& parent, const std::string& key) {
    return parent + "/" + escapeKey(key);
}

std::string jsonPathJoin(const std::string& parent, std::size_t index) {
    return parent + "/" + std::to_string(index);
}

}  // namespace sl
