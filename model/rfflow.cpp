// The RFFlow chart writer: shape records and the text area in two work files,
// assembled with the template into the binary chart file.
#include "model/rfflow.h"

#include <cstring>
#include <fstream>

#include "foundation/common1.h"
#include "foundation/fatal.h"
#include "foundation/string_util.h"

namespace {

const char* const kShapeFile = "work01.dat";
const char* const kTextFile = "work02.dat";
const char* const kTemplateFile = "rfflowcon.dat";
constexpr std::size_t kHeaderSize = 16;
constexpr std::size_t kBlock = 512;

// The fixed bytes of every shape record after its kind code: six 32-bit values,
// the fourth being -227.
constexpr unsigned char kFixedTail[24] = {0xFF, 0xFF, 0x00, 0x02, 0x00, 0x0D, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00,
                                          0x1D, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00};
constexpr unsigned char kLabelKind[4] = {0x0E, 0x82, 0x00, 0x33};
constexpr unsigned char kConnectorKind[4] = {0x0D, 0x65, 0x00, 0x33};
constexpr unsigned char kBoxKind[4] = {0x0A, 0x0A, 0x01, 0x33};
// The shape names, with the zero bytes inside them.
constexpr char kLineName[] = "Line\0l Operation\0r\0ht\0end\0n";  // 28 bytes with the last zero
constexpr char kBoxName[] = "Text\0nator, Start, or End\0n";        // 27 bytes without it

void Put_Word(unsigned char* at, std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(u >> (8 * i));
}

// The record's geometry, text offset, kind and name; every other byte is fixed.
Rf_Shape Make_Shape(const std::int32_t (&words)[8], std::int32_t text_offset, const unsigned char (&kind)[4],
                    const char* name, std::size_t name_length) {
    Rf_Shape shape;
    unsigned char* b = shape.bytes.data();
    for (int i = 0; i < 8; ++i) Put_Word(b + 4 * i, words[i]);
    Put_Word(b + 48, text_offset);
    Put_Word(b + 84, 1);
    std::memcpy(b + 92, kind, 4);
    std::memcpy(b + 96, kFixedTail, sizeof kFixedTail);
    std::memcpy(b + 120, name, name_length);
    return shape;
}

// Arithmetic of the grid in 64 bits, stored back as 32-bit values as the
// records hold them: configured sizes of any magnitude wrap instead of
// overflowing.
std::int32_t Word32(std::int64_t value) { return static_cast<std::int32_t>(value); }

// Opens a work file or the template for reading again; the message names it.
void Open_Again(platform::File_System& files, std::ifstream& in, const char* line, const char* name) {
    if (!files.Open_Input(in, name)) Fatal_Text(std::string("Rfflow : ") + line + " : " + name + " cannot open ", false);
}

// Copies the rest of the input to the chart in blocks.
void Copy_Rest(std::istream& in, std::ostream& out) {
    char block[kBlock];
    for (;;) {
        in.read(block, kBlock);
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        out.write(block, got);
    }
}

}  // namespace

// ---------------------------------------------------------------- Rf_Shape

Rf_Shape Rf_Shape::Label_Line(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                              std::int32_t text_offset) {
    const std::int32_t words[8] = {a, b, c, d, Word32(std::int64_t{a} + 1), Word32(std::int64_t{b} - 1),
                                   Word32(std::int64_t{c} - 1), Word32(std::int64_t{d} + 1)};
    return Make_Shape(words, text_offset, kLabelKind, kLineName, sizeof kLineName);
}

Rf_Shape Rf_Shape::Connector_Line(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const std::int32_t words[8] = {a, b, c, d, Word32(std::int64_t{a} + 3), Word32(std::int64_t{b} - 1),
                                   Word32(std::int64_t{c} + 1), Word32(std::int64_t{d} + 1)};
    return Make_Shape(words, 0, kConnectorKind, kLineName, sizeof kLineName);
}

Rf_Shape Rf_Shape::Text_Box(std::int32_t x, std::int32_t w, std::int32_t y, std::int32_t h,
                            std::int32_t text_offset) {
    const std::int32_t words[8] = {x, y, Word32(std::int64_t{x} + w), Word32(std::int64_t{y} - h),
                                   Word32(std::int64_t{x} + w / 2), Word32(std::int64_t{y} - h / 2), 0, 0};
    return Make_Shape(words, text_offset, kBoxKind, kBoxName, sizeof kBoxName - 1);
}

// ---------------------------------------------------------------- Rfflow

Rfflow::Rfflow(const Common_Link1* cfg, std::ostream& chart)
    : Rfflow(*cfg->files, cfg->rfflow_size, Text_Of(cfg->pgm_name), cfg->start_date, chart) {}

Rfflow::Rfflow(platform::File_System& files_in, const Flow_Size& size, const std::string& program_name,
               const std::string& date, std::ostream& chart)
    : start_y(size[1]),
      start_x(size[0]),
      vertical_between(size[4]),
      horizontal_between(size[5]),
      start_date(date),
      chart(chart),
      files(files_in),
      program_name(program_name),
      square_horizontal(size[3]),
      square_vertical(size[2]) {
    // Only the first character of the size stands in the prefix.
    text_prefix = "{}\\c1 \\s" + std::to_string(size[6]).substr(0, 1) + " ";
    if (!shape_out.open(files, kShapeFile, false, true))
        Fatal_Text(std::string("Rfflow : 001 : ") + kShapeFile + " cannot open ", false);
    if (!text_out.open(files, kTextFile, false, true))
        Fatal_Text(std::string("Rfflow : 001 : ") + kTextFile + " cannot open ", false);
    Append(text_out, "", 1);
}

