// The numbered pairs of member name and text before COPY REPLACING.
#include "model/word_sources.h"

Word_Sources::Number Word_Sources::Look_Up(const std::string* member, const std::string* before) {
    if (member == Null_String() && before == Null_String()) return 0;
    const auto [place, added] = numbers_.try_emplace({member, before}, static_cast<Number>(pairs_.size()));
    if (added) pairs_.push_back(Pair{member, before});
    return place->second;
}
