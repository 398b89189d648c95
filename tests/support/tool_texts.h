// The tool's own texts that the tests of several layers expect on the console
// and in the result and warning files, byte for byte.
#pragma once
#include <string>

namespace tvtest {

// " ソース指定　: ", the program-name prompt, written as its Shift-JIS bytes so
// that the check does not rest on the compiler's conversion of the literal.
inline const std::string kPrompt = "\x20\x83\x5c\x81\x5b\x83\x58\x8e\x77\x92\xe8\x81\x40\x3a\x20";

// The line the source reader writes when it starts on a member: the program
// was analysed.
inline const std::string kReaderStart = " *** program  characte start **** ";

// The console line for a program that is not analysed: not wanted, not COBOL,
// or beyond the CALL level limit. The program's name follows on a line of its own.
inline const std::string kSkip =
    "vantor : 分析不要指定又はコボル以外又はCALLレベルoverの為　分析処理skip : プログラム\n";

// The warning for a program name that cannot name a member file.
inline const std::string kRefused = "プログラム名がメンバ名として使えない為　分析処理skip";

// The console pause of a fatal exit that waits for a key.
inline const std::string kPause = " 何かkey-inして　enter-keyを押してください : ";

// The three questions of the registration dialogue, each as its console line.
inline const std::string kLanguage = "  言語 TYPE : cobol - C , assembler - A \n";
inline const std::string kTitle = "  プログラム　名称　又は　TRANSIDに対する プログラム NO　 \n";
inline const std::string kAnalyse = "  プログラム　分析　要 - Y , 不要 - N　 \n";

// The heading line of pgmana10.dat, without its line end.
inline const std::string kPgmana10Header = " copy\t pos\t 変数\t 順番\t len\t pic\t move \t inq\t";

}  // namespace tvtest
