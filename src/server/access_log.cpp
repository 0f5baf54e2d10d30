/*
 * Builds a request's log line and writes it to standard error. Client, method, target and version
 * are escaped on the way in, so no quote or line break in them can end the quoted part or the
 * line.
 */
#include "server/access_log.h"

#include <date/date.h>
#include <unistd.h>

namespace tw {

namespace {

void appendEscaped(std::string& out, std::string_view text) {
    static const char* const HEX = "0123456789abcdef";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so that an \x in the log always stands for a byte: a
        // line feed becomes \x0a. The byte must be unsigned, or the shift could give a negative
        // index.
        if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
            out += "\\x";
            out += HEX[byte >> 4];
            out += HEX[byte & 15];
        } else {
            out += c;
        }
    }
}

}  // namespace

std::string accessLogLine(const HttpRequest& request, int status, size_t bodyBytes,
                          std::chrono::system_clock::time_point when) {
    std::string line;
    appendEscaped(line, request.client.empty() ? "-" : request.client);
    line += " - - [";
    // The time is formatted in UTC, which the fixed +0000 relies on. Without the floor, %S would
    // print fractions of a second.
    line += date::format("%d/%b/%Y:%H:%M:%S +0000", date::floor<std::chrono::seconds>(when));
    line += "] \"";
    // A request the library refused before its headers were read has no method yet.
    appendEscaped(line, request.method.empty() ? "-" : request.method);
    line += ' ';
    appendEscaped(line, request.target);
    line += ' ';
    appendEscaped(line, request.version.empty() ? "-" : request.version);
    line += "\" ";
    line += status == 0 ? "-" : std::to_string(status);
    line += ' ';
    line += bodyBytes == 0 ? "-" : std::to_string(bodyBytes);
    line += '\n';
    return line;
}

void writeLogLine(const std::string& line) {
    size_t done = 0;
    while (done < line.size()) {
        // A write may take only part of the line, so the loop goes on from the first byte not yet
        // taken.
        const ssize_t n = write(STDERR_FILENO, line.data() + done, line.size() - done);
        if (n <= 0) return;  // a log that cannot be written never stops the answers
        done += static_cast<size_t>(n);
    }
}

}  // namespace tw
