// The reserved-word table shipped in sample/WORDDEF.DAT, loaded through the
// table loader: its lines, and the class letters that the word classification,
// the pass-two hooks and the statement analysers rely on.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "foundation/table_nodes.h"
#include "foundation/templateV02.h"
#include "platform/files.h"
#include "tests/support/run_tool.h"
#include "verbs/verb_dispatch.h"

namespace {

const std::string kTable = tvtest::source_dir() + "/sample/WORDDEF.DAT";

// The statement words of the dispatcher, in its order. PROCEDURE is dispatched
// by its place (Area A), not by its class, so it is not among them. The list is
// checked against the dispatcher's table below.
const std::vector<std::string> kDispatched = {
    "ACCEPT",   "ADD",      "ALTER",   "CALL",      "CANCEL",   "CLOSE",    "COMPUTE",   "CONTINUE", "COPY",
    "DELETE",   "DISPLAY",  "DIVIDE",  "EVALUATE",  "EXEC",     "EXIT",     "GENERATE",  "GO",       "GOBACK",
    "IF",       "INITIATE", "INITIALIZE", "INSPECT", "MOVE",    "MULTIPLY", "NOTE",      "OPEN",     "PERFORM",
    "READ",     "RECEIVE",  "RELEASE", "RETURN",    "REWRITE",  "SEARCH",   "SEEK",      "SET",      "SORT",
    "START",    "STOP",     "STRING",  "SUBTRACT",  "TERMINATE", "UNSTRING", "USE",      "WRITE"};

// The terminators the statements end at: those the dispatcher gives, and the
// three that IF, EVALUATE and SEARCH recognise themselves.
const std::vector<std::string> kTerminators = {
    "END-ADD",     "END-CALL",    "END-COMPUTE", "END-DELETE",   "END-DIVIDE",  "END-EXEC",   "END-MULTIPLY",
    "END-PERFORM", "END-READ",    "END-RECEIVE", "END-RETURN",   "END-REWRITE", "END-START",  "END-STRING",
    "END-SUBTRACT", "END-UNSTRING", "END-WRITE", "END-IF",       "END-EVALUATE", "END-SEARCH"};

// The table's non-comment lines, as the loader hands them over.
std::vector<std::string> Entry_Lines() {
    std::ifstream in(kTable, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (platform::read_text_line(in, line)) {
        if (line.empty() || line[0] != '@') lines.push_back(line);
    }
    return lines;
}

class WorddefTable : public ::testing::Test {
protected:
    void SetUp() override { table.Load(files, 1, kTable); }

    platform::File_System files;

    // The entry of the word, or null.
    const Word_Reserve* Find(const std::string& word) {
        Word_Reserve key;
        key.Set_Word(word);
        return table.Search(&key);
    }
    // The class letters of the word in the IBM, JIS and IBM EXEC columns; "---"
    // when the table does not hold the word.
    std::string Classes(const std::string& word) {
        const Word_Reserve* w = Find(word);
        if (w == nullptr) return "---";
        return {w->Get_Kind(1), w->Get_Kind(2), w->Get_Kind(3)};
    }
    template <class F>
    void For_Each_Entry(F&& f) {
        table.Top();
        for (Word_Reserve* w = table.Next(); w != nullptr; w = table.Next()) f(*w);
    }

    T_Tree_Save<Word_Reserve> table;
};

TEST_F(WorddefTable, EveryLineIsTheOneEntryOfItsWord) {
    const std::vector<std::string> lines = Entry_Lines();
    ASSERT_GT(lines.size(), 700u);
    std::set<std::string> words;
    for (const std::string& line : lines) {
        EXPECT_LT(line.size(), 200u) << line;
        Word_Reserve w;
        ASSERT_EQ(w.Data_Change(1, line), 1) << line;
        EXPECT_FALSE(w.word.empty()) << "an empty line gives an entry that matches nothing";
        EXPECT_TRUE(words.insert(w.word).second) << "twice: " << w.word;
        // Each field is the word or one letter: nothing after a first character
        // would be read, and no blank in the word would survive.
        std::vector<std::string> fields(1);
        for (char c : line) {
            if (c == '\t') {
                fields.emplace_back();
            } else {
                fields.back() += c;
            }
        }
        EXPECT_EQ(fields[0], w.word) << line;
        EXPECT_LE(fields.size(), 5u) << "no assembler or JCL class: " << line;
        for (size_t i = 1; i < fields.size(); ++i) EXPECT_LE(fields[i].size(), 1u) << line;
        EXPECT_FALSE(w.Get_Kind(1) == ' ' && w.Get_Kind(2) == ' ' && w.Get_Kind(3) == ' ')
            << "reserved nowhere: " << line;
    }
    // The tree keeps every line: none was dropped as a repeat.
    size_t loaded = 0;
    For_Each_Entry([&](const Word_Reserve& w) {
        ++loaded;
        EXPECT_EQ(w.Get_Count(), 0);
        EXPECT_EQ(w.Get_Own_Count(), 0);
    });
    EXPECT_EQ(loaded, lines.size());
}

TEST_F(WorddefTable, StatementWordsAreExactlyTheDispatchedOnes) {
    const std::set<std::string> dispatched(kDispatched.begin(), kDispatched.end());
    ASSERT_EQ(dispatched.size(), 44u);
    for (const std::string& word : kDispatched) EXPECT_EQ(Classes(word).substr(0, 2), "VV") << word;
    For_Each_Entry([&](const Word_Reserve& w) {
        const bool statement = dispatched.count(w.word) == 1;
        EXPECT_EQ(w.Get_Kind(1) == 'V', statement) << w.word;
        EXPECT_EQ(w.Get_Kind(2) == 'V', statement) << w.word;
        // A 'V' in the EXEC column would end the EXEC statement before the word.
        EXPECT_NE(w.Get_Kind(3), 'V') << w.word;
        // The statement words are always listed, with their counts.
        EXPECT_EQ(w.Get_Print_Sw(), statement ? 'Y' : ' ') << w.word;
    });
}

// Every word of class 'V' has its analyser: a statement word that the
// dispatcher does not know would end the run.
TEST_F(WorddefTable, EveryStatementWordHasAnEntryInTheDispatchTable) {
    std::size_t count = 0;
    const Verb_Dispatch_Entry* dispatch = Verb_Dispatch_Table(count);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < count; ++i) {
        if (std::string(dispatch[i].word) != "PROCEDURE") words.push_back(dispatch[i].word);
    }
    EXPECT_EQ(words, kDispatched);
    For_Each_Entry([&](const Word_Reserve& w) {
        for (int column = 1; column <= 3; ++column) {
            if (w.Get_Kind(column) == 'V') {
                EXPECT_NE(Verb_Dispatch_Find(w.word), nullptr) << w.word;
            }
        }
    });
}

TEST_F(WorddefTable, WordsOfTheClassificationAndTheConditionsHaveTheirClasses) {
    struct Case {
        std::string word;
        std::string classes;  // IBM, JIS, IBM EXEC
    };
    const std::vector<Case> cases = {
        // "=" is 'C' in COMPUTE and 'N' elsewhere; the table only has to hold it.
        {"=", "NN "},
        {"COPY", "VV "},
        {"EXEC", "VV "},
        {"PIC", "RR "},
        {"PICTURE", "RR "},
        {"WHEN", "RR "},
        {"END-EXEC", "CCC"},
        // ID DIVISION is an IBM abbreviation.
        {"ID", "R  "},
        // The header is dispatched by its place; as 'V' it would start a
        // statement in INPUT PROCEDURE IS.
        {"PROCEDURE", "RR "},
        // Relational words: the relation text of A IS GREATER THAN OR EQUAL TO B.
        {"IS", "NNX"},
        {"GREATER", "NN "},
        {"LESS", "NN "},
        {"THAN", "NN "},
        {"EQUAL", "NNX"},
        {"TO", "NNX"},
        {">", "NN "},
        {"<", "NN "},
        {">=", "NN "},
        {"<=", "NN "},
        // Connectives are recognised by their text and carry the condition mark.
        {"AND", "RRX"},
        {"OR", "RRX"},
        {"NOT", "RRX"},
        // No operand class: MOVE ALL and WHEN OTHER keep no literal node.
        {"ALL", "RRX"},
        {"OTHER", "RR "},
        {"TRUE", "RR "},
        {"FALSE", "RR "},
        // Operands recorded like literals.
        {"ZERO", "HH "},
        {"SPACES", "HH "},
        {"HIGH-VALUE", "HH "},
        {"LOW-VALUES", "HH "},
        {"QUOTE", "HH "},
        {"NULL", "H X"},
        {"NUMERIC", "HH "},
        {"ALPHABETIC-UPPER", "HH "},
        {"POSITIVE", "HH "},
        {"NEGATIVE", "HH "},
        {"KANJI", "H  "},
        {"C01", "HH "},
        {"C12", "HH "},
        {"UPSI-0", "H  "},
        {"RETURN-CODE", "II "},
        {"LINAGE-COUNTER", "II "},
        {"PAGE-COUNTER", "II "},
        {"TALLY", "I  "},
        {"LENGTH", "IRX"},
        {"CURRENT-DATE", "IR "},
        {"WHEN-COMPILED", "IR "},
        // Device names and the date words of ACCEPT FROM are no operands: the
        // ACCEPT records their text and links nothing.
        {"CONSOLE", "RR "},
        {"SYSOUT", "RR "},
        {"DATE", "RRX"},
        {"DAY", "RR "},
        {"TIME", "RRX"},
        {"DAY-OF-WEEK", "RR "},
        // Scope words that are no terminators of an analysed statement.
        {"END-OF-PAGE", "RR "},
        {"END-XML", "R  "},
        // The screen section belongs to the JIS dialect.
        {"SCREEN", " R "},
        {"COL", " R "},
        // EXEC CICS words are ordinary words outside EXEC.
        {"XCTL", "  X"},
        {"COMMAREA", "  X"},
        {"CICS", "  X"},
    };
    for (const Case& c : cases) EXPECT_EQ(Classes(c.word), c.classes) << c.word;
}

TEST_F(WorddefTable, ScopeTerminatorsAreTheEndWordsOfTheAnalysedStatements) {
    const std::set<std::string> terminators(kTerminators.begin(), kTerminators.end());
    for (const std::string& word : kTerminators) EXPECT_EQ(Classes(word).substr(0, 2), "CC") << word;
    For_Each_Entry([&](const Word_Reserve& w) {
        for (int column : {1, 2}) {
            if (w.Get_Kind(column) != 'C') continue;
            EXPECT_EQ(terminators.count(w.word), 1u) << w.word << " in column " << column;
        }
        // In the EXEC column only END-EXEC ends anything; every other word has
        // a class that no analysis acts on.
        if (w.word == "END-EXEC") return;
        EXPECT_TRUE(w.Get_Kind(3) == ' ' || w.Get_Kind(3) == 'X') << w.word;
    });
}

TEST_F(WorddefTable, KeywordsTheAnalysersCompareByTextAreReservedInBothDialects) {
    // An ordinary word without a definition never reaches the statement
    // engine, so every keyword it looks for must be reserved.
    const std::vector<std::string> keywords = {
        // word classification, division switch, listing control
        "COPY", "PIC", "PICTURE", "WHEN", "=", "COMPUTE", "EXEC", "END-EXEC", "IDENTIFICATION",
        "ENVIRONMENT", "DATA", "PROCEDURE", "CONFIGURATION", "INPUT-OUTPUT", "FILE", "WORKING-STORAGE",
        "LINKAGE", "REPORT", "SPECIAL-NAMES", "EJECT", "SKIP1", "SKIP2", "SKIP3", "DIVISION", "SECTION",
        "DECLARATIVES", "END",
        // pass two: files, data descriptions, reports, labels, name resolution
        "SELECT", "OPTIONAL", "ASSIGN", "FD", "SD", "RD", "LABEL", "RECORD", "RECORDS", "BLOCK", "CONTAINS",
        "CHARACTERS", "IS", "ARE", "FILLER", "OCCURS", "TIMES", "COMP-3", "DISPLAY-1", "COMP",
        "COMPUTATIONAL-3", "COMPUTATIONAL", "REDEFINES", "VALUE", "VALUES", "SOURCE", "SUM", "FROM",
        "USING", "TO", "INDEXED", "BY", "ALL", "THRU", "THROUGH", "PAGE", "LIMIT", "HEADING", "FIRST",
        "DETAIL", "LAST", "FOOTING", "TYPE", "PH", "PF", "DE", "CH", "CF", "RH", "RF", "CONTROL", "LINE",
        "NUMBER", "PLUS", "NEXT", "GROUP", "COLUMN", "GIVING", "ALSO", "OR", "AND", "IN", "OF",
        // scope rules and conditional phrases
        "ELSE", "END-OF-PAGE", "CONTINUE", "SIZE", "ERROR", "OVERFLOW", "EXCEPTION", "INVALID", "EOP",
        "NO", "WITH", "THEN", "THAN", "NEXT", "SENTENCE", "KEY", "AT", "ON", "NOT",
        // the statements' keywords
        "INTO", "REMAINDER", "ROUNDED", "CORRESPONDING", "CORR", "TALLYING", "FOR", "REPLACING",
        "CONVERTING", "DELIMITED", "DELIMITER", "COUNT", "POINTER", "UP", "DOWN", "REVERSED", "REWIND",
        "INPUT", "OUTPUT", "EXTEND", "I-O", "ADVANCING", "AFTER", "BEFORE", "LINES", "ASCENDING",
        "DESCENDING", "VARYING", "UNTIL", "TEST", "DEPENDING", "UPON", "REFERENCE", "CONTENT", "RUN",
        "PROGRAM", "FUNCTION", "OTHER", "TRUE", "FALSE", "DATE", "DAY", "TIME", "DAY-OF-WEEK", "CONSOLE"};
    for (const std::string& word : keywords) {
        const std::string c = Classes(word);
        EXPECT_NE(c[0], ' ') << word << " in IBM COBOL";
        EXPECT_NE(c[1], ' ') << word << " in JIS COBOL";
    }
    // The intrinsic functions, so that FUNCTION X(A) keeps the operand A.
    const std::vector<std::string> functions = {
        "ACOS", "ANNUITY", "ASIN", "ATAN", "CHAR", "COS", "CURRENT-DATE", "DATE-OF-INTEGER",
        "DAY-OF-INTEGER", "FACTORIAL", "INTEGER", "INTEGER-OF-DATE", "INTEGER-OF-DAY", "INTEGER-PART",
        "LENGTH", "LOG", "LOG10", "LOWER-CASE", "MAX", "MEAN", "MEDIAN", "MIDRANGE", "MIN", "MOD",
        "NUMVAL", "NUMVAL-C", "ORD", "ORD-MAX", "ORD-MIN", "PRESENT-VALUE", "RANDOM", "RANGE", "REM",
        "REVERSE", "SIN", "SQRT", "STANDARD-DEVIATION", "SUM", "TAN", "UPPER-CASE", "VARIANCE",
        "WHEN-COMPILED"};
    for (const std::string& word : functions) {
        const std::string c = Classes(word);
        EXPECT_TRUE(c[0] != ' ' && c[0] != '-' && c[1] != ' ') << word;
    }
    // The screen section's own words, in the JIS dialect.
    for (const std::string word : {"SCREEN", "COL", "MINUS"}) EXPECT_NE(Classes(word)[1], ' ') << word;
    // The EXEC CICS commands and options that the EXEC analysis recognises,
    // classed in the EXEC column.
    const std::vector<std::string> exec_words = {
        "CICS",     "XCTL", "LINK",  "RETURN",   "PROGRAM", "TRANSID", "COMMAREA", "SEND",     "RECEIVE",
        "MAP",      "MAPSET", "FROM", "INTO",    "FILE",    "DATASET", "QUEUE",    "LENGTH",   "READ",
        "READNEXT", "READPREV", "READQ", "WRITE", "WRITEQ", "REWRITE", "DELETE",   "STARTBR",  "START",
        "ENDBR",    "RIDFLD", "KEYLENGTH", "RESP", "TS",     "TD",      "ERASE",    "HANDLE",   "CONDITION"};
    for (const std::string& word : exec_words) EXPECT_EQ(Classes(word)[2], 'X') << word;
}

}  // namespace
