// The RFFlow chart writer: a flow chart as a binary chart file for the RFFlow
// program: text boxes, connector lines, label lines and a title, laid out on a
// grid of levels (down the chart) and leaf positions (across it). Like the
// drawing-script writer it knows nothing of programs or PERFORM ranges: its
// callers hand it a level, a leaf position, a number of leaves, texts and the
// positions of the first and the last child.
//
// While the chart is drawn the shapes go to work01.dat (160 bytes each) and the
// texts to work02.dat (the text area); Finish assembles the chart file from the
// template rfflowcon.dat of the working folder, the shapes and the text area:
//   template bytes 0-7, text area size, shape count (4 bytes each, little-endian),
//   template bytes 16 to the end, every shape record, the text area.
// Every file is binary: no byte is added or changed on the way. The writer does
// no I/O when it is destroyed; a chart is complete only after Finish.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>

#include "platform/files.h"

class Common_Link1;

// One shape record of a chart file, 160 bytes, integers little-endian.
struct Rf_Shape {
    static constexpr std::size_t kSize = 160;
    std::array<unsigned char, kSize> bytes{};

    // A label or title line from (a, b) to (c, d) with the text at the offset.
    static Rf_Shape Label_Line(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                               std::int32_t text_offset);
    // A connector line from (a, b) to (c, d); it has no text.
    static Rf_Shape Connector_Line(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);
    // A text box of left edge x, width w, top y and height h.
    static Rf_Shape Text_Box(std::int32_t x, std::int32_t w, std::int32_t y, std::int32_t h,
                             std::int32_t text_offset);
};

class Rfflow {
public:
    // The seven RFFLOW_INFO1_SIZE values: start X, start Y, square vertical
    // size, square horizontal size, vertical between size, horizontal between
    // size, character size.
    using Flow_Size = std::array<std::int32_t, 7>;

    // Takes the sizes, the start date text and the current program name from
    // the configuration and creates the two work files (an existing one is
    // emptied); the text area starts with one zero byte. The chart stream is the
    // creator's, opened binary; the writer never closes it. A work file that
    // cannot be created ends the run: "Rfflow : 001 : NAME cannot open ".
    Rfflow(const Common_Link1* cfg, std::ostream& chart);
    Rfflow(platform::File_System& files, const Flow_Size& size, const std::string& program_name, const std::string& date,
           std::ostream& chart);
    Rfflow(const Rfflow&) = delete;
    Rfflow& operator=(const Rfflow&) = delete;

    // A text box of the given level over the band of n leaves from position p.
    void Put_Box(int level, int p, int n, const std::string& text);
    // The connector lines from a box to its k children: none, one line, or the
    // four lines of a fork (into the first child, out of the box, into the last
    // child, across).
    void Put_Connect(int level, int p, int n, int k, int first_p, int first_n, int last_p, int last_n);
    // A short label line with a text at the box's left edge just beyond its top.
    void Put_Label(int level, int p, int n, const std::string& text);
    // The chart title: the program name, two blanks and the start date text.
    void Put_Title();

    // Appends one record to the shapes and counts it.
    void Put_Shape(const Rf_Shape& shape);
    // Appends the text prefix and the bytes to the text area.
    void Put_Text(const char* bytes, std::size_t length);
    // Put_Text of the text followed by one zero byte.
    void Put_String(const std::string& text);

    // Writes the chart file to the chart stream (see the top of this file). The
    // work files are closed and kept in the working folder. It ends the run,
    // with nothing of the chart written, when a work file cannot be written or
    // read again ("Rfflow : 003 : NAME cannot open ") or the template cannot be
    // opened ("Rfflow : 002 : rfflowcon.dat cannot open ") or is shorter than
    // its 16-byte header. A second call does nothing.
    void Finish();

    // The bytes of the text area so far, and the shape records so far plus 1.
    std::int32_t Get_Text_Size() const { return text_area_size; }
    std::int32_t Get_Shape_Count() const { return shape_count; }
    // Written before every text: "{}\c1 \s", the first character of the
    // character size in decimal, one blank.
    const std::string& Get_Prefix() const { return text_prefix; }

private:
    // The middle, across the chart, of the band of n leaves from position p.
    std::int32_t Center(int p, int n) const;
    // The top and the bottom of a box of the level, and the middle of the gap
    // below the level.
    std::int32_t Top(int level) const;
    std::int32_t Bottom(int level) const;
    std::int32_t Gap_Middle(int level) const;
    // Appends bytes to a work file, as they are.
    void Append(platform::TextOut& work, const char* bytes, std::size_t length);

    std::int32_t start_y;
    std::int32_t start_x;
    std::int32_t vertical_between;
    std::int32_t horizontal_between;
    std::int32_t text_area_size = 1;
    std::int32_t shape_count = 1;
    std::string start_date;
    std::ostream& chart;
    platform::File_System& files;  // of the run: the work files and the template
    platform::TextOut shape_out;  // work01.dat
    platform::TextOut text_out;   // work02.dat
    const std::string& program_name;
    std::int32_t square_horizontal;
    std::int32_t square_vertical;
    std::string text_prefix;
    bool finished = false;
};
