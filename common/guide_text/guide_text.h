#pragma once

#include <string>
#include <string_view>
#include <vector>

// The guide's Markdown pages as text: the markers its authors put in HTML, which a Markdown
// reader does not show, and the contents page's list of pages. Plain C++, so that
// the tests that check the guide against the calculations need no display.
namespace guide {

// '<a id="ID"></a>' on a line of its own names the heading below it: F1 in a window whose
// section is ID opens the page at that heading, and a link "page.md#ID" leads there, in the help
// window and in any Markdown viewer.
struct SectionMarker {
    std::string id;
    int heading = -1;  // which heading of the page (from 0) it names; -1 when none follows
    int line = 0;      // from 1
};

// "<!--fig:ID-->" stands right before a figure of a worked example: a number as the guide
// writes it ("155,082731", "−0,5", "1 000" with a no-break space), a word ("Опасное", "III"),
// or words in «» (the text is what stands between them).
struct FigureMarker {
    std::string id;
    std::string text;  // empty when nothing follows the marker
    int line = 0;      // from 1
};

// "<!-- excerpt: NAME -->" stands before a fenced code block that quotes what a program
// prints: a report, a command's output.
struct Excerpt {
    std::string name;
    std::vector<std::string> lines;  // of the code block, fences left out
    int line = 0;                    // of the marker, from 1
};

// A line of the contents page: a group heading ("## Sorvel2", level 0, no target) or a link
// of its list ("- [Title](page.md#section)", level 1 and deeper by indentation).
struct ContentsEntry {
    int level = 0;
    std::string title;
    std::string target;
};

// A link of a page to another page of the guide or into one: "page.md", "page.md#id", "#id".
struct PageLink {
    std::string target;
    int line = 0;
};

std::vector<SectionMarker> sectionMarkers(std::string_view markdown);
std::vector<FigureMarker> figureMarkers(std::string_view markdown);
std::vector<Excerpt> excerpts(std::string_view markdown);
// The headings "# …" to "###### …" outside code blocks, as a Markdown reader counts them.
std::vector<std::string> headings(std::string_view markdown);
// The page without its markers, HTML comments and section lines: what the help window renders.
std::string withoutMarkers(std::string_view markdown);
std::vector<ContentsEntry> contentsEntries(std::string_view indexMarkdown);
// Links that stay inside the guide (not "http:", "https:" or "mailto:").
std::vector<PageLink> pageLinks(std::string_view markdown);

}  // namespace guide
