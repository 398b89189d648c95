// The file side of the container module: cutting table lines into pieces,
// reading a table file and appending new lines to one.
#include <cstring>
#include <fstream>
#include <memory>

#include "foundation/template_detail.h"
#include "platform/files.h"
#include "platform/sjis.h"

namespace templatev02_detail {

namespace {

// The table-file failure: " :  dat file  cannot open " and the file name, no
// pause, exit code 2.
[[noreturn]] void Open_Failure(int line, const std::string& file_name) {
    Fatal_Exit(kModule, line, " :  dat file  cannot open \n FILE NAME : " + file_name, Fatal_Form{.line_end = false});
}

// True when the file exists, is not empty and its last byte is not a line feed.
bool Ends_Without_Line_End(platform::File_System& files, const std::string& file_name) {
    std::ifstream in;
    if (!files.Open_Input(in, file_name) || in.peek() == std::ifstream::traits_type::eof()) return false;
    return !files.Ends_With_Newline(file_name);
}

}  // namespace

void for_each_piece(const std::string& line, void* context, Piece_Sink sink) {
    // A line within the limit is a piece of its own, whatever characters it
    // holds: most lines of a table.
    if (line.size() <= kTableLine) {
        sink(context, line);
        return;
    }
    std::string piece;
    std::size_t pos = 0;
    while (pos < line.size()) {
        std::size_t end = pos;
        while (end < line.size()) {
            unsigned char c = static_cast<unsigned char>(line[end]);
            // A lead byte that ends the line has no trail byte: it is one byte, as
            // every reader of the line counts it, so a line of 199 bytes stays whole.
            bool lead = platform::is_sjis_lead(c);
            std::size_t len = lead && end + 1 < line.size() ? 2 : 1;
            if (end + len - pos > kTableLine) break;
            end += len;
        }
        if (end == pos) end = pos + 1;  // cannot happen with a limit above 1
        piece.assign(line, pos, end - pos);
        sink(context, piece);
        pos = end;
    }
}

void read_table(platform::File_System& files, int line, const std::string& file_name, void* context, Piece_Sink sink) {
    platform::Input_File in;
    if (!in.open(files, file_name)) Open_Failure(line, file_name);
    // The file is read in blocks; each line, without its line end and the CR
    // before it, is put together in one text that keeps its room from line to
    // line. A last line without a line end is a line too, an empty rest is none.
    constexpr std::size_t kBlock = 8192;
    const auto block = std::make_unique_for_overwrite<char[]>(kBlock);
    std::string text;
    bool open_line = false;  // bytes of a line not yet ended are in text
    for (;;) {
        const std::size_t n = in.read(block.get(), kBlock);
        if (n == 0) break;
        const char* p = block.get();
        const char* const end = p + n;
        while (p != end) {
            const char* const nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
            if (nl == nullptr) {
                text.append(p, static_cast<std::size_t>(end - p));
                open_line = true;
                break;
            }
            text.append(p, static_cast<std::size_t>(nl - p));
            open_line = false;
            if (!text.empty() && text.back() == '\r') text.pop_back();
            for_each_piece(text, context, sink);
            text.clear();
            p = nl + 1;
        }
    }
    if (open_line) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        for_each_piece(text, context, sink);
    }
}

void append_table_lines(platform::File_System& files, int line, const std::string& file_name, const std::string& lines) {
    bool needs_line_end = Ends_Without_Line_End(files, file_name);
    platform::TextOut out;
    if (!out.open(files, file_name, true)) Open_Failure(line, file_name);
    if (needs_line_end) out << "\n";
    out << lines;
    // Lines that did not all reach the file (a full disk) are lost
    // registrations: the run ends instead of reporting success.
    if (!out.close()) Fatal_Write(kModule, line, file_name);
}

}  // namespace templatev02_detail
