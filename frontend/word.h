// The word object (module "word"): the word chain of one program and its COBOL
// analysis.
//
// Word owns the chain (the WORD LIST, one Word_Node per word in source order), the
// two cursors through which every later step reads it, the counters of the
// program summary and the working state of the data-division steps. Its three
// linking passes fix the order in which its virtual steps run:
//   Word_Link1  every token of the tokenizer becomes a word: interned, classified
//               (Word_Link1_Sub), division and section switched (Sw_Set);
//   Word_Link2  forward walk (Word_Link2_Sub1 per word), the end step
//               (Word_Link2_Sub2), backward walk (Word_Link2_Sub3 per word until
//               it answers nonzero), then every VAR LIST item (Word_Link2_Sub4);
//   Word_Link3  the statement walk (Word_Link3_Sub1 on the first word that
//               GetNext3 delivers; the statement engine reads the rest itself).
// WordCob supplies the COBOL steps; constructing it analyses the whole program.
//
// Cursors. The word cursor (cursor1) is moved by GetNext1, GetNext2, GetPrev1 and
// GetPrev2; the statement cursor (cursor3) only by GetNext3. Each cursor holds its
// own place in the chain (the number of its word), so no walk moves the place
// another walk stands on.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/common1.h"
#include "foundation/list_name_index.h"
#include "foundation/templateV02.h"
#include "frontend/division_codes.h"
#include "frontend/kind_letters.h"
#include "frontend/stmt_word_letters.h"
#include "frontend/word_chain.h"
#include "frontend/word_overlap.h"
#include "model/mark_letters.h"
#include "model/word_node.h"

class Common_Link1;
class Word_Linkage2;
class Token;
struct Token_Base;
struct Hashed_Text;
class Word_Reserve;
class Var_Node;
class Label_Node;
class Dcb_Node;
class Report_Node;
class Screen_Node;
class WordCob;
class Perform_Node;
class Var_Rep_Node;
class Var_Screen_Node;
struct Entry_Clauses;
struct Pgmana10_Merge;
class Pgmana10_Entry_Set;
class Copy_Cross_Reference;

// The state of one member of the variable-name scan: whether its items receive
// data (upstream), some of it from a selected member, pass data on
// (downstream), some of it to a selected member.
struct Var_Name_Scan_Flags {
    bool upstream = false;
    bool selected_upstream = false;
    bool downstream = false;
    bool selected_downstream = false;
};

// The byte length of an elementary item from its picture and its usage text
// (the usage word as written; its class decides, see model/usage.h).
std::int32_t LenCalu(Common_Link1* cfg, const std::string& pic, const std::string& usage);

// An entry of the group and OCCURS stack of the position calculation: a group
// item and the size its subordinate items have reached. Copied by value into and
// out of the stack. (Data-description steps.)
class Occurs_Stack_Node : public Node_Basis {
public:
    Var_Node* item = nullptr;
    std::int32_t length = 0;
};

// A cursor into the word chain.
class Word_Base : public Node_Basis {
public:
    // The word delivered by the latest move; null at either end of the chain.
    Word_Node* Current() const { return p_word_node_cur; }
    // The word just before the current one in the chain: the word current before
    // the latest single step (for a move that skipped words, the last one skipped).
    Word_Node* Previous() const { return p_word_node_prev; }
    // The word that was current when the latest move began (the word delivered before).
    Word_Node* Origin() const { return p_word_node_origin; }
    // 1 when the latest move found no word.
    std::uint8_t End() const { return sw_end; }

private:
    friend class Word;
    friend class WordCob;
    friend class WordJcl;
    Word_Node* p_word_node_cur = nullptr;
    Word_Node* p_word_node_prev = nullptr;
    Word_Node* p_word_node_origin = nullptr;
    Word_Chain::Place place = Word_Chain::kUnset;  // this cursor's own place in the WORD LIST
    std::uint8_t sw_end = 0;
};

class Word : public Node_Basis {
public:
    // Builds the base: empty WORD LIST, both cursors on the
    // blank head word, counters 0, position state at its start values. The
    // subclass creates the tokenizer and sets division, section, language and
    // dialect.
    Word(Common_Link1* cfg, Word_Linkage2* lists);
    Word(const Word&) = delete;
    Word& operator=(const Word&) = delete;
    // Resets the reserved-word counts of the table for the next program (the
    // entries this program counted: every word object leaves the table at zero,
    // so no other entry holds a count), then releases the chain and the rest of
    // the base.
    ~Word() override;

