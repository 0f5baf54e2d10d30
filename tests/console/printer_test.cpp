#include "console/printer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/file_text.h"
#include "support/temp_dir.h"

namespace tw {
namespace {

TEST(Printer, EveryOpenAppendsAndColumnsAreKept) {
    test::TempDir tmp;
    const auto file = tmp.path() / "lpt1.txt";
    Printer p(file.string());
    for (int day : {1, 2}) {
        ASSERT_TRUE(p.open());
        p.atColumn(4);
        p.print(std::to_string(day));
        p.atColumn(10);
        p.print("high");
        p.atColumn(6);  // behind the cursor: the next line
        p.print("x");
        p.lineEnd();
        EXPECT_TRUE(p.close());
    }
    EXPECT_EQ(test::readFile(file), "   1     high\n     x\n   2     high\n     x\n");
}

TEST(Printer, PipesToACommand) {
    test::TempDir tmp;
    const auto out = tmp.path() / "piped.txt";
    Printer p("|cat >> '" + out.string() + "'");
    ASSERT_TRUE(p.open());
    p.print("through the pipe");
    p.lineEnd();
    EXPECT_TRUE(p.close());
    ASSERT_TRUE(p.open());
    p.print("again");
    EXPECT_TRUE(p.close());
    EXPECT_EQ(test::readFile(out), "through the pipe\nagain");
}

TEST(Printer, FailuresAreReportedNotFatal) {
    test::TempDir tmp;
    Printer missingDir((tmp.path() / "no" / "such" / "dir.txt").string());
    EXPECT_FALSE(missingDir.open());
    missingDir.print("ignored");  // printing to a device that did not open does no harm
    EXPECT_FALSE(missingDir.close());

    Printer failingCommand("|exit 3");
    if (failingCommand.open()) {
        failingCommand.print("lost");
        EXPECT_FALSE(failingCommand.close());
    }
    Printer fullDisk("/dev/full");
    ASSERT_TRUE(fullDisk.open());
    fullDisk.print(std::string(100000, 'x'));
    EXPECT_FALSE(fullDisk.close());
    EXPECT_FALSE(Printer("").open());
    EXPECT_FALSE(Printer("|").open());
}

}  // namespace
}  // namespace tw
