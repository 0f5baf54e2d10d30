// Several stations named by their ids at once, in the order given.
#include <gtest/gtest.h>

#include "common/program_tables.h"
#include "common/request_failure.h"
#include "stations/station_choice.h"
#include "support/command_runs.h"

namespace tw::test {
namespace {

std::vector<std::string> labels(const std::vector<ChosenStation>& chosen) {
    std::vector<std::string> out;
    for (const ChosenStation& c : chosen) out.push_back(c.station.label());
    return out;
}

TEST(StationIds, SeveralIdsChooseTheirStationsInTheOrderGivenAndAnUnknownOneFails) {
    const DataDirectory data(CLI_FIXTURE);
    ProgramTables tables;
    fillSubregionNameTable(tables);
    const Catalogue catalogue = loadCatalogue(data, tables);
    StationChoice choice;
    choice.stationIds = {"noaa/9414750", "9414290", "ticon/8724580", "noaa/9414750"};
    EXPECT_EQ(labels(chooseStations(catalogue, data, choice)),
              (std::vector<std::string>{"44/2", "44/1", "45/2", "44/2"}));

    choice.stationIds = {"noaa/9414290", "noaa/1234567"};
    try {
        chooseStations(catalogue, data, choice);
        ADD_FAILURE() << "an unknown id was chosen";
    } catch (const RequestFailure& f) {
        EXPECT_EQ(f.kind(), FailureKind::NO_SUCH_STATION);
        EXPECT_NE(std::string(f.what()).find("noaa/1234567"), std::string::npos) << f.what();
    }
    // The catalogue chosen from is left whole.
    EXPECT_EQ(catalogue.stations.size(), 11u);
}

}  // namespace
}  // namespace tw::test
