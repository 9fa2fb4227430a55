#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sl {

/// How a program that was run ended, with what it printed on standard output.
struct ProgramResult {
    int exitCode = -1;  ///< -1: killed by a signal
    std::string output;
};

/// Runs a program and waits for it; the tests put a recorder in its place.
using ProgramRunner = std::function<std::optional<ProgramResult>(const std::vector<std::string>& argv)>;

/// Runs `argv` (the program, then its arguments, each passed as it stands: no shell sees them)
/// with standard input and error on /dev/null, and waits for it to end. Nothing when it could not
/// be started.
std::optional<ProgramResult> runProgram(const std::vector<std::string>& argv);

/// The program `name` as found on $PATH, executable; nothing when it is not there.
std::optional<std::filesystem::path> findProgram(const std::string& name);

}  // namespace sl