    // ---------------------------------------------------------- linking passes
    void Word_Link1(Common_Link1* cfg);
    void Word_Link2(Common_Link1* cfg);
    void Word_Link3(Common_Link1* cfg);

    // ---------------------------------------------------------- navigation
    // mode 1 collects the comment words stepped over (only pass two's forward walk).
    Word_Base* GetNext1(Common_Link1* cfg, int mode);
    // Single steps without the skip test, the comment list or the division switch.
    Word_Base* GetNext2(Common_Link1* cfg);
    Word_Base* GetPrev1(Common_Link1* cfg);
    Word_Base* GetPrev2(Common_Link1* cfg);
    // The next GetNext1, GetNext2, GetPrev1, GetPrev2 or GetNext3 delivers the
    // current word again.
    void GetSame1(Common_Link1* cfg);
    // The word cursor before the first word (current: the blank head word).
    void GetResetHead(Common_Link1* cfg);
    // The word cursor after the last word; nothing else changes.
    void GetResetTail(Common_Link1* cfg);

    // ---------------------------------------------------------- literal nodes
    // Finds or adds the literal named by the cursor's current word in the LITERAL
    // LIST (by name; a repeat raises the node's count) and links the word to it.
    Var_Node* Var_Find_Add(Common_Link1* cfg, Word_Base* cursor);

    // ---------------------------------------------------------- line and element helpers
    // For n of at least 8, removes the n-th TAB-separated field (the first is 1)
    // with the TAB after it; the last field goes alone, leaving the TAB before
    // it. n below 8, or a line with fewer fields, is left as it is.
    void Delete_Tab_Field(Common_Link1* cfg, std::string& line, int n);
    // Word objects are never compared: prints that the class must supply it.
    int Compare1(const Word& other, int key) const;

    // ---------------------------------------------------------- helpers of every step
    // Whether the word before a number makes it a level number: a period (also
    // one a REPLACING pair took away), or the END-EXEC of an EXEC block, which
    // ends its entry without one.
    bool Ends_Entry(const Word_Node* before) const {
        return *before->word == "." || *Before_Of(before) == "." || *before->word == "END-EXEC";
    }

    // ---------------------------------------------------------- readers
    Common_Link1* Get_Cfg() const { return cfg; }
    Word_Linkage2* Get_Lists() const { return lists; }
    const std::string* Get_Pgm_Name() const { return pgm_name; }
    const std::string* Get_Description() const { return description; }
    char Get_Division() const { return division; }
    char Get_Section() const { return section; }
    char Get_Language() const { return language; }
    std::uint8_t Get_Dialect() const { return dialect; }
    // To be read only: the chain frees its words only all together.
    const Word_Chain& Get_Word_List() const { return word_list; }
    // A word's source member name and its text before COPY REPLACING, which
    // the chain keeps for its words.
    const std::string* File_Of(const Word_Node* w) const { return word_list.File_Of(w); }
    const std::string* Before_Of(const Word_Node* w) const { return word_list.Before_Of(w); }
    T_List<Word_Node>& Get_Comment_List() { return comment_list; }
    Word_Base* Get_Cursor1() { return &cursor1; }
    Word_Base* Get_Cursor3() { return &cursor3; }
    Word_Base* Get_Cur_Cursor() const { return cur_cursor; }
    std::int32_t Get_Line() const { return cnt_line; }
    std::int32_t Get_All_Line() const { return cnt_all_line; }
    std::int32_t Get_Comment() const { return cnt_comment; }
    std::int32_t Get_All_Comment() const { return cnt_all_comment; }
    std::int32_t Get_Label() const { return cnt_label; }
    std::int32_t Get_All_Label() const { return cnt_all_label; }
    std::int32_t Get_Variable() const { return cnt_variable; }
    std::int32_t Get_All_Variable() const { return cnt_all_variable; }

    // ---------------------------------------------------------- statement analysis
    // The end of the main line of the procedure division: where the first
    // GOBACK or STOP stands (the first one sets them); without either,
    // Perform_Top sets them after the analysis.
    std::int32_t perform_top_line = 0;
    std::int32_t perform_top_line_abs = 0;

