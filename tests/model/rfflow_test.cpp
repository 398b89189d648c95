// The RFFlow chart writer on its bytes: each case draws in a child process in a
// working folder that holds our own small template, finishes the chart into a
// binary file and reads the chart back.
#include "model/rfflow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/result_file.h"
#include "platform/files.h"
#include "tests/support/run_child.h"

namespace {

using tvtest::Child_Result;
using tvtest::WorkDir;

// Start X 10, start Y 100, square vertical 8, square horizontal 12, vertical
// between 6, horizontal between 6, character size 5.
const Rfflow::Flow_Size kSize = {10, 100, 8, 12, 6, 6, 5};
const std::string kDate = "Tue Dec 15 12:00:00 2026\n";

std::string Fixture_Template() {
    tvtest::WorkDir probe;
    probe.copy_from(tvtest::source_dir() + "/tests/model/fixtures");
    return probe.read("rfflowcon.dat");
}

std::string Le(std::int32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i) b[i] = static_cast<char>(static_cast<std::uint32_t>(v) >> (8 * i));
    return b;
}

std::int32_t Word_At(const std::string& bytes, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = (u << 8) | static_cast<unsigned char>(bytes.at(at + i));
    return static_cast<std::int32_t>(u);
}

// The 160-byte record laid out field by field from its table.
enum class Kind { Line, Connector, Box };
std::string Record(std::vector<std::int32_t> words, std::int32_t text_offset, Kind kind) {
    std::string r;
    for (std::int32_t w : words) r += Le(w);
    r += std::string(16, '\0') + Le(text_offset) + std::string(32, '\0') + Le(1) + std::string(4, '\0');
    r += kind == Kind::Line ? std::string("\x0E\x82\x00\x33", 4)
         : kind == Kind::Connector ? std::string("\x0D\x65\x00\x33", 4)
                                   : std::string("\x0A\x0A\x01\x33", 4);
    r += Le(0x0200FFFF) + Le(0x00010D00) + Le(2) + Le(-227) + Le(0) + Le(2);
    const std::string name = kind == Kind::Box ? std::string("Text\0nator, Start, or End\0n", 27)
                                               : std::string("Line\0l Operation\0r\0ht\0end\0n\0", 28);
    return r + name + std::string(40 - name.size(), '\0');
}

struct Chart {
    Child_Result run;
    std::string bytes;  // the chart file
    std::string tmpl;   // the template it was framed by
    // The shape records after the template, and the text area after them.
    std::string Shapes() const { return bytes.substr(tmpl.size(), (Word_At(bytes, 12) - 1) * 160); }
    std::string Texts() const { return bytes.substr(tmpl.size() + (Word_At(bytes, 12) - 1) * 160); }
};

// Draws into chart.flo with our template in the folder (or none, or the given
// one) and finishes the chart.
Chart Draw(const std::function<void(Rfflow&)>& draw, const Rfflow::Flow_Size& size = kSize,
           const std::string* template_bytes = nullptr, bool with_template = true) {
    WorkDir dir;
    Chart c;
    c.tmpl = template_bytes != nullptr ? *template_bytes : Fixture_Template();
    if (with_template) dir.write("rfflowcon.dat", c.tmpl);
    c.run = tvtest::Run_Child(dir, "", [&] {
        platform::File_System files;
        const std::string program = "PGMA";
        Result_File out;
        out.Open_Binary(files, "test", 1, "chart.flo");
        Rfflow chart(files, size, program, kDate, out);
        draw(chart);
        chart.Finish();
        out.Close();
    });
    c.bytes = dir.read("chart.flo");
    return c;
}

TEST(Rfflow, OneBoxOfFiveBytesGivesTextArea17AndShapeCount2) {
    const Chart c = Draw([](Rfflow& chart) { chart.Put_Box(1, 0, 1, "ABCDE"); });
    ASSERT_EQ(c.run.exit_code, 0) << c.run.err;
    // C(0, 1) = 10 + 8 / 2 = 14: left edge 10, width 8; top 100 - 18 = 82, height 12.
    const std::string box = Record({10, 82, 18, 70, 14, 76, 0, 0}, 1, Kind::Box);
    const std::string texts = std::string(1, '\0') + "{}\\c1 \\s5 ABCDE" + std::string(1, '\0');
    ASSERT_EQ(texts.size(), 17u);
    EXPECT_EQ(c.bytes, c.tmpl.substr(0, 8) + Le(17) + Le(2) + c.tmpl.substr(16) + box + texts);
}

