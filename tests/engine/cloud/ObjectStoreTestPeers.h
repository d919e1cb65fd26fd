/*
 * Gives tests a live server to talk to and the means to wait for it. Constructing a MotoServer
 * finds the program, picks a free port, spawns the process and tries to connect until something
 * answers. Start failures are kept as text and not thrown, so check running() before using
 * endpoint(). The pump helpers poll the engine's web requests on the calling thread between looks
 * at a condition. RunProgram is independent of the server and blocks until another program ends or
 * its time is up.
 */
#pragma once
// Real peers for the object-store tests: a moto server on loopback (S3, Cognito Identity, IAM,
// STS), started as a child process with an argument vector, and small helpers that pump the
// engine's web requests until an operation is done.
// The server runs in its own process group, which the destructor ends (TERM, then KILL).
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestManager.h"
#include "tests/support/TempDir.h"

// POSIX leaves this declaration to the program. It stands outside the namespace so that it names
// the C library's variable.
extern char** environ;

namespace tumstest {

// Polls the web requests until done() holds or `seconds` of real time pass.
template <typename Predicate>
bool PumpUntil(Predicate done, double seconds = 30) {
    // A steady clock keeps the limit unaffected by changes to the system time. The condition is
    // tested before the deadline, so an operation that is already done returns true without a
    // poll.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        engine::WebRequestManager::Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Works for any type with isDone(). The pointer must not be null, and the operation must already
// have been started, as nothing here starts it.
template <typename Op>
bool PumpUntilDone(const std::shared_ptr<Op>& op, double seconds = 30) {
    return PumpUntil([&] { return op->isDone(); }, seconds);
}

// One plain request, pumped to its end (seeding and inspecting the peer).
inline std::shared_ptr<engine::WebRequest> Fetch(std::shared_ptr<engine::WebRequest> request) {
    // The request's own 30 s limit is shorter than the 40 s pump, so a stalled request can end
    // with its own error first. The pump's result is dropped, so callers judge the outcome from
    // the returned request.
    request->SetTimeout(30);
    request->Send();
    PumpUntil([&] { return request->isDone(); }, 40);
    return request;
}

// Searches PATH in order, then the extra directories, and returns the first executable match, or
// an empty string if there is none.
inline std::string FindProgram(const std::string& name, const std::vector<std::string>& extra = {}) {
    std::vector<std::string> dirs;
    if (const char* path = std::getenv("PATH")) {
        std::stringstream in(path);
        // Two colons in a row give an empty entry: "/usr/bin::/bin" yields three, and the middle
        // one is skipped by the check below.
        for (std::string dir; std::getline(in, dir, ':');) dirs.push_back(dir);
    }
    dirs.insert(dirs.end(), extra.begin(), extra.end());
    for (const auto& dir : dirs) {
        const std::string candidate = dir + "/" + name;
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Binding to port 0 makes the kernel choose a free port, which getsockname then reads back.
// Closing the socket gives the port up so that the server can bind it. Returns 0 if binding or
// reading back fails.
inline int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    socklen_t length = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
        port = ntohs(addr.sin_port);
    }
    ::close(fd);
    return port;
}

// Shows that something accepts TCP connections on the port, not that it answers HTTP. Each try
// uses a fresh socket, because one whose connect failed cannot be portably reused.
inline bool PortAnswers(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// Runs a program to its end with stdout+stderr into `output`; returns its exit status (-1 when
// it could not start).
inline int RunProgram(const std::vector<std::string>& argv, std::string& output, double seconds = 60) {
    // The name depends on the process id alone, so runs within one process must not overlap.
    const auto log = std::filesystem::temp_directory_path() / ("tums-run-" + std::to_string(::getpid()) + ".log");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Must come after the open: descriptor 2 copies whatever descriptor 1 is at that moment.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // With WNOHANG, 0 means the child is still running. Its pid comes back once it has ended,
    // which also reaps it.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::ifstream in(log);
    output.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(log);
    // A child ended by a signal, including the kill at the deadline, gives -1 just like a failed
    // start, but output then holds what it had written.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class MotoServer {
public:
    // TUMS_MOTO_SERVER names the program when set; else PATH, then this image's Python shims.
    static std::string Program() {
        // A set variable is final: if its path is not executable the result is empty, and PATH is
        // not tried.
        if (const char* given = std::getenv("TUMS_MOTO_SERVER")) {
            return ::access(given, X_OK) == 0 ? std::string(given) : std::string();
        }
        return FindProgram("moto_server", {"/root/.pyenv/shims"});
    }

    // Starts the server and waits (up to 60 s) until it accepts connections.
    explicit MotoServer(const std::map<std::string, std::string>& env = {}) {
        const std::string program = Program();
        if (program.empty()) {
            error_ = "moto_server not found";
            return;
        }
        port_ = FreeLoopbackPort();
        log_ = std::filesystem::temp_directory_path() /
               ("tums-moto-" + std::to_string(::getpid()) + "-" + std::to_string(port_) + ".log");

        std::vector<std::string> environment;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            // Inherited variables that the caller overrides are left out, so that no name appears
            // twice. For "PATH=/usr/bin" the name compared is "PATH".
            if (!env.count(entry.substr(0, entry.find('=')))) environment.push_back(entry);
        }
        for (const auto& [name, value] : env) environment.push_back(name + "=" + value);
        // Pointers are taken only after the last string has been added, because growth of the
        // vector could move the strings and leave them dangling.
        std::vector<char*> envp;
        for (auto& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);

        const std::string portText = std::to_string(port_);
        std::vector<std::string> argv = {program, "-H", "127.0.0.1", "-p", portText};
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(a.data());
        args.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        posix_spawnattr_t attr;
        posix_spawnattr_init(&attr);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        // Group 0 means a new group whose id is the child's own pid, which lets the destructor
        // signal -pid_ and reach the server's children as well.
        posix_spawnattr_setpgroup(&attr, 0);
        const int spawned = posix_spawn(&pid_, program.c_str(), &actions, &attr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attr);
        if (spawned != 0) {
            pid_ = 0;
            error_ = "moto_server could not be started";
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!PortAnswers(port_)) {
            int status = 0;
            // Noticing an early exit here reports it at the next try with the server's output,
            // instead of after 60 s. The call has reaped the child, so pid_ is cleared and the
            // destructor will not signal a number that may since belong to another process.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = 0;
                error_ = "moto_server exited at start: " + LogText();
                return;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                // pid_ is kept, so the destructor still ends the process that never answered.
                error_ = "moto_server did not answer within 60 s";
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }

    ~MotoServer() {
        // Zero must be kept out: kill with pid 0 would signal the test program's own group.
        if (pid_ > 0) {
            ::kill(-pid_, SIGTERM);
            int status = 0;
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (::waitpid(pid_, &status, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() > deadline) {
                    ::kill(-pid_, SIGKILL);
                    ::waitpid(pid_, &status, 0);
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
        // The overload with an error code does not throw on a failed removal, which matters in a
        // destructor.
        std::error_code ignored;
        if (!log_.empty()) std::filesystem::remove(log_, ignored);
    }

    // A copy would end the same process and delete the same log a second time.
    MotoServer(const MotoServer&) = delete;
    MotoServer& operator=(const MotoServer&) = delete;

    // Reports how the start went. It does not notice a server that exits later.
    bool running() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    int port() const { return port_; }
    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port_); }

    std::string LogText() const {
        std::ifstream in(log_);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    pid_t pid_ = 0;
    int port_ = 0;
    std::filesystem::path log_;
    std::string error_;
};

// One open server for the whole test program (any keys are accepted, nothing is checked).
inline MotoServer& SharedMoto() {
    // Started by the first call, which may wait up to 60 s, and ended when the static is destroyed
    // at normal program exit. Tests share what is stored in it, so their names must not clash.
    static MotoServer server;
    return server;
}

}  // namespace tumstest