    // ---------------------------------------------------------- result output
    // Run by the per-program driver after the analysis. Post-processing and
    // writers: bodies in their own files.
    void Make_Result(Common_Link1* cfg);
    // The PERFORM tree (word_perform_tree.cpp): Perform_Top ends the main line
    // at the start of the first performed range when no GOBACK or STOP did.
    void Perform_Top(T_List<Perform_Node>* perform_list);
    void Write_Pgmana03(Common_Link1* cfg);
    void Write_Pgmana04(Common_Link1* cfg);
    void Write_Pgmana05(Common_Link1* cfg);
    void Write_Pgmana06(Common_Link1* cfg);
    void Write_Pgmana07(Common_Link1* cfg);
    void Write_Pgmana08(Common_Link1* cfg);
    void Write_Pgmana09(Common_Link1* cfg);
    void Write_Pgmana12(Common_Link1* cfg);
    void Write_Pgmana15(Common_Link1* cfg);
    void Write_Pgmana16(Common_Link1* cfg);
    void Write_Pgmana17(Common_Link1* cfg);
    void Write_Pgmana18(Common_Link1* cfg);
    void Write_Pgmana19(Common_Link1* cfg);
    void Write_Pgmana20(Common_Link1* cfg);
    void Write_Pgmana0y(Common_Link1* cfg);
    // Writers that no run calls: the program summary (01), the PERFORM
    // statements (02), the PERFORM tree as text (13) and the variable list (0x).
    void Write_Pgmana01(Common_Link1* cfg);
    void Write_Pgmana02(Common_Link1* cfg);
    void Write_Pgmana13(Common_Link1* cfg);
    void Write_Pgmana0x(Common_Link1* cfg);
    // The PERFORM TREE as an RFFlow chart, pgmana14.flo (frontend/word_chart.cpp).
    void Write_Pgmana14(Common_Link1* cfg);
    // COPY cross-reference mode: merges the program's items of the selected
    // COPY members into the run's cross reference (word_pgmana10.cpp). The
    // steps work on the state of one merge.
    void Write_Pgmana10(Common_Link1* cfg, Copy_Cross_Reference& cross);
    void Pgmana10_Make_New(Common_Link1* cfg, Pgmana10_Merge& m);
    std::string Literal_Limit_Cut(Common_Link1* cfg, const std::string& text);
    void Pgmana10_Put_Usage(Common_Link1* cfg, Pgmana10_Merge& m, const Pgmana10_Entry_Set& move_set,
                            const Pgmana10_Entry_Set& inq_set);
    // Whether the items of a member are selected for the COPY cross reference:
    // a member other than the program's own source that a plain line of the
    // control file matches and no '#' line does.
    bool Copy_Cross_Selected(Common_Link1* cfg, const std::string& member) const;

    // The data flow between COPY members (word_var_name_scan.cpp): adds the
    // program's relations to the configuration's relation tree and the members
    // outside the cross reference to its out-of-scope list. No run calls it.
    void Var_Name_Scan(Common_Link1* cfg);
    void Var_Name_Scan_Item(Common_Link1* cfg, Var_Node* item, Var_Name_Scan_Flags& flags);
    void Var_Name_Scan_Switch(Common_Link1* cfg, Var_Node* item, Var_Name_Scan_Flags& flags, Var_Node* previous);
    void Var_Name_Scan_Member_End(Common_Link1* cfg, Var_Node* previous, Var_Name_Scan_Flags& flags);

    // ---------------------------------------------------------- virtual steps
    // Slot order after Node_Basis's three; Word's own bodies do the least.
    virtual void GetNext1_Sub(Common_Link1* cfg);
    // 1: the navigation skips the cursor's current word.
    virtual int Get_Sub(Common_Link1* cfg, Word_Base* cursor);
    virtual void Sw_Set(Common_Link1* cfg, const std::string& text, std::int32_t column);
    virtual char Word_Link1_Sub(Common_Link1* cfg, Token_Base* token, Word_Reserve* entry);
    // The reserved-word entry of the word (its text and Text_Hash), or null.
    virtual Word_Reserve* Word_Reserve_Sub(Common_Link1* cfg, const Hashed_Text& word);
    virtual void Word_Link2_Sub1(Common_Link1* cfg);
    virtual void Word_Link2_Sub2(Common_Link1* cfg);
    virtual int Word_Link2_Sub3(Common_Link1* cfg);
    virtual int Word_Link2_Sub4(Common_Link1* cfg, Var_Node* item);
    virtual int Word_Link3_Sub1(Common_Link1* cfg);
    // Word's own version ends the run (exit code 99): a word object without a
    // statement engine cannot run the third pass.
    virtual Word_Base* GetNext3(Common_Link1* cfg);

protected:
    // The column of the reserved-word table that classifies the word being read
    // by the first pass: the dialect, unless the subclass says otherwise.
    virtual int Kind_Column(Common_Link1* cfg) const;