std::int32_t Rfflow::Center(int p, int n) const {
    const std::int64_t sv = square_vertical, vb = vertical_between;
    // The band's width is halved as an unsigned 32-bit number.
    const auto band = static_cast<std::uint32_t>(std::int64_t{n} * sv + (std::int64_t{n} - 1) * vb);
    return Word32((sv + vb) * p + start_x + band / 2);
}

std::int32_t Rfflow::Top(int level) const {
    return Word32(std::int64_t{start_y} - (std::int64_t{square_horizontal} + horizontal_between) * level);
}

std::int32_t Rfflow::Bottom(int level) const { return Word32(std::int64_t{Top(level)} - square_horizontal + 1); }

std::int32_t Rfflow::Gap_Middle(int level) const { return Word32(std::int64_t{Bottom(level)} - horizontal_between / 2); }

void Rfflow::Put_Box(int level, int p, int n, const std::string& text) {
    Put_Shape(Rf_Shape::Text_Box(Word32(std::int64_t{Center(p, n)} - square_vertical / 2), square_vertical, Top(level),
                                 square_horizontal, text_area_size));
    Put_String(text);
}

void Rfflow::Put_Label(int level, int p, int n, const std::string& text) {
    const std::int32_t a = Word32(std::int64_t{Center(p, n)} - square_vertical / 2);
    const std::int32_t b = Word32(std::int64_t{Top(level)} + 4);
    Put_Shape(Rf_Shape::Label_Line(a, b, Word32(std::int64_t{a} + 10), Word32(std::int64_t{b} - 5), text_area_size));
    Put_String(text);
}

void Rfflow::Put_Title() {
    Put_Shape(Rf_Shape::Label_Line(Word32(std::int64_t{start_x} + 20), start_y, Word32(std::int64_t{start_x} + 30),
                                   Word32(std::int64_t{start_y} - 5), text_area_size));
    Put_String(program_name + "  " + start_date);
}

void Rfflow::Put_Connect(int level, int p, int n, int k, int first_p, int first_n, int last_p, int last_n) {
    // A line of the given start that runs down by the given drop.
    auto line = [this](std::int32_t a, std::int32_t b, std::int64_t drop) {
        Put_Shape(Rf_Shape::Connector_Line(a, b, Word32(std::int64_t{a} + 2), Word32(b - drop)));
    };
    const std::int32_t left = Word32(std::int64_t{Center(p, n)} - 3);
    if (k == 0) return;
    if (k == 1) {
        line(left, Bottom(level), std::int64_t{horizontal_between} + 2);
        return;
    }
    const std::int32_t first_left = Word32(std::int64_t{Center(first_p, first_n)} - 3);
    const std::int32_t last_left = Word32(std::int64_t{Center(last_p, last_n)} - 3);
    const std::int64_t half_drop = horizontal_between / 2 + 2;
    line(first_left, Gap_Middle(level), half_drop);
    line(left, Bottom(level), half_drop);
    line(last_left, Gap_Middle(level), half_drop);
    Put_Shape(Rf_Shape::Connector_Line(first_left, Gap_Middle(level), Word32(std::int64_t{Center(last_p, last_n)} - 1),
                                       Word32(std::int64_t{Gap_Middle(level)} - 2)));
}

void Rfflow::Append(platform::TextOut& work, const char* bytes, std::size_t length) {
    work.write(bytes, static_cast<std::streamsize>(length));
}

void Rfflow::Put_Shape(const Rf_Shape& shape) {
    Append(shape_out, reinterpret_cast<const char*>(shape.bytes.data()), shape.bytes.size());
    ++shape_count;
}

void Rfflow::Put_Text(const char* bytes, std::size_t length) {
    Append(text_out, text_prefix.data(), text_prefix.size());
    Append(text_out, bytes, length);
    text_area_size = Word32(std::int64_t{text_area_size} + static_cast<std::int64_t>(text_prefix.size() + length));
}

void Rfflow::Put_String(const std::string& text) { Put_Text(text.c_str(), text.size() + 1); }

void Rfflow::Finish() {
    if (finished) return;
    finished = true;
    // A work file that lost bytes would give a chart whose counts do not match
    // its records: it is reported instead.
    if (!shape_out.close()) Fatal_Text(std::string("Rfflow : 003 : ") + kShapeFile + " cannot write ", false);
    if (!text_out.close()) Fatal_Text(std::string("Rfflow : 003 : ") + kTextFile + " cannot write ", false);
    std::ifstream shapes, texts, model;
    Open_Again(files, shapes, "003", kShapeFile);
    Open_Again(files, texts, "003", kTextFile);
    Open_Again(files, model, "002", kTemplateFile);
    char header[kHeaderSize];
    model.read(header, kHeaderSize);
    if (model.gcount() != static_cast<std::streamsize>(kHeaderSize))
        Fatal_Text(std::string("Rfflow : 002 : ") + kTemplateFile + " is shorter than its 16-byte header ", false);

    unsigned char counts[8];
    Put_Word(counts, text_area_size);
    Put_Word(counts + 4, shape_count);
    chart.write(header, 8);
    chart.write(reinterpret_cast<const char*>(counts), sizeof counts);
    Copy_Rest(model, chart);
    Copy_Rest(shapes, chart);
    Copy_Rest(texts, chart);
}
