#include "presentation/graph_file.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>

#include "presentation/presentation_fixture.h"

namespace tw::test {
namespace {

using GraphFileTest = PresentationTest;

TEST_F(GraphFileTest, WritesTheLargeLayoutOfTheFirstThreeDays) {
    std::string path = (dir.path() / "graph.png").string();
    ASSERT_EQ(writeGraphPng(path, context()), GraphFileResult::WRITTEN);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    image.format = PNG_FORMAT_GRAY;
    std::vector<uint8_t> grey(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, grey.data(), 0, nullptr));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 480u);
    auto at = [&](int x, int y) { return grey[static_cast<size_t>(y) * 640 + x]; };
    EXPECT_GT(at(40, 100), 100);   // frame corner, light grey
    EXPECT_GT(at(630, 420), 100);  // opposite corner
    EXPECT_EQ(at(39, 99), 0);
}

TEST_F(GraphFileTest, RefusesMissingDataAndReportsAFailedWrite) {
    EXPECT_EQ(writeGraphPng((dir.path() / "no" / "graph.png").string(), context()),
              GraphFileResult::WRITE_FAILED);
    events = makeEvents(
        {{0, 9, 0, 1.0f}, {1, 3, 10, MISSING_HEIGHT}, {2, 3, 10, 2.0f}, {3, 3, 10, 2.0f}});
    std::string path = (dir.path() / "graph.png").string();
    EXPECT_EQ(writeGraphPng(path, context()), GraphFileResult::MISSING_DATA);
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(GraphFileTest, PrintoutTextIsTheWholeListing) {
    std::string text = printoutText(context());
    EXPECT_EQ(text.substr(0, 10), std::string(9, ' ') + "(");
    EXPECT_NE(text.find("\n   17       3:10   +4.1"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

}  // namespace
}  // namespace tw::test
