/*
 * Picks the guide's markers, headings, links and contents out of a page's Markdown with plain
 * string searches. Each public function goes through linesOf, which cuts the text into lines and
 * tells which lie in a fenced code block; apart from figureMarkers, they use this to leave samples
 * in code alone. No state is kept between calls. Inside, the text is handled as views into the
 * caller's string, while the results hold copies, and line numbers in them count from 1.
 */
#include "common/guide_text/guide_text.h"

#include <algorithm>

namespace guide {

namespace {

constexpr std::string_view SectionOpening = "<a id=\"";
constexpr std::string_view SectionClosing = "\"></a>";
constexpr std::string_view ExcerptOpening = "<!-- excerpt:";
constexpr std::string_view FigureOpening = "<!--fig:";
// The excerpt and figure openings begin with these characters too, so withoutMarkers removes them
// together with ordinary comments.
constexpr std::string_view CommentOpening = "<!--";
constexpr std::string_view CommentClosing = "-->";

// '\r' counts as blank, so lines that end in "\r\n" are read like the others.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

std::size_t indentation(std::string_view line) {
    std::size_t spaces = 0;
    while (spaces < line.size() && line[spaces] == ' ') ++spaces;
    return spaces;
}

// The page's lines, each told whether it lies inside a fenced code block (fences included).
struct Line {
    // A view into the text given to linesOf, which must outlive the lines.
    std::string_view text;
    bool code = false;
};

// An empty text gives one empty line, and a final '\n' adds none: "a\n" is one line, "a\nb" two.
std::vector<Line> linesOf(std::string_view markdown) {
    std::vector<Line> lines;
    bool inCode = false;
    std::string_view fence;
    while (!markdown.empty() || lines.empty()) {
        const std::size_t end = markdown.find('\n');
        const std::string_view text = markdown.substr(0, end);
        markdown = end == std::string_view::npos ? std::string_view() : markdown.substr(end + 1);
        const std::string_view body = trimmed(text);
        // Four spaces of indentation make an indented code block in Markdown, so a fence can have
        // three at most.
        const bool isFence =
            indentation(text) < 4 && (body.starts_with("```") || body.starts_with("~~~"));
        if (isFence && !inCode) {
            inCode = true;
            // Remembered so that a block opened with backticks is not closed by tildes, or the
            // other way round.
            fence = body.substr(0, 3);
            lines.push_back({text, true});
        } else if (isFence && body.starts_with(fence)) {
            inCode = false;
            lines.push_back({text, true});
        } else {
            lines.push_back({text, inCode});
        }
        if (end == std::string_view::npos) break;
    }
    return lines;
}

// The title of an ATX heading line, or nothing when the line is not one.
bool headingTitle(std::string_view line, std::string* title) {
    if (indentation(line) > 3) return false;
    std::string_view rest = trimmed(line);
    std::size_t level = 0;
    while (level < rest.size() && rest[level] == '#') ++level;
    if (level == 0 || level > 6) return false;
    // The marks need a blank after them unless the line ends there: "#5" is no heading, while "##"
    // alone is one with an empty title.
    if (level < rest.size() && rest[level] != ' ' && rest[level] != '\t') return false;
    rest = trimmed(rest.substr(level));
    while (!rest.empty() && rest.back() == '#') rest.remove_suffix(1);
    // For "## Wind ##" the closing marks are gone by now, and the trim takes the blank they leave:
    // "Wind". Callers that only ask whether the line is a heading pass null.
    if (title) *title = std::string(trimmed(rest));
    return true;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where a figure's text ends: at a blank, at punctuation around it, and at a comma or point
// that is not followed by a digit (the end of a sentence, not a decimal separator).
std::size_t figureEnd(std::string_view text) {
    // A no-break space is part of a figure: it groups the digits of "1 000 000".
    constexpr std::string_view stops[] = {" ", "\t", "\r", "|", ";", ":", "(", ")", "*",
                                          "<", "\"", "«",  "»", "[", "]", "/", "`"};
    std::size_t at = 0;
    while (at < text.size()) {
        const std::string_view rest = text.substr(at);
        // The stops are strings, not characters, because « and » take two bytes each in UTF-8.
        if (std::any_of(std::begin(stops), std::end(stops),
                        [&](std::string_view stop) { return rest.starts_with(stop); }))
            break;
        // In "12,5 m" the comma stands before a digit and stays, so the figure ends at the space:
        // "12,5". In "12, then" it ends at the comma: "12".
        if ((rest.front() == ',' || rest.front() == '.') && (rest.size() < 2 || !isDigit(rest[1])))
            break;
        ++at;
    }
    return at;
}

bool isSectionLine(std::string_view body) {
    // The strict comparison asks for an id of at least one character, and keeps the length that
    // sectionMarkers computes by subtraction from wrapping below zero.
    return body.size() > SectionOpening.size() + SectionClosing.size() &&
           body.starts_with(SectionOpening) && body.ends_with(SectionClosing);
}

// A figure in «» is the words between them: a verdict or a grade as the program writes it.
std::string figureText(std::string_view rest) {
    constexpr std::string_view open = "«";
    constexpr std::string_view close = "»";
    // The figure has to follow its marker directly: with a blank in between, figureEnd stops at
    // once and the text is empty.
    if (!rest.starts_with(open)) return std::string(rest.substr(0, figureEnd(rest)));
    const std::size_t end = rest.find(close);
    if (end == std::string_view::npos) return {};
    return std::string(rest.substr(open.size(), end - open.size()));
}

}  // namespace

// `heading` counts from 0 among the headings outside code, the same count
// GuideBrowser::nameHeadings keeps over the document's blocks. A marker before the third heading
// has two headings behind it and gets 2.
std::vector<SectionMarker> sectionMarkers(std::string_view markdown) {
    const std::vector<Line> lines = linesOf(markdown);
    std::vector<SectionMarker> markers;
    int headingsSoFar = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].code) continue;
        const std::string_view body = trimmed(lines[i].text);
        if (headingTitle(lines[i].text, nullptr)) ++headingsSoFar;
        if (!isSectionLine(body)) continue;
        SectionMarker marker;
        marker.id = std::string(body.substr(
            SectionOpening.size(), body.size() - SectionOpening.size() - SectionClosing.size()));
        marker.line = static_cast<int>(i) + 1;
        std::size_t next = i + 1;
        while (next < lines.size() && trimmed(lines[next].text).empty()) ++next;
        // Only blank lines may stand between the marker and its heading. Of two markers in a row
        // just the second gets the heading, because the first is followed by a marker line.
        if (next < lines.size() && !lines[next].code && headingTitle(lines[next].text, nullptr))
            marker.heading = headingsSoFar;
        markers.push_back(std::move(marker));
    }
    return markers;
}

