// The answers that leave a console question open. A question that has had
// kRefusedAnswerLimit of them in a row ends the run as the end of the input
// does: an endless stream of answers (`yes` piped into the tool) would
// otherwise ask it for ever.
#pragma once
#include <string>

constexpr int kRefusedAnswerLimit = 100;

// The answers in a row that one question has refused. Each question counts
// with one of its own, so a new question starts from none; a valid answer
// ends the question.
class Refused_Answers {
public:
    // Counts one more refused answer; true when it is the last one allowed.
    bool Refuse() { return ++count_ >= kRefusedAnswerLimit; }

private:
    int count_ = 0;
};

// The reason in the message that ends the run at the limit, as the end of the
// input has its own: "答えが100回続けて無効の為".
inline std::string Refused_Answers_Reason() {
    return "答えが" + std::to_string(kRefusedAnswerLimit) + "回続けて無効の為";
}
