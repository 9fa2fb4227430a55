/*
 * Helpers for tests that touch the disk or the process environment. The two classes tie a change
 * to a scope: the constructor makes it and the destructor undoes it, and neither can be copied, so
 * it is undone once. The byte functions work on whole files in binary mode, typically inside a
 * scratch directory.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

namespace sl::test {

/// A fresh directory under the system's temporary directory, removed with everything in it.
class ScratchDirectory {
public:
    ScratchDirectory() {
        // `mkdtemp` writes the unique name over the six X's in place, so it needs a writable
        // buffer, and `path_` is taken from it afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "strikeline-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
        path_ = pattern;
    }
    ~ScratchDirectory() {
        // The overload taking an error code does not throw on a failed removal, which a destructor
        // must not do.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

/// Sets or unsets one environment variable and puts back what it held.
class ScopedEnvironmentVariable {
public:
    ScopedEnvironmentVariable(const char* name, const char* value) : name_(name) {
        // Copied into a string, since the pointer from `getenv` may not survive the `setenv` that
        // follows.
        if (const char* previous = std::getenv(name)) previous_ = previous;
        assign(value);
    }
    ~ScopedEnvironmentVariable() { assign(previous_ ? previous_->c_str() : nullptr); }
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

private:
    void assign(const char* value) const { value ? setenv(name_, value, 1) : unsetenv(name_); }

    // Kept as a pointer, so the name must outlive this object; a literal does.
    const char* name_;
    std::optional<std::string> previous_;
};

}  // namespace sl::test
