#include "support/pdf_text.h"

#include <gtest/gtest.h>

#include <regex>

#include "support/child_process.h"

namespace tw::test {

namespace {

std::string unescaped(std::string text) {
    static const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"},   {"&gt;", ">"},  {"&quot;", "\""},
        {"&apos;", "'"}, {"&#39;", "'"}, {"&amp;", "&"}};
    for (const auto& [entity, plain] : entities)
        for (size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += 1)
            text.replace(at, std::string(entity).size(), plain);
    return text;
}

}  // namespace

std::vector<PdfWord> pdfWords(const std::string& path) {
    const ChildResult r = runChild({"/usr/bin/pdftotext", "-bbox", path, "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<PdfWord> words;
    static const std::regex word(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re");
    int page = 0;
    size_t at = 0;
    for (;;) {
        const size_t nextPage = r.out.find("<page ", at);
        const size_t nextWord = r.out.find("<word ", at);
        if (nextWord == std::string::npos) break;
        if (nextPage != std::string::npos && nextPage < nextWord) {
            ++page;
            at = nextPage + 1;
            continue;
        }
        const size_t end = r.out.find("</word>", nextWord);
        std::smatch m;
        const std::string one = r.out.substr(nextWord, end + 7 - nextWord);
        if (std::regex_match(one, m, word))
            words.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                             std::stod(m[4]), unescaped(m[5])});
        at = end;
    }
    return words;
}

std::vector<std::string> pdfPages(const std::string& path) {
    const ChildResult r = runChild({"/usr/bin/pdftotext", "-layout", path, "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<std::string> pages;
    size_t at = 0;
    for (size_t feed; (feed = r.out.find('\f', at)) != std::string::npos; at = feed + 1)
        pages.push_back(r.out.substr(at, feed - at));
    return pages;
}

std::string pdfPageSize(const std::string& path) {
    const ChildResult r = runChild({"/usr/bin/pdfinfo", path});
    EXPECT_EQ(r.status, 0) << r.err;
    static const std::regex size(R"re(Page size:\s+([0-9.]+ x [0-9.]+))re");
    std::smatch m;
    return std::regex_search(r.out, m, size) ? std::string(m[1]) : std::string();
}

}  // namespace tw::test
