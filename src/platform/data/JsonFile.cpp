#include "platform/data/JsonFile.hpp"

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/data/ContentError.hpp"

namespace sl {

std::string readTextFile(const std::filesystem::path& path, const std::string& displayName) {
    // Opening a pipe waits for a writer and a device may never end: only plain files are read.
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found || error)
        throw ContentError(Fault::Unreadable, displayName, "", "cannot open the file");
    if (status.type() != std::filesystem::file_type::regular)
        throw ContentError(Fault::Unreadable, displayName, "", "not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(Fault::Unreadable, displayName, "", "cannot open the file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

namespace {

[[noreturn]] void failAtByte(const std::string& text, std::size_t byte, const std::string& displayName,
                             std::string reason) {
    // Count lines up to the failing byte so the message points at the place in an editor.
    const std::size_t at = std::min<std::size_t>(byte == 0 ? 0 : byte - 1, text.size());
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
    // nlohmann's text repeats "[json.exception.parse_error.101] parse error at line ..": keep the reason.
    if (auto colon = reason.rfind(": "); colon != std::string::npos) reason = reason.substr(colon + 2);
    throw ContentError(Fault::BadJson, displayName, "",
                       "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason);
}

/// Builds the parsed value as the default parser does, but refuses nesting deeper than
/// `kMaxJsonDepth`: a deep value would overflow the stack of whatever walks it later.
class BoundedJsonBuilder final : public nlohmann::json_sax<Json> {
public:
    BoundedJsonBuilder(const std::string& text, const std::string& displayName)
        : text_(text), displayName_(displayName) {}

    Json take() { return std::move(root_); }

    bool null() override { return put(nullptr); }
    bool boolean(bool value) override { return put(value); }
    bool number_integer(number_integer_t value) override { return put(value); }
    bool number_unsigned(number_unsigned_t value) override { return put(value); }
    bool number_float(number_float_t value, const string_t&) override { return put(value); }
    bool string(string_t& value) override { return put(std::move(value)); }
    bool binary(binary_t& value) override { return put(Json::binary(std::move(value))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& name) override {
        open_.back().key = std::move(name);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        failAtByte(text_, position, displayName_, e.what());
    }

private:
    struct Open {
        Json* value;
        std::string key;  ///< the key of the member being read, in an object
    };

    template <class V>
    Json* place(V&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<V>(value));
            return &root_;
        }
        Open& parent = open_.back();
        if (parent.value->is_array()) {
            auto& items = parent.value->get_ref<Json::array_t&>();
            items.emplace_back(std::forward<V>(value));
            return &items.back();
        }
        Json& member = (*parent.value)[parent.key];
        member = Json(std::forward<V>(value));
        return &member;
    }
    template <class V>
    bool put(V&& value) {
        place(std::forward<V>(value));
        return true;
    }
    bool open(Json empty) {
        if (open_.size() >= kMaxJsonDepth)
            throw ContentError(Fault::BadJson, displayName_, nextPath(),
                               "nests deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        open_.push_back({place(std::move(empty)), {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }
    // The path of the value about to be placed.
    std::string nextPath() const {
        std::string path;
        for (std::size_t i = 0; i < open_.size(); ++i) {
            const Open& level = open_[i];
            if (!level.value->is_array()) {
                path = jsonPathJoin(path, level.key);
                continue;
            }
            // The levels below the innermost hold their open value as their last item.
            const std::size_t items = level.value->size();
            path = jsonPathJoin(path, i + 1 < open_.size() ? items - 1 : items);
        }
        return path;
    }

    const std::string& text_;
    const std::string& displayName_;
    Json root_;
    std::vector<Open> open_;
};

}  // namespace

Json parseJson(const std::string& text, const std::string& displayName) {
    BoundedJsonBuilder builder(text, displayName);
    Json::sax_parse(text, &builder);
    return builder.take();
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

std::string jsonExcerpt(const Json& value) {
    constexpr std::size_t kLongest = 60;
    // A string that is not UTF-8 is shown with replacement characters instead of aborting the message.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() <= kLongest) return text;
    // Cut between characters, not inside one.
    std::size_t cut = kLongest;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return text.substr(0, cut) + "...";
}

}  // namespace sl
