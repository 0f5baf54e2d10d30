// tidewatch: the command line, the choice of backend, and the run of the program or a command.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/data_location.h"
#include "cli/exit_status.h"
#include "cli/standard_output.h"
#include "common/safe_text.h"
#include "console/backends/headless_backend.h"
#include "console/backends/key_script.h"
#include "console/console.h"
#include "console/screen_dump.h"
#include "console/snapshot.h"
#include "driver/history_file.h"
#include "driver/program_state.h"
#include "driver/run_program.h"
#include "files/data_directory.h"
#include "files/whole_file.h"
#include "modules/terminal_module.h"

namespace {

// A variable set to nothing counts as unset and gives the fallback too.
std::string envOr(const char* name, const std::string& fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Runs the dialog to its end, or until the key script runs out (status 0).
int runToEnd(tw::Console& console, const tw::DataDirectory& data) {
    auto state = std::make_unique<tw::ProgramState>();
    try {
        return tw::runProgram(console, data, *state);
    } catch (const tw::ScriptExhausted&) {
        return 0;
    } catch (const tw::ProgramExit& e) {
        // The status comes up as an exception, so the dialog's stack unwinds and the caller's
        // console and backend are destroyed in the ordinary way, which a call of exit would skip.
        return e.status;
    }
}

// Help, the version or the last screen; a lost write is status 1, as for a command's output.
int writeOutput(const std::string& prefix, std::string_view text, int status) {
    if (const std::string error = tw::writeStandardOutput(text); !error.empty()) {
        std::cerr << prefix << "cannot write to standard output: " << error << "\n";
        // Only a good status is replaced: a usage error whose text cannot be written stays a usage
        // error.
        return status == tw::EXIT_OK ? tw::EXIT_RUNTIME_FAILURE : status;
    }
    return status;
}

// The script is read and parsed before any backend exists, so a bad one ends as bad usage with no
// screen printed. After the run the last screen goes to standard output, then the snapshot, where
// asked for, to its file.
int runHeadless(const tw::ProgramOptions& opt, const tw::DataDirectory& data,
                const std::string& printer) {
    const std::string keysFile = tw::safeText(*opt.keysFile);
    std::optional<std::string> script = tw::readWholeFile(*opt.keysFile);
    if (!script) {
        std::cerr << "tidewatch: cannot read key script " << keysFile << "\n";
        return tw::EXIT_BAD_USAGE;
    }
    std::vector<tw::Key> keys;
    try {
        keys = tw::parseKeyScript(*script);
    } catch (const tw::KeyScriptError& e) {
        std::cerr << "tidewatch: key script " << keysFile << ": " << e.what() << "\n";
        return tw::EXIT_BAD_USAGE;
    }
    // The second argument is true unless TIDEWATCH_GRAPHICS is exactly "text"; unset or any other
    // word leaves it true.
    tw::HeadlessBackend backend(std::move(keys), envOr("TIDEWATCH_GRAPHICS", "") != "text");
    tw::Console console(backend, printer);
    int status = runToEnd(console, data);
    status = writeOutput("tidewatch: ", tw::visibleScreenText(console), status);
    // Tried even when the screen text could not be written; a failure here sets the status only
    // where it is still 0, so an earlier failure keeps its own.
    if (opt.snapshot && !tw::writeSnapshot(console, *opt.snapshot)) {
        std::cerr << "tidewatch: cannot write snapshot " << tw::safeText(*opt.snapshot) << "\n";
        if (status == 0) status = 1;
    }
    return status;
}

// Both streams must be a terminal: with standard output piped to another program the run is turned
// away here, before the terminal module is asked for.
int runInTerminal(const tw::DataDirectory& data, const std::string& printer) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::cerr << "tidewatch: the interactive program needs a terminal"
                     " (for a scripted run use --keys FILE)\n";
        return tw::EXIT_BAD_USAGE;
    }
    // ncurses and libsixel come with the module; ModuleUnavailable ends the program (status 1).
    const tw::TerminalModule& terminal = tw::terminalModule();
    if (const std::string problem = terminal.terminalTypeProblem(); !problem.empty()) {
        std::cerr << "tidewatch: " << problem << "\n";
        return tw::EXIT_BAD_USAGE;
    }
    std::unique_ptr<tw::Backend> backend = terminal.makeTerminalBackend();
    if (!backend) {
        std::cerr << "tidewatch: cannot set up the terminal\n";
        return 1;
    }
    // Declared after the backend and so destroyed before it: the console works on a reference to
    // it.
    tw::Console console(*backend, printer);
    return runToEnd(console, data);
}

