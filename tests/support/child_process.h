#pragma once
// Runs a program, the tidewatch binary under test above all, as a child: with a deadline,
// capturing its output and its peak memory.
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tw::test {

// Changes to the inherited environment: a value sets the variable, nullopt removes it.
using EnvironmentChanges = std::map<std::string, std::optional<std::string>>;

// A command ready to be executed after a fork, where (with other threads about) only
// async-signal-safe calls are allowed: every string is built before.
class ExecImage {
  public:
    ExecImage(std::vector<std::string> argv, const EnvironmentChanges& env);
    ExecImage(const ExecImage&) = delete;
    ExecImage& operator=(const ExecImage&) = delete;
    // Replaces the calling process; returns only when exec fails.
    void exec() const;

  private:
    std::vector<std::string> argv_, envp_;
    std::vector<char*> argvPointers_, envpPointers_;
};

struct ChildOptions {
    EnvironmentChanges env;
    std::chrono::seconds timeout{60};
    std::optional<uid_t> runAsUser;  // drop privileges before exec (needs root)
    // RLIMIT_NPROC of the child: with runAsUser, how many processes and threads that user may
    // have at once (root is not held to it).
    std::optional<rlim_t> processLimit;
    std::string stdinText;
    // Standard output goes to this file instead (out then stays empty).
    std::optional<std::string> stdoutFile;
    // Sends SIGKILL this long after the start (the result then shows the signal, not a timeout).
    std::optional<std::chrono::microseconds> killAfter;
    // The child's working directory; the test's own when empty.
    std::string workingDirectory;
    // The largest file the child may write, in bytes (RLIMIT_FSIZE, with SIGXFSZ ignored so that
    // a write beyond it fails as on a full disk).
    std::optional<rlim_t> fileSizeLimit;
};

struct ChildResult {
    bool exited = false;  // false: killed by a signal (see signal) or by the deadline
    int exitStatus = -1;
    int signal = 0;
    bool timedOut = false;
    std::string out;
    std::string err;
    long peakRssKb = 0;
    // The exit status, or 128 + the signal number as a shell reports a killed program.
    int status = -1;
};

ChildResult runChild(const std::vector<std::string>& argv, const ChildOptions& options = {});

// The tidewatch binary with args. keyScript, when given, is written to a temporary file that
// is passed as --keys before args; stdoutFile as in ChildOptions.
ChildResult runTidewatch(const std::vector<std::string>& args,
                         const std::optional<std::string>& keyScript = {},
                         const EnvironmentChanges& env = {},
                         const std::optional<std::string>& stdoutFile = {});
// The same for another copy of the program (an installed one).
ChildResult runProgramAt(const std::string& program, const std::vector<std::string>& args,
                         const std::optional<std::string>& keyScript = {},
                         const EnvironmentChanges& env = {},
                         const std::optional<std::string>& stdoutFile = {});

// The tidewatch binary with a data directory and a key script file; with runAsUser set, its
// copy for other users.
ChildResult runHeadless(const std::string& dataDir, const std::string& keyScriptPath,
                        ChildOptions options = {});

// The modules the program loads from beside itself (a build puts them beside the binary).
inline constexpr const char* PROGRAM_MODULES[] = {"tidewatch-terminal.so", "tidewatch-calendar.so",
                                                  "tidewatch-drawing.so", "tidewatch-http.so"};

// The unprivileged user that tests running as root switch to where permissions must bite.
constexpr uid_t NOBODY = 65534;
// The build tree may lie under a directory closed to other users (a clone under /root), so
// runs as another user take a copy of the binary in a temporary directory of mode 0755, made
// once per process and removed at its end.
const std::string& binaryForOtherUsers();
// Why NOBODY cannot run that copy; "" when it can.
std::string whyNobodyCannotRun();
// A user id of this test process alone, with no account and no other process: a limit on the
// processes of that user then counts only what the child starts.
uid_t userOfThisProcess();

}  // namespace tw::test