    // One step of a cursor along the chain: forward stops on the tail, backward
    // on the head; the word found, or null at the end.
    Word_Node* Step_Forward(Word_Base& cursor);
    Word_Node* Step_Backward(Word_Base& cursor);
    // Clears the re-delivery flag of GetSame1; true when it was set.
    bool Take_Same();
    // One move of the word cursor: steps until a word the skip test keeps (or
    // one step when skip is false), collecting comment words in mode 1.
    Word_Base* Move_Word_Cursor(Common_Link1* cfg, bool forward, bool skip, int mode);
    // The bodies of the moves and of the second pass for a word object of
    // class W (word.cpp): W's own steps are called directly when W is final,
    // through the table of virtual functions otherwise. Word's operations use
    // them with Word, WordCob's with WordCob.
    template <class W>
    static Word_Base* Move_As(W& self, Common_Link1* cfg, bool forward, bool skip, int mode);
    template <class W>
    static Word_Base* Next1_As(W& self, Common_Link1* cfg, int mode);
    template <class W>
    static Word_Base* Prev1_As(W& self, Common_Link1* cfg);
    template <class W>
    static void Link2_As(W& self, Common_Link1* cfg);
    // The first pass for a word object of class W (frontend/word_link1.h).
    template <class W>
    static void Link1_As(W& self, Common_Link1* cfg);
    // Adds a comment word to the comment list of the latest collecting move.
    void Collect_Comment(Word_Node* w);
    // Empties the comment list at the start of a move.
    void Drop_Comments();
    // Files a reserved word that the program counts for the first time, so
    // that the destructor resets it.
    void Note_Counted(Word_Reserve* entry) { counted_words.push_back(entry); }

    // ---- the program (construction)
    Common_Link1* cfg;
    Word_Linkage2* lists;          // the program's result lists, borrowed
    const std::string* pgm_name;   // the configuration's current program name
    const std::string* description;
    char language = ' ';
    std::uint8_t dialect = 0;      // 1 IBM, 2 JIS: the table column of classification

    // ---- division and section codes (Sw_Set)
    char division = Division_Identification;
    char section = Section_None;

    // ---- the chain and its cursors (navigation)
    std::unique_ptr<Token> token;  // created and deleted by the subclass
    Word_Base cursor1;             // word cursor
    Word_Base cursor3;             // statement cursor
    Word_Node head_word;           // the blank word before the first word
    Word_Base* cur_cursor = nullptr;  // the cursor of the running pass's latest move
    std::uint8_t sw_same = 0;      // GetSame1's re-delivery flag
    T_List<Word_Node> comment_list;   // Kind_Comment words of the latest collecting GetNext1, borrowed
    Word_Chain word_list;          // the chain, owning its words
    std::int32_t cnt_line_abs = 0;    // running line counter of the first pass
    std::vector<Word_Reserve*> counted_words;  // reserved words this program counted (Note_Counted)

    // ---- program summary counters
    std::int32_t cnt_line = 0;        // LINE: own source member (first pass)
    std::int32_t cnt_all_line = 0;    // ALL LINE
    std::int32_t cnt_comment = 0;     // COMMENT
    std::int32_t cnt_all_comment = 0; // ALL COMMENT
    std::int32_t cnt_label = 0;       // LABEL: labels of the own member (label step)
    std::int32_t cnt_all_label = 0;   // ALL LABEL
    std::int32_t cnt_variable = 0;    // VARIABLE: data descriptions of the own member (data-description step)
    std::int32_t cnt_all_variable = 0;// ALL VARIABLE