// A command's output, then its messages, the first line with the command's name.
int finishCommand(const tw::ProgramOptions& opt, const tw::CommandResult& result) {
    const std::string prefix = tw::messagePrefix(opt.command);
    if (!result.out.empty()) {
        const std::string error = tw::writeStandardOutput(result.out);
        if (!error.empty()) {
            std::cerr << prefix << "cannot write to standard output: " << error << "\n";
            // A lost write outranks the command's own result: its status is replaced, whatever it
            // was, and its messages are not printed.
            return tw::EXIT_RUNTIME_FAILURE;
        }
    }
    if (!result.err.empty()) std::cerr << prefix << result.err << std::flush;
    return result.status;
}

}  // namespace

// A command line that yields no options ends first, with the parser's status. A command then needs
// an existing data directory, while the dialog goes on past a problem in opening its data.
int main(int argc, char** argv) {
    const tw::ParsedCommandLine parsed = tw::parseCommandLine(argc, argv);
    if (!parsed.options) {
        std::cerr << parsed.err;
        return writeOutput("tidewatch: ", parsed.out, parsed.status);
    }
    const tw::ProgramOptions& opt = *parsed.options;
    const tw::DataLocation location = tw::locateData(opt.dataDir);
    try {
        if (opt.command != tw::ProgramCommand::INTERACTIVE) {
            std::error_code ec;
            // With ec the test does not throw: a path that cannot be examined counts as no
            // directory and gets the same message.
            if (!location.found || !std::filesystem::is_directory(location.root, ec)) {
                std::cerr << tw::messagePrefix(opt.command) << "data directory "
                          << tw::safeText(location.root.string())
                          << " not found; give one with --data DIR or TIDEWATCH_DATA\n";
                return tw::EXIT_BAD_USAGE;
            }
            const tw::DataDirectory data(location.root);
            // Stations is the last arm and has no test of its own: a new ProgramCommand without an
            // arm here would run runStationsCommand.
            return finishCommand(opt, opt.command == tw::ProgramCommand::PREDICT
                                          ? tw::runPredictCommand(data, opt.predict)
                                      : opt.command == tw::ProgramCommand::NOW
                                          ? tw::runNowCommand(data, opt.now)
                                      : opt.command == tw::ProgramCommand::REGIONS
                                          ? tw::runRegionsCommand(data, opt.regions)
                                      : opt.command == tw::ProgramCommand::CURRENTS
                                          ? tw::runCurrentsCommand(data, opt.currents)
                                      : opt.command == tw::ProgramCommand::SERVE
                                          ? tw::runServeCommand(data, opt.serve)
                                          : tw::runStationsCommand(data, opt.stations));
        }
        const tw::OpenedData opened = tw::openDataDirectory(location, tw::isHistoryRecord);
        if (!opened.problem.empty()) std::cerr << "tidewatch: " << opened.problem << "\n";
        const tw::DataDirectory& data = opened.data;
        // The printer is the user's own setting; the default file lives with what the program
        // writes, and there is none where it writes nothing.
        const std::filesystem::path& writable = data.writableRoot();
        // With a writable root of /srv/tide the default is /srv/tide/lpt1.txt; without a root the
        // name is empty unless the variable gives one.
        std::string printer =
            envOr("TIDEWATCH_PRINTER", writable.empty() ? "" : (writable / "lpt1.txt").string());
        if (opt.keysFile) return runHeadless(opt, data, printer);
        return runInTerminal(data, printer);
    } catch (const std::exception& e) {
        // By now unwinding has destroyed any console and backend made above, so this line is
        // written after them.
        std::cerr << "tidewatch: " << e.what() << "\n";
        return 1;
    }
}