// Several markers on one line are each found, and those inside code blocks count too.
std::vector<FigureMarker> figureMarkers(std::string_view markdown) {
    const std::vector<Line> lines = linesOf(markdown);
    std::vector<FigureMarker> markers;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string_view rest = lines[i].text;
        for (std::size_t at = rest.find(FigureOpening); at != std::string_view::npos;
             at = rest.find(FigureOpening)) {
            rest = rest.substr(at + FigureOpening.size());
            const std::size_t close = rest.find(CommentClosing);
            FigureMarker marker;
            marker.line = static_cast<int>(i) + 1;
            // Without a closing mark `close` is npos and the id is the rest of the line; the
            // marker is still reported, with no figure text.
            marker.id = std::string(trimmed(rest.substr(0, close)));
            if (close != std::string_view::npos) {
                rest = rest.substr(close + CommentClosing.size());
                marker.text = figureText(rest);
            } else {
                // Nothing is left to search, which ends the inner loop for this line.
                rest = {};
            }
            markers.push_back(std::move(marker));
        }
    }
    return markers;
}

std::vector<Excerpt> excerpts(std::string_view markdown) {
    const std::vector<Line> lines = linesOf(markdown);
    std::vector<Excerpt> found;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view body = trimmed(lines[i].text);
        if (lines[i].code || !body.starts_with(ExcerptOpening) || !body.ends_with(CommentClosing))
            continue;
        Excerpt excerpt;
        excerpt.name = std::string(trimmed(body.substr(
            ExcerptOpening.size(), body.size() - ExcerptOpening.size() - CommentClosing.size())));
        excerpt.line = static_cast<int>(i) + 1;
        std::size_t at = i + 1;
        while (at < lines.size() && trimmed(lines[at].text).empty()) ++at;
        // The block's first line is its opening fence; the block ends at the closing one.
        for (++at; at < lines.size() && lines[at].code; ++at) {
            const std::string_view text = lines[at].text;
            // A line followed by one outside the code, or by the end of the page, is taken for the
            // closing fence and is not part of the excerpt.
            if (at + 1 >= lines.size() || !lines[at + 1].code) break;
            // Indentation is kept as written; just the '\r' of a "\r\n" line end goes.
            excerpt.lines.emplace_back(text.ends_with('\r') ? text.substr(0, text.size() - 1)
                                                            : text);
        }
        found.push_back(std::move(excerpt));
    }
    return found;
}

