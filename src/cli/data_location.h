#pragma once
// Where the program finds its data: --data DIR, else $TIDEWATCH_DATA, else the data beside the
// program: data/ next to it in a build, share/tidewatch in an installed tree. Installed data
// is not the user's to write, so HISTORY.DAT and the default printer file then live in the
// user's own directory ($XDG_DATA_HOME/tidewatch, else ~/.local/share/tidewatch).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "files/data_directory.h"

namespace tw {

struct DataLocation {
    std::filesystem::path root;
    bool installed = false;  // share/tidewatch of a prefix, never written
    // Where an installed program writes; empty when neither variable gives an absolute path.
    std::filesystem::path userDirectory;
    bool found = true;  // false when no data lies beside the program
};

DataLocation locateData(const std::optional<std::string>& dataOption);

struct OpenedData {
    DataDirectory data;
    std::string problem;  // one line when the program can write nothing
};

// The interactive program's data. For installed data the user's directory is made on first use
// with an atomic copy of the installed HISTORY.DAT (the station last used), and a copy that
// isHistoryRecord refuses (cut short by a full disk, empty, damaged) is copied again. Without a
// user directory nothing is written: the data is read-only, and problem says why.
OpenedData openDataDirectory(const DataLocation& location,
                             const std::function<bool(std::string_view)>& isHistoryRecord);

}  // namespace tw
