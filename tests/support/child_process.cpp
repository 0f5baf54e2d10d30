#include "support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "support/file_text.h"
#include "support/temp_dir.h"

extern char** environ;

namespace tw::test {

namespace fs = std::filesystem;

namespace {

void closeQuietly(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> out;
    for (auto& t : texts) out.push_back(t.data());
    out.push_back(nullptr);
    return out;
}

}  // namespace

ExecImage::ExecImage(std::vector<std::string> argv, const EnvironmentChanges& env)
    : argv_(std::move(argv)) {
    for (char** e = environ; *e != nullptr; ++e) {
        const char* eq = std::strchr(*e, '=');
        const std::string name = eq ? std::string(*e, static_cast<size_t>(eq - *e)) : *e;
        if (!env.count(name)) envp_.emplace_back(*e);
    }
    for (const auto& [name, value] : env)
        if (value) envp_.push_back(name + "=" + *value);
    argvPointers_ = pointersTo(argv_);
    envpPointers_ = pointersTo(envp_);
}

void ExecImage::exec() const {
    execve(argvPointers_[0], argvPointers_.data(), envpPointers_.data());
}

ChildResult runChild(const std::vector<std::string>& argv, const ChildOptions& options) {
    int outPipe[2], errPipe[2], inPipe[2];
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0 ||
        pipe2(inPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    const ExecImage image(argv, options.env);
    int outFile = -1;
    if (options.stdoutFile) {
        outFile = open(options.stdoutFile->c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (outFile < 0) throw std::runtime_error("cannot open " + *options.stdoutFile);
    }
    const bool dropPrivileges = options.runAsUser.has_value();
    const uid_t user = options.runAsUser.value_or(0);
    const std::optional<rlim_t> fileSizeLimit = options.fileSizeLimit;
    const rlimit processes{options.processLimit.value_or(0), options.processLimit.value_or(0)};

    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(inPipe[0], 0);
        dup2(outFile >= 0 ? outFile : outPipe[1], 1);
        dup2(errPipe[1], 2);
        setpgid(0, 0);
        if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0)
            _exit(126);
        if (options.processLimit && setrlimit(RLIMIT_NPROC, &processes) != 0) _exit(126);
        if (dropPrivileges &&
            (setgroups(0, nullptr) != 0 || setgid(user) != 0 || setuid(user) != 0))
            _exit(126);
        if (fileSizeLimit) {
            const rlimit limit{*fileSizeLimit, *fileSizeLimit};
            if (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &limit) != 0)
                _exit(126);
        }
        image.exec();
        _exit(127);
    }
    close(outPipe[1]);
    close(errPipe[1]);
    close(inPipe[0]);
    closeQuietly(outFile);
    int inFd = inPipe[1];
    if (!options.stdinText.empty()) {
        // Small inputs only: the pipe buffer holds them without blocking.
        ssize_t ignored = write(inFd, options.stdinText.data(), options.stdinText.size());
        (void)ignored;
    }
    closeQuietly(inFd);

    ChildResult result;
    int fds[2] = {outPipe[0], errPipe[0]};
    std::string* sinks[2] = {&result.out, &result.err};
    const auto started = std::chrono::steady_clock::now();
    auto deadline = started + options.timeout;
    bool killSent = false;
    while (fds[0] >= 0 || fds[1] >= 0) {
        int pollMs = 1000;
        if (options.killAfter && !killSent) {
            auto due = started + *options.killAfter;
            if (std::chrono::steady_clock::now() >= due) {
                kill(pid, SIGKILL);
                killSent = true;
            } else {
                pollMs = 0;  // a busy wait: the delays are shorter than a poll tick
            }
        }
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            result.timedOut = true;
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            break;
        }
        pollfd pfd[2];
        for (int i = 0; i < 2; ++i) pfd[i] = {fds[i], POLLIN, 0};
        int n = poll(pfd, 2, static_cast<int>(std::min<long long>(left.count(), pollMs)));
        if (n < 0 && errno != EINTR) break;
        for (int i = 0; i < 2; ++i) {
            if (fds[i] < 0 || !(pfd[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[65536];
            ssize_t got = read(fds[i], buf, sizeof buf);
            if (got > 0) {
                sinks[i]->append(buf, static_cast<size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                closeQuietly(fds[i]);
            }
        }
    }
    closeQuietly(fds[0]);
    closeQuietly(fds[1]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    result.peakRssKb = usage.ru_maxrss;
    if (WIFEXITED(status)) {
        result.exited = !result.timedOut;
        result.exitStatus = WEXITSTATUS(status);
        result.status = result.exitStatus;
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
        result.status = 128 + result.signal;
    }
    return result;
}

ChildResult runTidewatch(const std::vector<std::string>& args,
                         const std::optional<std::string>& keyScript, const EnvironmentChanges& env,
                         const std::optional<std::string>& stdoutFile) {
    return runProgramAt(TIDEWATCH_BINARY, args, keyScript, env, stdoutFile);
}

ChildResult runProgramAt(const std::string& program, const std::vector<std::string>& args,
                         const std::optional<std::string>& keyScript, const EnvironmentChanges& env,
                         const std::optional<std::string>& stdoutFile) {
    TempDir tmp;
    std::vector<std::string> argv = {program};
    if (keyScript) {
        const fs::path keys = tmp.path() / "keys.txt";
        writeFile(keys, *keyScript);
        argv.push_back("--keys");
        argv.push_back(keys.string());
    }
    argv.insert(argv.end(), args.begin(), args.end());
    ChildOptions options;
    options.env = env;
    options.stdoutFile = stdoutFile;
    // Within ctest's own limit, so that a hang shows as this run's failure.
    options.timeout = std::chrono::seconds(300);
    return runChild(argv, options);
}

ChildResult runHeadless(const std::string& dataDir, const std::string& keyScriptPath,
                        ChildOptions options) {
    const std::string binary = options.runAsUser ? binaryForOtherUsers() : TIDEWATCH_BINARY;
    return runChild({binary, "--data", dataDir, "--keys", keyScriptPath}, options);
}

const std::string& binaryForOtherUsers() {
    struct Copy {
        Copy() {
            fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read |
                                            fs::perms::others_exec);
            path = (dir.path() / "tidewatch").string();
            fs::copy_file(TIDEWATCH_BINARY, path);
            // The modules it loads from beside itself.
            for (const char* module : PROGRAM_MODULES)
                fs::copy_file(fs::path(TIDEWATCH_BUILD_DIR) / module, dir.path() / module);
        }
        TempDir dir;
        std::string path;
    };
    static const Copy copy;
    return copy.path;
}

std::string whyNobodyCannotRun() {
    ChildOptions options;
    options.runAsUser = NOBODY;
    options.timeout = std::chrono::seconds(30);
    const std::string& binary = binaryForOtherUsers();
    const auto r = runChild({binary, "--version"}, options);
    if (r.exited && r.exitStatus == 0) return "";
    return "user nobody cannot run " + binary + " (" +
           (r.exited ? "status " + std::to_string(r.exitStatus)
                     : "signal " + std::to_string(r.signal)) +
           "): " + r.err;
}

uid_t userOfThisProcess() {
    // Above any account's id; a process id is unique while its process lives.
    return static_cast<uid_t>(2'000'000'000 + getpid());
}

}  // namespace tw::test
