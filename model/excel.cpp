// The drawing-script writer: grid positions of the boxes and the box and
// connector records.
#include "model/excel.h"

#include "foundation/common1.h"
#include "foundation/result_file.h"

// Converts grid columns and rows into drawing coordinates and writes them as TAB-separated
// records. The constructor taking the configuration delegates to the other one, which writes the
// header record, so that record comes once and before any box or line. Boxes and connectors share
// Pos_X and Pos_Y, which keeps them aligned as long as the caller passes the same row and span for
// a box in both calls.
Excel::Excel(const Common_Link1* cfg, std::ostream& out, int box_height, int box_width, int horizontal_gap,
             int vertical_gap)
    : Excel(cfg->excel_flow_size, out, box_height, box_width, horizontal_gap, vertical_gap) {}

Excel::Excel(const Flow_Size& flow_size, std::ostream& out, int box_height, int box_width, int horizontal_gap,
             int vertical_gap)
    : start_y(flow_size[1]),
      start_x(flow_size[0]),
      horizontal_gap(horizontal_gap),
      vertical_gap(vertical_gap),
      character_size(flow_size[6]),
      out(out),
      box_height(box_height),
      box_width(box_width) {
    Row_Out(out) << "A\t" << flow_size[2] << '\t' << flow_size[4] << '\t' << character_size << "\n";
}

// Column 0 starts at start_x. With width 100, gap 20 and start 10, column 2 gives 120 * 2 + 10 =
// 250.
int Excel::Pos_X(int column) const { return (box_width + horizontal_gap) * column + start_x; }

int Excel::Pos_Y(int row, int n) const {
    // The band's height is halved as an unsigned number, as the macro expects,
    // and the sum is formed in the same unsigned arithmetic: an empty band
    // (n 0, which no caller passes) wraps instead of overflowing.
    const std::uint32_t band = static_cast<std::uint32_t>(n * box_height + (n - 1) * vertical_gap);
    // With height 20, gap 10, start 5, row 1 and n 3, the band is 80 and the top 35, so the result
    // is 75.
    const std::uint32_t top = static_cast<std::uint32_t>((box_height + vertical_gap) * row + start_y);
    return static_cast<std::int32_t>(top + band / 2);
}

void Excel::Put_Box(int column, int row, int n, const std::string& text1, const std::string& text2,
                    const std::string& text3) {
    Row_Out(out) << "1\t" << Pos_X(column) << '\t' << Pos_Y(row, n) << '\t' << text1 << '\t' << text2 << '\t' << text3
        << "\n";
}

void Excel::Put_Record(char kind, int x1, int y1, int x2, int y2) {
    Row_Out(out) << kind << '\t' << x1 << '\t' << y1 << '\t' << x2 << '\t' << y2 << "\n";
}

void Excel::Put_Line(int column, int row, int n, int children, int first_row, int first_n, int last_row,
                     int last_n) {
    const int half_height = box_height / 2;
    const int half_gap = horizontal_gap / 2;
    const int x0 = Pos_X(column) + box_width;
    // Connectors run half a box height below the Y that Put_Box writes for the same row and span.
    const int y0 = Pos_Y(row, n) + half_height;
    if (children == 0) return;
    if (children == 1) {
        // The line ends one unit before the child's left edge; the first and last child arguments
        // are not used here.
        Put_Record('2', x0, y0, x0 + horizontal_gap - 1, y0);
        return;
    }
    const int xm = x0 + half_gap;
    const int y_first = Pos_Y(first_row, first_n) + half_height;
    const int y_last = Pos_Y(last_row, last_n) + half_height;
    Put_Record('3', xm, y_first, xm + half_gap - 1, y_first);
    Put_Record('4', x0, y0, x0 + half_gap - 1, y0);
    Put_Record('5', xm, y_last, xm + half_gap - 1, y_last);
    Put_Record('6', xm, y_first - 1, xm, y_last);
}
