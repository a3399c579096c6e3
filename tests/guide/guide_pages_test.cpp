// The guide's pages hold together: every link and every contents entry leads to a page and a
// section that exist, every section names a heading, and no page is left out of the contents.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "common/guide_text/guide_text.h"
#include "tests/guide/guide_test_pages.h"

namespace {

using guide::testing::PageFile;
using guide::testing::placeOf;
using guide::testing::repositoryPages;

constexpr const char* ContentsPage = "index.md";

// Every section of the guide, by page.
std::map<std::string, std::set<std::string>> sectionsByPage(const std::vector<PageFile>& pages) {
    // A page with no markers gets no key here, so a lookup has to allow for a missing page. An id
    // repeated on one page collapses in the set; the test that fills `seen` is the one that
    // catches repeats.
    std::map<std::string, std::set<std::string>> sections;
    for (const PageFile& page : pages)
        for (const guide::SectionMarker& marker : guide::sectionMarkers(page.text))
            sections[page.name].insert(marker.id);
    return sections;
}

// What is wrong with a link from `from` to `target`, or nothing.
std::string brokenLink(const std::string& from, const std::string& target,
                       const std::map<std::string, std::set<std::string>>& sections,
                       const std::set<std::string>& files) {
    const std::size_t hash = target.find('#');
    // "#x" has its hash at 0 and stays on the linking page, "other.md#x" gives "other.md", and
    // with no hash `substr(0, npos)` keeps the whole target.
    const std::string file = hash == 0 ? from : target.substr(0, hash);
    if (!files.contains(file)) return "no page " + file;
    // This must come before the next line: `npos + 1` wraps to 0, and a plain page link would then
    // be looked up as a section.
    if (hash == std::string::npos) return {};
    const std::string section = target.substr(hash + 1);
    const auto found = sections.find(file);
    if (found == sections.end() || !found->second.contains(section))
        return "no section " + section + " on " + file;
    return {};
}

TEST(GuidePages, EveryLinkLeadsToAPageAndASectionThatExist) {
    const auto pages = repositoryPages();
    // With no pages the loops below would pass without checking anything.
    ASSERT_FALSE(pages.empty());
    const auto sections = sectionsByPage(pages);
    std::set<std::string> files;
    // Names come from the pages and not from the keys of `sections`, so a link to a page without
    // markers still resolves.
    for (const PageFile& page : pages) files.insert(page.name);
    for (const PageFile& page : pages) {
        for (const guide::PageLink& link : guide::pageLinks(page.text)) {
            EXPECT_EQ(brokenLink(page.name, link.target, sections, files), "")
                << placeOf(page, link.line) << ": " << link.target;
        }
    }
}

TEST(GuidePages, TheContentsListEveryPageAndEachOnlyOnceAtTheTop) {
    const auto pages = repositoryPages();
    std::map<std::string, int> listed;
    std::string contents;
    for (const PageFile& page : pages)
        if (page.name == ContentsPage) contents = page.text;
    ASSERT_FALSE(contents.empty()) << "the guide has no " << ContentsPage;
    // Targets are counted exactly as written, so a top-level entry "page.md#x" does not count for
    // "page.md". Deeper entries may name the same page again.
    for (const guide::ContentsEntry& entry : guide::contentsEntries(contents))
        if (entry.level == 1) ++listed[entry.target];
    for (const PageFile& page : pages) {
        if (page.name == ContentsPage) continue;
        // `operator[]` gives 0 for a page that was never listed, so a missing page and a repeated
        // one both fail here.
        EXPECT_EQ(listed[page.name], 1) << page.name << " in the contents' top level";
    }
}

TEST(GuidePages, EverySectionNamesAHeadingAndNoIdIsUsedTwice) {
    // Shared by all pages, because `openSection` takes an id without a page and so needs ids
    // unique across the guide.
    std::map<std::string, std::string> seen;
    for (const PageFile& page : repositoryPages()) {
        const auto markers = guide::sectionMarkers(page.text);
        // Has to stop the test, since `front()` on an empty list is undefined.
        ASSERT_FALSE(markers.empty()) << page.name << " has no section of its own";
        // `heading` is an index into the page's headings: 0 is the first one, -1 means that none
        // follows the marker.
        EXPECT_EQ(markers.front().heading, 0) << page.name << " must open with its section";
        for (const guide::SectionMarker& marker : markers) {
            const std::string place = placeOf(page, marker.line);
            EXPECT_NE(marker.heading, -1) << place << ": no heading follows section " << marker.id;
            // `emplace` keeps the earlier entry when the id is taken, so `first` still holds the
            // place of its first use for the message.
            const auto [first, added] = seen.emplace(marker.id, place);
            EXPECT_TRUE(added) << place << ": section " << marker.id << " is also at "
                               << first->second;
        }
    }
}

TEST(GuideText, MarkersAreFoundAsTheAuthorsWriteThem) {
    const std::string page =
        "<a id=\"top\"></a>\n"
        "# Title\n"
        "Text <!--fig:a-->155,082731; and <!--fig:b-->−0,5. Then **<!--fig:c-->IV**, "
        "<!--fig:d-->1\u00A0000 and <!--fig:e-->«не превашает допустимый».\n"
        "```\n"
        "# not a heading\n"
        "```\n"
        "<a id=\"next\"></a>\n"
        "\n"
        "## Next [link](other.md#x)\n";
    const auto sections = guide::sectionMarkers(page);
    ASSERT_EQ(sections.size(), 2u);
    EXPECT_EQ(sections[0].id, "top");
    EXPECT_EQ(sections[0].heading, 0);
    // 1 and not 2, because the "#" line inside the code fence is not counted; the blank line after
    // the marker does not part it from its heading.
    EXPECT_EQ(sections[1].heading, 1);
    const auto figures = guide::figureMarkers(page);
    std::map<std::string, std::string> texts;
    for (const auto& figure : figures) texts[figure.id] = figure.text;
    EXPECT_EQ(texts, (std::map<std::string, std::string>{{"a", "155,082731"},
                                                         {"b", "−0,5"},
                                                         {"c", "IV"},
                                                         {"d", "1\u00A0000"},
                                                         {"e", "не превашает допустимый"}}));
    EXPECT_EQ(guide::headings(page),
              (std::vector<std::string>{"Title", "Next [link](other.md#x)"}));
    const std::string shown = guide::withoutMarkers(page);
    EXPECT_EQ(shown.find("<!--"), std::string::npos);
    EXPECT_EQ(shown.find("<a id"), std::string::npos);
    // Fenced text is no heading, yet it must stay in what the reader sees.
    EXPECT_NE(shown.find("# not a heading"), std::string::npos);
}

}  // namespace