TEST(Rfflow, TheTextPrefixTakesTheFirstCharacterOfTheCharacterSize) {
    const struct {
        std::int32_t character_size;
        const char* prefix;
    } cases[] = {{5, "{}\\c1 \\s5 "}, {12, "{}\\c1 \\s1 "}, {0, "{}\\c1 \\s0 "}, {-3, "{}\\c1 \\s- "}};
    for (const auto& k : cases) {
        Rfflow::Flow_Size size = kSize;
        size[6] = k.character_size;
        const Chart c = Draw([](Rfflow& chart) { chart.Put_Box(1, 0, 1, "X"); }, size);
        ASSERT_EQ(c.run.exit_code, 0) << c.run.err;
        EXPECT_EQ(c.Texts(), std::string(1, '\0') + k.prefix + "X" + std::string(1, '\0')) << k.character_size;
    }
}

TEST(Rfflow, ConnectorsForNoneOneAndManyChildren) {
    const Chart none = Draw([](Rfflow& chart) { chart.Put_Connect(1, 0, 1, 0, 0, 0, 0, 0); });
    ASSERT_EQ(none.run.exit_code, 0) << none.run.err;
    EXPECT_EQ(Word_At(none.bytes, 12), 1);
    EXPECT_EQ(none.Shapes(), "");

    // Level 2 at position 1: C = 14 + 10 + 4 = 28; bottom (100 - 36) - 12 + 1 = 53.
    const Chart one = Draw([](Rfflow& chart) { chart.Put_Connect(2, 1, 1, 1, 1, 1, 0, 0); });
    EXPECT_EQ(one.Shapes(), Record({25, 53, 27, 45, 28, 52, 28, 46}, 0, Kind::Connector));

    // A box of three leaves at level 1 (C 28, bottom 71, gap middle 68) with
    // three children: the first at leaf 0 (C 14) and the last at leaf 2 (C 42).
    const Chart many = Draw([](Rfflow& chart) { chart.Put_Connect(1, 0, 3, 3, 0, 1, 2, 1); });
    EXPECT_EQ(Word_At(many.bytes, 12), 5);
    EXPECT_EQ(many.Shapes(), Record({11, 68, 13, 63, 14, 67, 14, 64}, 0, Kind::Connector) +
                                 Record({25, 71, 27, 66, 28, 70, 28, 67}, 0, Kind::Connector) +
                                 Record({39, 68, 41, 63, 42, 67, 42, 64}, 0, Kind::Connector) +
                                 Record({11, 68, 41, 66, 14, 67, 42, 67}, 0, Kind::Connector));
    // Two children give the same four lines.
    const Chart two = Draw([](Rfflow& chart) { chart.Put_Connect(1, 0, 3, 2, 0, 1, 2, 1); });
    EXPECT_EQ(two.Shapes(), many.Shapes());
}

TEST(Rfflow, TitleLabelAndTheOffsetsOfSuccessiveTexts) {
    const Chart c = Draw([](Rfflow& chart) {
        chart.Put_Title();
        chart.Put_Box(1, 0, 1, "A");
        chart.Put_Label(1, 0, 1, "UNTIL X");
        chart.Put_Box(2, 1, 1, "");
    });
    ASSERT_EQ(c.run.exit_code, 0) << c.run.err;
    const std::string prefix = "{}\\c1 \\s5 ";
    const std::string title = "PGMA  " + kDate;
    // Each offset: the previous one + the prefix + the previous text + its zero byte.
    const std::int32_t at_title = 1, at_box = at_title + 10 + static_cast<std::int32_t>(title.size()) + 1,
                       at_label = at_box + 10 + 1 + 1, at_empty = at_label + 10 + 7 + 1;
    EXPECT_EQ(c.Shapes(), Record({30, 100, 40, 95, 31, 99, 39, 96}, at_title, Kind::Line) +
                              Record({10, 82, 18, 70, 14, 76, 0, 0}, at_box, Kind::Box) +
                              Record({10, 86, 20, 81, 11, 85, 19, 82}, at_label, Kind::Line) +
                              Record({24, 64, 32, 52, 28, 58, 0, 0}, at_empty, Kind::Box));
    // The date's line feed stays one byte: the chart is binary.
    const std::string zero(1, '\0');
    EXPECT_EQ(c.Texts(), zero + prefix + title + zero + prefix + "A" + zero + prefix + "UNTIL X" + zero + prefix + zero);
    EXPECT_EQ(Word_At(c.bytes, 8), at_empty + 10 + 1);
    EXPECT_EQ(Word_At(c.bytes, 12), 5);
}

