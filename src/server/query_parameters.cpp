/*
 * Reads yes-or-no parameter values and rewrites messages worded for command line options so that
 * they suit query parameters.
 */
#include "server/query_parameters.h"

namespace tw {

Checked<bool> checkFlag(std::string_view text) {
    for (const char* yes : {"", "1", "true", "yes", "on"})
        if (text == yes) return {true, {}};
    for (const char* no : {"0", "false", "no", "off"})
        if (text == no) return {false, {}};
    return {std::nullopt, "takes 1 or 0, not '" + safeText(text) + "'"};
}

std::string parameterWords(std::string message, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        const std::string option = "--" + name;
        for (size_t at = message.find(option); at != std::string::npos;
             at = message.find(option, at)) {
            const size_t end = at + option.size();
            // A longer option that begins the same (--station-id for --station) stays.
            if (end < message.size() &&
                (std::isalnum(static_cast<unsigned char>(message[end])) || message[end] == '-')) {
                at = end;
                continue;
            }
            // Two dashes are erased, so the end of the word moves back by two and the search goes
            // on from there. "--days" at 4 ends at 10; after the erasure "days" ends at 8.
            message.erase(at, 2);
            at = end - 2;
        }
    }
    return message;
}

}  // namespace tw
