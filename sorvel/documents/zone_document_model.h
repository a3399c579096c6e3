#pragma once

#include <string>
#include <variant>
#include <vector>

#include "zone_figure.h"

// A document as plain blocks of text, tables and figures, in UTF-8: what the report says,
// apart from any page or file. The PDF, the printer and the ODT file are its outlets.
namespace sorvel::doc {

enum class Script { Normal, Sub, Super };

struct Run {
    std::string text;
    bool bold = false;
    Script script = Script::Normal;
};

// The text of a paragraph or a table cell: runs of one look each.
using Text = std::vector<Run>;

inline Text plain(std::string text) { return {{std::move(text)}}; }
inline Text bold(std::string text) { return {{std::move(text), true}}; }

enum class Align { Left, Centre, Right };

struct Heading {
    std::string text;
    int level = 1;  // 1 the title, 2 a section
};

struct Paragraph {
    Text text;
    Align align = Align::Left;
    bool spaced = false;  // a blank line's room above it
};

struct Column {
    Text heading;
    Align align = Align::Left;
    double share = 1;  // of the text's width, relative to the other columns
};

struct Row {
    std::vector<Text> cells;
    bool emphasised = false;  // bold, for the row the calculation chose and for totals
};

struct Table {
    std::vector<Column> columns;
    std::vector<Row> rows;
};

// The zone figure across the text's width, starting a page, its caption under it.
struct Figure {
    ZoneFigure figure;
    std::string caption;
};

using Block = std::variant<Heading, Paragraph, Table, Figure>;

struct Document {
    std::string title;  // of the file, as a reader lists it
    std::vector<Block> blocks;
};

}  // namespace sorvel::doc