TEST(Rfflow, FinishWritesTheChartOnceAndTheWorkFilesStay) {
    platform::File_System files;
    WorkDir dir;
    dir.copy_from(tvtest::source_dir() + "/tests/model/fixtures");
    const Child_Result r = tvtest::Run_Child(dir, "", [&] {
        const std::string program = "PGMA";
        Result_File once, never;
        once.Open_Binary(files, "test", 1, "once.flo");
        never.Open_Binary(files, "test", 2, "never.flo");
        {
            Rfflow chart(files, kSize, program, kDate, once);
            chart.Put_Box(1, 0, 1, "A");
            chart.Finish();
            chart.Finish();
        }
        {
            // Without Finish the writer leaves the chart alone when it goes.
            Rfflow chart(files, kSize, program, kDate, never);
            chart.Put_Box(1, 0, 1, "B");
        }
        once.Close();
        never.Close();
    });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const std::string tmpl = dir.read("rfflowcon.dat");
    EXPECT_EQ(dir.read("once.flo").size(), tmpl.size() + 160 + 1 + 10 + 2);
    EXPECT_EQ(dir.read("never.flo"), "");
    // The second writer emptied the work files and wrote its own box into them.
    EXPECT_EQ(dir.read("work01.dat").size(), 160u);
    EXPECT_EQ(dir.read("work02.dat"), std::string(1, '\0') + "{}\\c1 \\s5 B" + std::string(1, '\0'));
}

TEST(Rfflow, AMissingOrShortTemplateOrWorkFileEndsTheRunWithNothingWritten) {
    platform::File_System files;
    const Chart missing = Draw([](Rfflow& chart) { chart.Put_Box(1, 0, 1, "A"); }, kSize, nullptr, false);
    EXPECT_EQ(missing.run.exit_code, 2);
    EXPECT_EQ(missing.run.err, "Rfflow : 002 : rfflowcon.dat cannot open \n");
    EXPECT_EQ(missing.bytes, "");

    const std::string short_template = "RFTEMPL1\x01\x02";
    const Chart too_short = Draw([](Rfflow& chart) { chart.Put_Box(1, 0, 1, "A"); }, kSize, &short_template);
    EXPECT_EQ(too_short.run.exit_code, 2);
    EXPECT_EQ(too_short.run.err, "Rfflow : 002 : rfflowcon.dat is shorter than its 16-byte header \n");
    EXPECT_EQ(too_short.bytes, "");

    // A header of exactly 16 bytes is a whole template.
    const std::string header_only = "RFTEMPL1" + std::string(8, '\x7F');
    const Chart bare = Draw([](Rfflow&) {}, kSize, &header_only);
    ASSERT_EQ(bare.run.exit_code, 0) << bare.run.err;
    EXPECT_EQ(bare.bytes, "RFTEMPL1" + Le(1) + Le(1) + std::string(1, '\0'));

    for (const char* work : {"work01.dat", "work02.dat"}) {
        WorkDir dir;
        dir.copy_from(tvtest::source_dir() + "/tests/model/fixtures");
        dir.write(std::string(work) + "/keep", "");  // a folder where the work file goes
        const Child_Result r = tvtest::Run_Child(dir, "", [&] {
            const std::string program = "PGMA";
            Result_File out;
            out.Open_Binary(files, "test", 1, "chart.flo");
            Rfflow chart(files, kSize, program, kDate, out);
        });
        EXPECT_EQ(r.exit_code, 2);
        EXPECT_EQ(r.err, std::string("Rfflow : 001 : ") + work + " cannot open \n");
    }
}

}  // namespace
