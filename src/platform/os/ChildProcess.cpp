#include "platform/os/ChildProcess.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace sl {

std::optional<ProgramResult> runProgram(const std::vector<std::string>& argv) {
    if (argv.empty()) return std::nullopt;
    // The path and the argument vector are ready before the fork: between fork and exec the child
    // of a threaded game may only make calls that are safe there.
    const std::optional<std::filesystem::path> program =
        argv[0].find('/') == std::string::npos ? findProgram(argv[0]) : std::filesystem::path(argv[0]);
    if (!program) return std::nullopt;
    const std::string path = program->string();
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    // A plain fork, not a spawn that shares the parent's memory until exec: the sanitizers of the
    // test builds lose track of a parent whose memory a child has run in.
    const pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return std::nullopt;
    }
    if (pid == 0) {
        const int quiet = open("/dev/null", O_RDWR);
        if (quiet >= 0) {
            dup2(quiet, STDIN_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        dup2(out[1], STDOUT_FILENO);
        execve(path.c_str(), args.data(), environ);
        _exit(127);
    }
    close(out[1]);
    ProgramResult result;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n > 0) result.output.append(buffer, static_cast<std::size_t>(n));
        if (n == 0 || (n < 0 && errno != EINTR)) break;
    }
    close(out[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program that could not be started at all reads like one that was never there.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return std::nullopt;
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::optional<std::filesystem::path> findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (!path || name.empty() || name.find('/') != std::string::npos) return std::nullopt;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (folder.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0 && std::filesystem::is_regular_file(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace sl
