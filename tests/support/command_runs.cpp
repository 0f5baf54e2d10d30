#include "support/command_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace tw::test {

namespace {

ChildResult run(const std::string& command, const std::vector<std::string>& options,
                const std::string& data) {
    std::vector<std::string> args = {"--data", data, command};
    args.insert(args.end(), options.begin(), options.end());
    return runTidewatch(args);
}

}  // namespace

ChildResult predict(const std::vector<std::string>& options, const std::string& data) {
    return run("predict", options, data);
}

ChildResult now(const std::vector<std::string>& options, const std::string& data) {
    return run("now", options, data);
}

ChildResult stations(const std::vector<std::string>& options, const std::string& data) {
    return run("stations", options, data);
}

ChildResult currents(const std::vector<std::string>& options, const std::string& data) {
    return run("currents", options, data);
}

std::optional<date::local_time<std::chrono::minutes>> parseLocalMinute(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    char sep = 0;
    if (text.size() != 16 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2d%c%2d:%2d", &y, &mo, &d, &sep, &h, &mi) != 6 ||
        (sep != 'T' && sep != ' ') || h > 23 || mi > 59)
        return std::nullopt;
    const date::year_month_day ymd{date::year{y}, date::month(static_cast<unsigned>(mo)),
                                   date::day(static_cast<unsigned>(d))};
    if (!ymd.ok()) return std::nullopt;
    return date::local_days(ymd) + std::chrono::hours(h) + std::chrono::minutes(mi);
}

std::optional<IsoTime> parseIsoTime(const std::string& text) {
    if (text.size() != 22 || text[10] != 'T' || (text[16] != '+' && text[16] != '-') ||
        text[19] != ':')
        return std::nullopt;
    const std::optional<date::local_time<std::chrono::minutes>> local =
        parseLocalMinute(text.substr(0, 16));
    if (!local) return std::nullopt;
    const int oh = std::atoi(text.substr(17, 2).c_str());
    const int om = std::atoi(text.substr(20, 2).c_str());
    const std::chrono::minutes offset((text[16] == '-' ? -1 : 1) * (oh * 60 + om));
    IsoTime t;
    t.instant = date::sys_time<std::chrono::minutes>(local->time_since_epoch() - offset);
    t.offset = offset;
    t.date = text.substr(0, 10);
    t.clock = text.substr(11, 5);
    return t;
}

std::string withoutStamps(const std::string& text) {
    std::string out;
    for (size_t at = 0; at < text.size();) {
        const size_t end = std::min(text.find('\n', at), text.size() - 1) + 1;
        if (text.compare(at, 8, "DTSTAMP:") != 0) out.append(text, at, end - at);
        at = end;
    }
    return out;
}

}  // namespace tw::test
