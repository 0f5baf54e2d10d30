#include "common/suggestion.h"

#include <algorithm>

namespace tw {

namespace {

// Edits from a to b, a swap of neighbours counting one (optimal string alignment).
size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::vector<size_t>> d(a.size() + 1, std::vector<size_t>(b.size() + 1));
    for (size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> closestName(std::string_view typed,
                                       const std::vector<std::string>& names) {
    // Long slips are not slips; a long text is not looked at.
    if (typed.empty() || typed.size() > 64) return std::nullopt;
    const size_t letters = typed.starts_with("--") ? typed.size() - 2 : typed.size();
    const size_t allowed = std::clamp<size_t>(letters / 3, 1, 3);
    std::optional<std::string> best;
    size_t bestDistance = allowed + 1;
    for (const std::string& name : names) {
        const size_t distance = editDistance(typed, name);
        if (distance < bestDistance) {
            best = name;
            bestDistance = distance;
        }
    }
    return best;
}

}  // namespace tw
