#include "driver/history_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/file_text.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

class HistoryFileTest : public ::testing::Test {
  protected:
    void write(const std::string& content) {
        std::ofstream(tmp.path() / "HISTORY.DAT", std::ios::binary) << content;
    }
    std::string content() { return test::readFile(tmp.path() / "HISTORY.DAT"); }
    test::TempDir tmp;
    DataDirectory data{tmp.path()};
    PredictionRequest request;
};

TEST_F(HistoryFileTest, AnyItemLayoutReadsTheSame) {
    for (const char* file :
         {"\"4\",\"3\",\"Alameda, Pier 2\",12\r\n", "4\r\n3\r\n\"Alameda, Pier 2\"\r\n12\r\n",
          "  4 ,  \"3\",\"Alameda, Pier 2\",  12", "4\n3\n\"Alameda, Pier 2\"\n12"}) {
        write(file);
        request = {};
        ASSERT_TRUE(readHistoryFile(data, request)) << file;
        EXPECT_EQ(request.regionText, "4");
        EXPECT_EQ(request.subregionText, "3");
        EXPECT_EQ(request.stationName, "Alameda, Pier 2");
        EXPECT_EQ(request.stationId, 12);
    }
}

TEST_F(HistoryFileTest, MissingShortOrDamagedFileIsRefused) {
    EXPECT_FALSE(readHistoryFile(data, request));
    for (const char* file : {"", "\"4\",\"3\",\"Alameda\"\r\n", "\"4\",\"3\",\"Alameda\",x\r\n",
                             "\"4\",\"3\",\"Alameda\",40000\r\n"}) {
        write(file);
        EXPECT_FALSE(readHistoryFile(data, request)) << file;
    }
}

TEST_F(HistoryFileTest, WritesTheQuotedOneLineFormAndReadsItBack) {
    write("old content that is longer than the new one\r\n");
    request.regionText = "4";
    request.subregionText = "3";
    request.stationName = "Pier \"7\", North";
    request.stationId = 12;
    ASSERT_TRUE(writeHistoryFile(data, request));
    EXPECT_EQ(content(), "\"4\",\"3\",\"Pier '7', North\",12\r\n");

    PredictionRequest again;
    ASSERT_TRUE(readHistoryFile(data, again));
    EXPECT_EQ(again.stationName, "Pier '7', North");
    EXPECT_EQ(historyText(request.stationName), again.stationName);
}

TEST_F(HistoryFileTest, AFileThatCannotBeWrittenIsReportedAndLeftAlone) {
    DataDirectory nowhere{tmp.path() / "no-such-directory"};
    request.regionText = "4";
    EXPECT_FALSE(writeHistoryFile(nowhere, request));
    EXPECT_FALSE(std::filesystem::exists(tmp.path() / "no-such-directory"));
}

}  // namespace
}  // namespace tw