    // ---- position state (data-description steps: lengths, positions and OCCURS)
    // The level tables and the REDEFINES stack are indexed by levels 1 to 99
    // only: the position rules count a level 0 as 1 and one above 99 as 99.
    const std::string* wk_name = nullptr;  // work pointer of the file-description steps
    std::int32_t pos_next = 1;         // where the next item starts in its record
    std::int32_t pos_abs_next = 1;     // where the next item starts in the storage as a whole
    std::int32_t pos_item = 0;         // position of the item positioned last
    std::int32_t pos_abs_item = 0;     // its absolute position: what WordCob::Pos_Cal2 returns
    std::int32_t redefines_depth = 0;  // entries of the REDEFINES stack above its sentinel
    std::int32_t level_min = 9999;     // the open REDEFINES level (9999: none)
    std::int32_t level_pos[100] = {};       // where the latest item of each level started; entry 1 is 1
    std::int32_t level_pos_abs[100] = {};   // the same, absolute; entry 1 is 1
    std::int32_t redefines_level[100] = {}; // by depth: the REDEFINES item's level; entry 0 the sentinel, 0
    std::int32_t redefines_pos[100] = {};   // by depth: the running position before it
    std::int32_t redefines_pos_abs[100] = {};  // by depth: the running absolute position before it
    T_Stack_Save<Occurs_Stack_Node> occurs_stack;  // the open groups, innermost on top
};

// The COBOL analysis of one program. The constructor runs the whole analysis.
// The class is final, so that its moves call its own steps without a dispatch.
class WordCob final : public Word {
public:
    // The statement engine of the third pass: it lives above this layer, so the
    // one who makes the word object hands it over. Word_Link3_Sub1 runs it
    // once with the statement cursor; without one (null) the chain is only
    // drained through GetNext3.
    using Statement_Engine = void (*)(Common_Link1* cfg, Word_Linkage2* lists, WordCob* word, Word_Base* cursor);

    // Builds the base, the tokenizer over the program's source member, the
    // dialect (FILE_INFO1_IBM_JIS "IBM" 1, "JIS" 2; any other ends the run) and
    // the description from the program information table; then the three
    // passes, the third with the given statement engine.
    WordCob(Common_Link1* cfg, Word_Linkage2* lists, Statement_Engine engine);
    // Deletes the tokenizer, releases the linkage records list, then ~Word.
    ~WordCob() override;

    // ---------------------------------------------------------- readers
    // 1 once a word was classified inside an EXEC statement with the IBM dialect.
    std::uint8_t Get_Exec_Sw() const { return sw_exec; }
    // The level-01 items of the LINKAGE SECTION in source order (borrowed).
    T_List<Var_Node>* Get_Linkage_List() { return &linkage_list; }
    // The text of a literal after ALL filled to the length n (statement literal text).
    std::string Get_Literal_Text(const std::string& text, std::int32_t n) const;

    // ---------------------------------------------------------- navigation and pass two
    // Word's GetNext1, GetPrev1 and Word_Link2, with the skip test, the division
    // switch and the steps of pass two called directly: every move of the
    // program's words goes through them.
    Word_Base* GetNext1(Common_Link1* cfg, int mode);
    Word_Base* GetPrev1(Common_Link1* cfg);
    void Word_Link1(Common_Link1* cfg);
    void Word_Link2(Common_Link1* cfg);

    // ---------------------------------------------------------- virtual steps
    int Get_Sub(Common_Link1* cfg, Word_Base* cursor) override;
    void Sw_Set(Common_Link1* cfg, const std::string& text, std::int32_t column) override;
    char Word_Link1_Sub(Common_Link1* cfg, Token_Base* token, Word_Reserve* entry) override;
    Word_Reserve* Word_Reserve_Sub(Common_Link1* cfg, const Hashed_Text& word) override;
    void Word_Link2_Sub1(Common_Link1* cfg) override;
    void Word_Link2_Sub2(Common_Link1* cfg) override;
    int Word_Link2_Sub3(Common_Link1* cfg) override;
    int Word_Link2_Sub4(Common_Link1* cfg, Var_Node* item) override;
    int Word_Link3_Sub1(Common_Link1* cfg) override;
    Word_Base* GetNext3(Common_Link1* cfg) override;
    // GetNext3 again and again until the end of the chain or a word for which
    // stop is true, with the same moves, words and cursors as that loop of
    // calls: for the statement loop's top level, which passes over the many
    // words between statements.
    using Word_Test = bool (*)(const WordCob* word, const Word_Node* w);
    Word_Base* GetNext3_Until(Common_Link1* cfg, Word_Test stop);

