// The drawing-script writer: turns a tree laid out on a grid into TAB-separated
// records of boxes and connector lines, which a drawing macro on the spreadsheet
// side turns into a flow chart. It knows nothing of programs or PERFORM ranges:
// its callers hand it a column, a row, the number of rows a box spans, the box's
// texts and the rows and spans of the first and the last child.
//
// Records (one per line, fields separated by one TAB):
//   "A"  square horizontal size, square vertical size, character size (header)
//   "1"  X, Y of a box, text 1, text 2, text 3
//   "2"  x1 y1 x2 y2: the line from a box to its only child
//   "3"  the line into the first child, "4" the line out of the parent,
//   "5"  the line into the last child, "6" the vertical line joining them.
#pragma once
#include <array>
#include <cstdint>
#include <ostream>
#include <string>

class Common_Link1;

class Excel {
public:
    // The seven EXCEL_FLOW_INFO1_SIZE values: start X, start Y, square
    // horizontal size, (unused), square vertical size, (unused), character size.
    using Flow_Size = std::array<std::int32_t, 7>;

    // Takes the chart's origin and header values from the configuration, the box
    // geometry from the arguments, and writes the header record at once. The
    // stream stays the creator's: the writer never closes it.
    Excel(const Common_Link1* cfg, std::ostream& out, int box_height, int box_width, int horizontal_gap,
          int vertical_gap);
    Excel(const Flow_Size& flow_size, std::ostream& out, int box_height, int box_width, int horizontal_gap,
          int vertical_gap);
    Excel(const Excel&) = delete;
    Excel& operator=(const Excel&) = delete;

    // X of a box in the given column.
    int Pos_X(int column) const;
    // Y of the middle of the band of n rows that starts at the given row.
    int Pos_Y(int row, int n) const;

    void Put_Box(int column, int row, int n, const std::string& text1, const std::string& text2,
                 const std::string& text3);
    // The connectors from the box at (column, row, n) to its children in the
    // next column: none, one straight line, or the four lines of a fork.
    void Put_Line(int column, int row, int n, int children, int first_row, int first_n, int last_row,
                  int last_n);

private:
    void Put_Record(char kind, int x1, int y1, int x2, int y2);

    std::int32_t start_y;
    std::int32_t start_x;
    std::int32_t horizontal_gap;
    std::int32_t vertical_gap;
    std::int32_t character_size;
    std::ostream& out;
    std::int32_t box_height;
    std::int32_t box_width;
};
