/*
 * Words what a station name matched, in a short form for the text's head and a longer one for the
 * notice. Both take the matches in the order given, cut the list at a limit of their own and count
 * the rest. A match on the station's own name is passed over in silence, as the name is printed
 * anyway; a match on another field is described.
 */
#include "reports/other_matches.h"

#include "common/safe_text.h"
#include "stations/geo_position.h"

namespace tw {

namespace {

// So many in the head; the notice lists as many as an ambiguous name's message.
constexpr size_t HEAD_OTHERS = 5;
constexpr size_t NOTICE_OTHERS = 20;

// Why the name took the station it did.
const char* chosenBecause(const StationMatch& m) {
    // An exact match may be on an alias, which the rank alone does not tell, so the field is asked
    // too. The last two ranks share the general sentence below.
    switch (m.rank) {
        case MatchRank::EXACT_NAME:
            return matchField(m) == "alias" ? "the one station with that alias"
                                            : "the one station of that exact name";
        case MatchRank::EXACT_PLACE:
            return "the station of that place";
        case MatchRank::NAME_WORDS:
            return "the one station with those words in its name";
        case MatchRank::OTHER_FIELDS:
        case MatchRank::REFERENCE:
            break;
    }
    return "the one station that matches best";
}

// Empty for a match on the name; callers then leave out the separator as well.
std::string matchNote(const StationMatch& m) {
    return matchField(m) == "name" ? std::string() : matchDescription(m);
}

}  // namespace

std::string nameMatchHead(const std::optional<StationMatch>& match,
                          const std::vector<OtherMatch>& others) {
    std::string out;
    // Stands even when no other station matched.
    if (match && matchField(*match) != "name") out = "Matched: " + matchDescription(*match) + "\n";
    if (others.empty()) return out;
    out += "Also matching:";
    for (size_t i = 0; i < others.size() && i < HEAD_OTHERS; ++i) {
        const OtherMatch& o = others[i];
        std::string about = o.subregionCode + "/" + std::to_string(o.slot);
        if (!o.countryCode.empty()) about += ", " + o.countryCode;
        if (const std::string note = matchNote(o.match); !note.empty()) about += ", " + note;
        out += std::string(i > 0 ? "," : "") + " " + o.name + " (" + about + ")";
    }
    // With 7 others, five are named and the line ends ", and 2 more".
    if (others.size() > HEAD_OTHERS)
        out += ", and " + std::to_string(others.size() - HEAD_OTHERS) + " more";
    return out + "\n";
}

std::vector<std::string> otherMatchesNotice(const StationChoice& choice,
                                            const std::vector<ChosenStation>& chosen) {
    // All of these must hold before front() and *c.match are used below.
    if (choice.name.empty() || chosen.size() != 1 || !chosen.front().match ||
        chosen.front().others.empty())
        return {};
    const ChosenStation& c = chosen.front();
    const CatalogueStation& s = c.station;
    std::string about = s.label();
    if (!s.id.empty()) about += ", " + s.id;
    if (!s.place.countryCode.empty()) about += ", " + s.place.countryCode;
    std::string notice = "the name \"" + safeText(choice.name) + "\" took " + s.name + " (" +
                         about + "), " + chosenBecause(*c.match) + "; it also matches:";
    // The lines are joined into one string, so the caller gets a single notice however many
    // stations it lists.
    for (size_t i = 0; i < c.others.size() && i < NOTICE_OTHERS; ++i) {
        const OtherMatch& o = c.others[i];
        notice += "\n  " + o.subregionCode + " " + std::to_string(o.slot) + "  " + o.name + "  " +
                  positionText(o.position) + (o.id.empty() ? "" : "  " + o.id) +
                  (o.countryCode.empty() ? "" : "  " + o.countryCode);
        if (const std::string note = matchNote(o.match); !note.empty())
            notice += "  (" + note + ")";
    }
    if (c.others.size() > NOTICE_OTHERS)
        notice += "\n  ... and " + std::to_string(c.others.size() - NOTICE_OTHERS) +
                  " more (tidewatch stations --search lists them all)";
    return {notice};
}

}  // namespace tw
