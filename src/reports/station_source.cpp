/*
 * Turns the note number in a station's record into the note's text, reading the notes file of the
 * station's region on each call.
 */
#include "reports/station_source.h"

#include <memory>

#include "catalogue/notes_file.h"
#include "common/safe_text.h"

namespace tw {

std::string stationSourceNote(const DataDirectory& data, const CatalogueStation& station) {
    const int note = station.record.noteLine;
    // Usable numbers run from 1 to MAX_NOTES. The code must not be empty, as its first character
    // picks the region's file.
    if (note <= 0 || note > MAX_NOTES || station.subregionCode.empty()) return {};
    auto table = std::make_unique<NoteTable>();
    const std::optional<int> read = readNotesFile(data, station.subregionCode.substr(0, 1), *table);
    // A number beyond the notes read has no text.
    if (!read || note > *read) return {};
    return displayText(table->notes[static_cast<size_t>(note)]);
}

}  // namespace tw
