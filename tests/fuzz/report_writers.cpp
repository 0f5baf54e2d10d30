// The text, csv and json writers on made-up predictions, names with every byte: csv reads back
// as one record of the heading's fields for each event, with the station's texts as they were
// given; json parses, with an event object for each event and no height that is not a number;
// text from the catalogue's texts holds no control byte and a line for each event. Each is the
// same written whole or station by station.
#include "reports/report_writers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "common/csv_records.h"
#include "fuzz_promise.h"
#include "made_up_report.h"

namespace {

using Json = nlohmann::json;

size_t eventCount(const tw::PredictionReport& report) {
    size_t n = 0;
    for (const tw::StationPrediction& p : report.stations) n += p.events.size();
    return n;
}

// A height as data gives it: digits, a point and digits, a sign only when below zero.
bool plainDecimal(const std::string& text) {
    const size_t digits = text[0] == '-' ? 1 : 0;
    const size_t point = text.find('.');
    if (point == std::string::npos || point == digits || point + 1 == text.size()) return false;
    if (text.find_first_not_of("0123456789.", digits) != std::string::npos) return false;
    return digits == 0 || text.find_first_not_of("0.", 1) != std::string::npos;
}

void checkCsv(const tw::PredictionReport& report) {
    const tw::CsvReadResult read = tw::readCsvRecords(tw::writeCsvReport(report));
    FUZZ_REQUIRE(read.error.empty());
    FUZZ_REQUIRE(read.records.size() == 1 + eventCount(report));
    const tw::CsvRecord& heading = read.records.front();
    FUZZ_REQUIRE(heading.size() == 12);
    size_t row = 1;
    for (const tw::StationPrediction& p : report.stations) {
        const tw::CatalogueStation& s = p.station;
        for (const tw::PredictionEvent& e : p.events) {
            const tw::CsvRecord& r = read.records[row++];
            FUZZ_REQUIRE(r.size() == heading.size());
            FUZZ_REQUIRE(r[0] == s.id && r[1] == s.subregionCode &&
                         r[2] == std::to_string(s.slot) && r[3] == s.name && r[11] == p.datum.name);
            FUZZ_REQUIRE(r[4] == tw::degreesText(s.position.latitude) &&
                         r[5] == tw::degreesText(s.position.longitude) && r[6] == s.zoneName);
            FUZZ_REQUIRE(r[7].empty() == !e.timeKnown);
            FUZZ_REQUIRE(r[8] == tw::eventTypeInfo(e.type).name);
            FUZZ_REQUIRE(r[9].empty() == !e.feet);
            if (e.feet) FUZZ_REQUIRE(plainDecimal(r[9]));
            FUZZ_REQUIRE(r[10] == tw::unitName(p.units));
        }
    }
}

// Whether json holds the text as it is: only UTF-8 can be.
bool jsonKeeps(const std::string& text) {
    try {
        (void)Json(text).dump();
        return true;
    } catch (const Json::type_error&) {
        return false;
    }
}

void requireJsonText(const Json& value, const std::string& text, bool nullWhenEmpty) {
    if (nullWhenEmpty && text.empty()) {
        FUZZ_REQUIRE(value.is_null());
        return;
    }
    FUZZ_REQUIRE(value.is_string());
    if (jsonKeeps(text)) FUZZ_REQUIRE(value.get<std::string>() == text);
}

void checkJson(const tw::PredictionReport& report) {
    Json root;
    try {
        root = Json::parse(tw::writeJsonReport(report));
    } catch (const Json::exception& e) {
        tw::fuzz::promiseBroken(e.what(), __FILE__, __LINE__);
    }
    const Json& stations = root.at("stations");
    FUZZ_REQUIRE(stations.size() == report.stations.size());
    for (size_t i = 0; i < report.stations.size(); ++i) {
        const tw::StationPrediction& p = report.stations[i];
        const Json& o = stations[i];
        requireJsonText(o.at("name"), p.station.name, false);
        requireJsonText(o.at("station_id"), p.station.id, true);
        requireJsonText(o.at("datum"), p.datum.name, true);
        requireJsonText(o.at("subregion_name"), p.station.subregionName, false);
        FUZZ_REQUIRE(o.at("subregion") == p.station.subregionCode);
        FUZZ_REQUIRE(o.at("latitude").is_number() && o.at("longitude").is_number());
        const Json& events = o.at("events");
        FUZZ_REQUIRE(events.size() == p.events.size());
        for (size_t k = 0; k < p.events.size(); ++k) {
            const tw::PredictionEvent& e = p.events[k];
            const Json& j = events[k];
            FUZZ_REQUIRE(j.at("type") == tw::eventTypeInfo(e.type).name);
            FUZZ_REQUIRE(j.at("time").is_null() == !e.timeKnown);
            FUZZ_REQUIRE(e.feet ? j.at("height").is_number() : j.at("height").is_null());
        }
    }
}

// "2027-07-15  04:24  low": a date, a time or --:--, a type.
bool eventLine(const std::string& line) {
    const auto digits = [&](size_t from, size_t n) {
        for (size_t i = from; i < from + n; ++i)
            if (line[i] < '0' || line[i] > '9') return false;
        return true;
    };
    if (line.size() < 19 || line[4] != '-' || line[7] != '-' || line.compare(10, 2, "  ") != 0)
        return false;
    const bool clock = digits(12, 2) && line[14] == ':' && digits(15, 2);
    return digits(0, 4) && (clock || line.compare(12, 5, "--:--") == 0) &&
           line.compare(17, 2, "  ") == 0;
}

void checkText(const tw::PredictionReport& report) {
    const std::string text = tw::writeTextReport(report);
    FUZZ_REQUIRE(tw::fuzz::withoutControls(text, "\n"));
    FUZZ_REQUIRE(jsonKeeps(text));
    size_t events = 0;
    for (size_t from = 0; from < text.size();) {
        const size_t end = text.find('\n', from);
        FUZZ_REQUIRE(end != std::string::npos);
        if (eventLine(text.substr(from, end - from))) ++events;
        from = end + 1;
    }
    FUZZ_REQUIRE(events == eventCount(report));
}

tw::PredictionReport stationAlone(const tw::PredictionReport& report, size_t i) {
    tw::PredictionReport one{report.near, {}};
    one.stations.push_back(report.stations[i]);
    return one;
}

// The command line writes a report station by station, as each is done: the whole is each
// station's alone, joined (csv without the heading again, json as the array's elements).
void checkStationByStation(const tw::PredictionReport& report) {
    const std::string opening = "{\n  \"stations\": [\n", closing = "\n  ]\n}\n";
    std::string csv = std::string(tw::PREDICT_CSV_HEADING) + "\n", json = opening, text;
    for (size_t i = 0; i < report.stations.size(); ++i) {
        const tw::PredictionReport one = stationAlone(report, i);
        const std::string oneCsv = tw::writeCsvReport(one);
        csv += oneCsv.substr(oneCsv.find('\n') + 1);
        const std::string oneJson = tw::writeJsonReport(one);
        FUZZ_REQUIRE(oneJson.starts_with(opening) && oneJson.ends_with(closing));
        if (i > 0) json += ",\n";
        json += oneJson.substr(opening.size(), oneJson.size() - opening.size() - closing.size());
        if (i > 0) text += "\n";
        text += tw::writeTextReport(one);
    }
    FUZZ_REQUIRE(tw::writeCsvReport(report) == csv);
    if (!report.stations.empty()) FUZZ_REQUIRE(tw::writeJsonReport(report) == json + closing);
    FUZZ_REQUIRE(tw::writeTextReport(report) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const tw::fuzz::MadeUpReport made = tw::fuzz::madeUpReport(in, tw::fuzz::zones());
    checkCsv(made.report);
    checkJson(made.report);
    // Text is for people: its promises hold for texts as the catalogue makes them.
    if (made.catalogueTexts) checkText(made.report);
    checkStationByStation(made.report);
    return 0;
}
