#include "support/svg_paths.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <cstring>
#include <sstream>

namespace tw::test {

namespace {

struct Reading {
    int definitions = 0;  // depth inside <defs>, where the glyphs lie
    std::vector<SvgPath> paths;
};

std::vector<std::vector<SvgPoint>> pathData(const std::string& d) {
    std::vector<std::vector<SvgPoint>> subpaths;
    std::istringstream in(d);
    std::string token;
    char command = 0;
    std::vector<double> numbers;
    const auto flush = [&] {
        if (command == 'M' && numbers.size() >= 2) subpaths.push_back({});
        const size_t take = command == 'C' ? 6 : 2;
        if ((command == 'M' || command == 'L' || command == 'C') && !subpaths.empty())
            for (size_t i = 0; i + take <= numbers.size(); i += take)
                subpaths.back().push_back({numbers[i + take - 2], numbers[i + take - 1]});
        numbers.clear();
    };
    while (in >> token) {
        if (std::isalpha(static_cast<unsigned char>(token[0]))) {
            flush();
            command = token[0];
        } else {
            numbers.push_back(std::stod(token));
        }
    }
    flush();
    return subpaths;
}

void XMLCALL start(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* reading = static_cast<Reading*>(data);
    if (std::strcmp(name, "defs") == 0) ++reading->definitions;
    if (std::strcmp(name, "path") != 0 || reading->definitions > 0) return;
    SvgPath path;
    for (int i = 0; attributes[i]; i += 2) {
        if (std::strcmp(attributes[i], "style") == 0) path.style = attributes[i + 1];
        if (std::strcmp(attributes[i], "d") == 0) path.subpaths = pathData(attributes[i + 1]);
    }
    reading->paths.push_back(std::move(path));
}

void XMLCALL end(void* data, const XML_Char* name) {
    auto* reading = static_cast<Reading*>(data);
    if (std::strcmp(name, "defs") == 0) --reading->definitions;
}

}  // namespace

size_t SvgPath::points() const {
    size_t n = 0;
    for (const auto& s : subpaths) n += s.size();
    return n;
}

std::vector<SvgPath> svgPaths(const std::string& svg) {
    Reading reading;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &reading);
    XML_SetElementHandler(parser, start, end);
    const bool ok =
        XML_Parse(parser, svg.data(), static_cast<int>(svg.size()), 1) != XML_STATUS_ERROR;
    EXPECT_TRUE(ok) << XML_ErrorString(XML_GetErrorCode(parser)) << " at line "
                    << XML_GetCurrentLineNumber(parser);
    XML_ParserFree(parser);
    return reading.paths;
}

}  // namespace tw::test