    // ---------------------------------------------------------- pass two: dispatch and labels
    void MkLabel(Common_Link1* cfg, T_List<Word_Node>& comments);
    void MkLabel_End(Common_Link1* cfg);
    void MkSpecialNames(Common_Link1* cfg, char section_code);

    // ---------------------------------------------------------- pass two: data descriptions
    // mode 1 literal node, 2 data-description entry, 3 name-only item, 4 report
    // item, 5 screen item (any other mode reads an entry as mode 2). Modes 1 and 3
    // leave the cursor on their word, the entries on their period.
    Var_Node* MkVarList(Common_Link1* cfg, int mode);
    // Positions the item: closes the groups it ends, keeps the running positions
    // and the REDEFINES stack; returns its position in its record.
    std::int32_t Pos_Cal1(Common_Link1* cfg, Var_Node* item);
    // The absolute position Pos_Cal1 gave the item it positioned last.
    std::int32_t Pos_Cal2(Common_Link1* cfg);
    // Adds an elementary item to the running length of its group, or opens the
    // group of a group item.
    void Occurs_Process(Common_Link1* cfg, Var_Node* item);
    // End of the forward walk: closes the groups still open on the OCCURS stack.
    void Close_Open_Groups(Common_Link1* cfg);

    // ---------------------------------------------------------- pass two: files, reports, screens
    void MkDcbList1(Common_Link1* cfg);
    Dcb_Node* MkDcbList2(Common_Link1* cfg);
    void MkDcbList3(Common_Link1* cfg, char section_code, Dcb_Node* file, Var_Node* item);
    void MkDcbList4(Common_Link1* cfg);
    void MkNameList(Common_Link1* cfg);
    Report_Node* MkRdList(Common_Link1* cfg);
    Screen_Node* MkScreenList(Common_Link1* cfg);
    // The clause readers of report and screen items: MkVarList calls them in
    // modes 4 and 5 in every turn of its clause loop that no other clause took.
    void MkRepClause(Common_Link1* cfg, Var_Rep_Node* item);
    void MkScreenClause(Common_Link1* cfg, Var_Screen_Node* item);

protected:
    // GetNext3's moves until stop is true of a word it delivers; traced, every
    // step of the word cursor is GetNext1's.
    template <class Stop>
    Word_Base* Next3_Until(Common_Link1* cfg, bool traced, Stop stop);

    // Column 3 (IBM EXEC) inside an EXEC statement of the IBM dialect.
    int Kind_Column(Common_Link1* cfg) const override;

    // ---- the statement word in effect (classification), as the letter of
    // the words the classification tells apart (frontend/stmt_word_letters.h)
    char stmt_word = Stmt_Word_None;

    // ---- data-description steps
    std::int32_t last_pos = 0;
    std::int32_t last_pos_abs = 0;
    std::int32_t last_length = 0;
    Var_Node* last_item = nullptr;       // latest entry other than level 88
    Var_Node* current_item = nullptr;    // item of the latest data-description, name or literal step
    Var_Node* current_record = nullptr;  // latest level-01 or level-77 item
    T_List<Var_Node> linkage_list;       // LINKAGE SECTION records, borrowed
    Var_Node* group_entry = nullptr;     // the entry being completed, when it opens a group

    // Steps of MkVarList and of the position calculation (word_data.cpp).
    Var_Node* Make_Entry(Common_Link1* cfg, int mode);
    void Read_Clause(Common_Link1* cfg, int mode, Var_Node* item, Entry_Clauses& entry);
    void Read_Value_List(Common_Link1* cfg, Var_Node* item, const std::string& keyword, Entry_Clauses& entry);
    void Complete_Entry(Common_Link1* cfg, int mode, Var_Node* item, Entry_Clauses& entry);
    Var_Node* Make_Index_Node(Word_Node* name);
    void Make_All_Literal(Word_Node* literal, Var_Node* item);
    // Whether the next data entry after the cursor's period (levels 66 and 88 not
    // counted) has a greater level than level: only then is an entry without PIC
    // a group. Reads ahead with a cursor of its own.
    bool Next_Entry_Is_Deeper(Common_Link1* cfg, int level);
    // The usage of the nearest enclosing group of an item of that level that has
    // one, or null.
    const std::string* Inherited_Usage(int level);
    // Closes the innermost open group when its level is level or more: fixes its
    // length and adds it to the group around it; returns it, or null.
    Var_Node* Close_Top_Group(int level);

