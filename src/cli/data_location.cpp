#include "cli/data_location.h"

#include <cstdlib>
#include <system_error>

#include "common/safe_text.h"

namespace tw {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view HISTORY = "HISTORY.DAT";

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path userDirectory() {
    const fs::path xdg = environment("XDG_DATA_HOME");
    if (xdg.is_absolute()) return xdg / "tidewatch";
    const fs::path home = environment("HOME");
    if (home.is_absolute()) return home / ".local" / "share" / "tidewatch";
    return {};
}

bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// The user's directory, made when missing; the reason when there is none.
std::string makeUserDirectory(const fs::path& dir) {
    if (dir.empty()) return "XDG_DATA_HOME and HOME give no absolute path";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (isDirectory(dir)) return "";
    return "cannot make " + safeText(dir.string()) + ": " +
           (ec ? ec.message() : std::string("not a directory"));
}

// The first run's copy, or a copy again in place of one that holds no record. Where even that
// cannot be written (a full disk) a file that holds no record goes, so that the installed one
// is read; a later run copies it.
void copyInstalledHistory(const DataDirectory& installed, const DataDirectory& own,
                          const std::function<bool(std::string_view)>& isHistoryRecord) {
    const std::optional<std::string> current = own.readFile(HISTORY);
    if (current && isHistoryRecord(*current)) return;
    const std::optional<std::string> original = installed.readFile(HISTORY);
    if (!original || own.replaceFile(HISTORY, *original)) return;
    std::error_code ec;
    if (const std::optional<fs::path> damaged = own.find(HISTORY);
        damaged && fs::symlink_status(*damaged, ec).type() == fs::file_type::regular)
        fs::remove(*damaged, ec);
}

}  // namespace

DataLocation locateData(const std::optional<std::string>& dataOption) {
    if (dataOption) return DataLocation{*dataOption, false, {}, true};
    const std::string fromEnvironment = environment("TIDEWATCH_DATA");
    if (!fromEnvironment.empty()) return DataLocation{fromEnvironment, false, {}, true};
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path beside = program.parent_path() / "data";
        if (isDirectory(beside)) return DataLocation{beside, false, {}, true};
        const fs::path installed = program.parent_path().parent_path() / "share" / "tidewatch";
        if (isDirectory(installed)) return DataLocation{installed, true, userDirectory(), true};
    }
    return DataLocation{program.parent_path() / "data", false, {}, false};
}

OpenedData openDataDirectory(const DataLocation& location,
                             const std::function<bool(std::string_view)>& isHistoryRecord) {
    if (!location.installed) return {DataDirectory(location.root), ""};
    // Never the installed directory in its place: its HISTORY.DAT is every new user's start.
    if (const std::string why = makeUserDirectory(location.userDirectory); !why.empty())
        return {DataDirectory::readOnly(location.root),
                "no writable user directory (" + why +
                    "); the history is not saved and printing needs TIDEWATCH_PRINTER"};
    copyInstalledHistory(DataDirectory(location.root), DataDirectory(location.userDirectory),
                         isHistoryRecord);
    return {DataDirectory(location.root, location.userDirectory), ""};
}

}  // namespace tw
