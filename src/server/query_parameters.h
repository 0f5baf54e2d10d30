#pragma once
// The parameters an endpoint takes, as a table: a row a parameter, its name and what its value
// does to the request. A new parameter is a new row.
#include <string>
#include <vector>

#include "common/safe_text.h"
#include "common/suggestion.h"
#include "reports/request_checks.h"
#include "server/request_target.h"

namespace tw {

template <typename Request>
struct ParameterRow {
    const char* name;
    // The error line, without the parameter's name, when the value is not one it takes.
    std::string (*apply)(Request& request, const std::string& value);
};

// A checked value into its place; the check's error otherwise.
template <typename T, typename Place>
std::string take(const Checked<T>& checked, Place& place) {
    if (!checked.value) return checked.error;
    place = *checked.value;
    return {};
}

// 1, true, yes or on, and an empty value (sun alone); 0, false, no or off.
Checked<bool> checkFlag(std::string_view text);

// The command line's words for the parameters named after its options: "--days" as "days".
std::string parameterWords(std::string message, const std::vector<std::string>& names);

// Every parameter through its row: an error line for a parameter the table does not hold, one
// given twice or a value its row refuses ("days: must be ..."); empty when all are taken.
template <typename Rows>
std::vector<std::string> parameterNames(const Rows& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.emplace_back(row.name);
    return names;
}

template <typename Rows, typename Request>
std::string applyParameters(const Rows& rows, const std::vector<QueryParameter>& query,
                            Request& request) {
    for (size_t i = 0; i < query.size(); ++i) {
        const QueryParameter& p = query[i];
        const ParameterRow<Request>* row = nullptr;
        for (const ParameterRow<Request>& r : rows)
            if (p.name == r.name) row = &r;
        if (!row) {
            const std::string message = "unknown parameter '" + safeText(p.name) + "'";
            const std::optional<std::string> close = closestName(p.name, parameterNames(rows));
            return close ? message + " (did you mean " + *close + "?)" : message;
        }
        for (size_t j = 0; j < i; ++j)
            if (query[j].name == p.name) return p.name + " is given more than once";
        if (std::string error = row->apply(request, p.value); !error.empty())
            return p.name + ": " + error;
    }
    return {};
}

}  // namespace tw