    // ---- files, reports and screens
    Dcb_Node* current_file = nullptr;
    Dcb_Node* report_file = nullptr;
    Report_Node* current_report = nullptr;
    Screen_Node* current_screen = nullptr;
    std::uint8_t sw_report = 0;
    std::uint8_t sw_screen = 0;
    // One step of the word cursor, comment words not collected: the word it
    // reaches, or null at the end of the chain (every entry scan stops there).
    Word_Node* Next_Word(Common_Link1* cfg);

    // ---- name resolution (backward walk)
    Label_Node* last_label = nullptr;
    char giving_mark = Link_Mark_None;
    char condition_mark = Link_Mark_None;
    // On while the backward walk is in the data division: names there are
    // linked but not counted as references.
    std::uint8_t sw_data = 0;
    // Links one ordinary word: the first data item of its name from the VAR
    // LIST's search position, else a label, else a literal node; a name none
    // of them holds is warned.
    void Resolve_Name(Common_Link1* cfg, Word_Node* w);
    // Whether the word cursor stands on the name after END PROGRAM, which
    // names the program that ends and no data item or label. The words
    // before it are read through a cursor of its own.
    bool On_End_Program_Name();
    // Links an SQL host variable A.B to the item B that follows the first
    // item A, as B OF A; a name missing from either place is warned.
    void Resolve_Host_Structure(Common_Link1* cfg, Word_Node* w);
    // The VAR, LABEL and LITERAL LISTs by name: the walk looks up every word,
    // and a list read from its head for each would make the walk quadratic.
    // A list of a program's few dozen names is read node by node, a longer one
    // through its index (Names_Walked_Up_To: how many names are walked).
    static const std::string& Var_Name_Of(const Var_Node& v);
    static const std::string& Label_Name_Of(const Label_Node& l);
    static std::int32_t Names_Walked_Up_To();
    List_Name_Index<Var_Node> var_names{Var_Name_Of, Names_Walked_Up_To()};
    List_Name_Index<Label_Node> label_names{Label_Name_Of, Names_Walked_Up_To()};
    List_Name_Index<Var_Node> literal_names{Var_Name_Of, Names_Walked_Up_To()};

    // ---- storage overlap (VAR LIST walk): the partners of every item, found
    // at the walk's first item and forgotten after its last
    Overlap_Partners overlaps;

    // ---- EXEC statements (classification)
    std::uint8_t sw_exec = 0;

    // ---- EXEC blocks (forward walk) and the interface blocks of their
    // translators (word_exec.cpp)
    // Set once the forward walk has met an EXEC CICS or an EXEC DLI block.
    std::uint8_t sw_exec_cics = 0;
    std::uint8_t sw_exec_dli = 0;
    // At the word EXEC of the forward walk: reads its block up to END-EXEC or
    // a period, within the member of EXEC, with a cursor of its own, and marks
    // the ordinary words that the translator takes as its own (commands,
    // options, tables, columns, cursors) with Link_Mark_Exec_Word, so that
    // the name resolution passes them over. The words that name the
    // program's data items and paragraphs keep no mark: in EXEC CICS those
    // within an option's parentheses; in EXEC SQL the host variables after
    // ':' (A.B marked Link_Mark_Host_Structure) and the paragraph of GO TO;
    // in EXEC DLI those within parentheses, but for the segment and PSB
    // names and the fields of WHERE.
    void Mark_Exec_Block(Common_Link1* cfg);
    // End of the forward walk: the DL/I interface block DLZDIB of a program
    // with EXEC DLI and the execute interface block DFHEIBLK of one with EXEC
    // CICS, each unless the program defines a record of that name. They
    // follow every item of the VAR LIST and its storage, so that no item
    // of the program moves, and take their source member from the program.
    void Add_Interface_Blocks(Common_Link1* cfg);

    // ---- the third pass
    Statement_Engine statement_engine_ = nullptr;
};