std::vector<std::string> headings(std::string_view markdown) {
    std::vector<std::string> titles;
    for (const Line& line : linesOf(markdown)) {
        std::string title;
        if (!line.code && headingTitle(line.text, &title)) titles.push_back(std::move(title));
    }
    return titles;
}

// Works in two passes. The first cuts comments from the text as a whole, so one may span several
// lines or stand in a code block; the second empties the section lines outside code. The result
// ends in a line break even when the page does not.
std::string withoutMarkers(std::string_view markdown) {
    std::string text;
    text.reserve(markdown.size());
    for (std::size_t at = markdown.find(CommentOpening); at != std::string_view::npos;
         at = markdown.find(CommentOpening)) {
        const std::size_t close = markdown.find(CommentClosing, at + CommentOpening.size());
        // A comment that is never closed stays in the text, with what follows it.
        if (close == std::string_view::npos) break;
        text += markdown.substr(0, at);
        markdown.remove_prefix(close + CommentClosing.size());
    }
    text += markdown;
    // A section line would be an empty paragraph to the help window's reader; it goes, and a
    // blank line keeps the heading after it apart from what stands before.
    std::string shown;
    shown.reserve(text.size());
    for (const Line& line : linesOf(text)) {
        shown += !line.code && isSectionLine(trimmed(line.text)) ? std::string_view() : line.text;
        shown += '\n';
    }
    return shown;
}

std::vector<ContentsEntry> contentsEntries(std::string_view indexMarkdown) {
    std::vector<ContentsEntry> entries;
    for (const Line& line : linesOf(indexMarkdown)) {
        if (line.code) continue;
        std::string title;
        if (headingTitle(line.text, &title)) {
            // Headings of the second level become the groups, at level 0; those of other levels
            // are passed over.
            if (trimmed(line.text).starts_with("## ")) entries.push_back({0, title, {}});
            continue;
        }
        const std::string_view body = trimmed(line.text);
        if (!body.starts_with("- [") && !body.starts_with("* [")) continue;
        const std::size_t titleEnd = body.find("](");
        // A search that starts at npos finds nothing, so a missing "](" leaves both positions at
        // npos for the test below.
        const std::size_t targetEnd = body.find(')', titleEnd);
        if (titleEnd == std::string_view::npos || targetEnd == std::string_view::npos) continue;
        // Two spaces of indentation make one level: none gives 1, two give 2, four give 3. Level 0
        // is left to the headings.
        const int level = static_cast<int>(indentation(line.text) / 2) + 1;
        // "- [Wind](wind.md)" has "](" at 7, so the title is the 4 characters from 3, "Wind", and
        // the target starts at 9, "wind.md".
        entries.push_back({level, std::string(body.substr(3, titleEnd - 3)),
                           std::string(body.substr(titleEnd + 2, targetEnd - titleEnd - 2))});
    }
    return entries;
}

std::vector<PageLink> pageLinks(std::string_view markdown) {
    const std::vector<Line> lines = linesOf(markdown);
    std::vector<PageLink> links;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].code) continue;
        const std::string_view text = lines[i].text;
        for (std::size_t at = text.find("]("); at != std::string_view::npos;
             at = text.find("](", at + 2)) {
            const std::size_t end = text.find(')', at + 2);
            // A link whose ")" is not on the same line is not reported.
            if (end == std::string_view::npos) break;
            const std::string_view target = text.substr(at + 2, end - at - 2);
            // Targets outside the guide are left out, while a bare "#id" within the page is kept;
            // `continue` still moves on to the next "](" of the line.
            if (target.starts_with("http:") || target.starts_with("https:") ||
                target.starts_with("mailto:"))
                continue;
            links.push_back({std::string(target), static_cast<int>(i) + 1});
        }
    }
    return links;
}

}  // namespace guide
