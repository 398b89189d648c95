// The WORD LIST of a word object: the program's words in source order, owning
// them. A program makes one word per token and frees them all together when
// its word object goes, so the chain keeps its words side by side in blocks of
// kCells words, numbered from 1 in source order: a word costs neither an
// allocation of its own nor a list node, and the cursors of the word object
// step from one number to the next. Words are only ever appended, so a word
// keeps its number and its address as long as the chain.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/fatal.h"
#include "foundation/node_pool.h"
#include "foundation/templateV02.h"
#include "model/word_node.h"
#include "model/word_sources.h"

static_assert(std::is_trivially_destructible_v<Word_Node>, "the chain frees its words without destroying them");

class Word_Chain {
public:
    // A place in the chain: kHead before the first word, 1 to Size() the words,
    // kTail after the last word (whatever is appended later), kUnset a cursor
    // not yet put anywhere.
    using Place = std::uint32_t;
    static constexpr Place kHead = 0;
    static constexpr Place kUnset = 0xFFFFFFFEu;
    static constexpr Place kTail = 0xFFFFFFFFu;

    Word_Chain() = default;
    Word_Chain(const Word_Chain&) = delete;
    Word_Chain& operator=(const Word_Chain&) = delete;
    // The words hold no resources of their own: the blocks go without them.
    ~Word_Chain() {
        for (Block* b : blocks_) delete b;
    }

    Place Size() const { return size_; }
    bool Is_Empty() const { return size_ == 0; }
    std::int32_t Get_Count() const { return static_cast<std::int32_t>(size_); }
    // The word at a place from 1 to Size().
    Word_Node* At(Place p) const {
        const Place i = p - 1;
        return blocks_[i >> kShift]->Word_At(i & kMask);
    }
    // The last word; null for an empty chain.
    Word_Node* Last() const { return size_ == 0 ? nullptr : At(size_); }
    // The newest word (the last one appended).
    Word_Node* Get_Work() const { return Last(); }

    // Appends a new word, a copy of the given one, and returns it.
    Word_Node* Add_New(const Word_Node& word) {
        if ((size_ & kMask) == 0) New_Block();
        Word_Node* w = ::new (static_cast<void*>(blocks_.back()->Word_At(size_ & kMask))) Word_Node(word);
        ++size_;
        return w;
    }

    // The data item that a name inside a data description relates to besides
    // the item it names (the TO and USING names of a screen item); null for
    // every other word. Few words have one, so the chain keeps them apart
    // from the words.
    void Set_Link2(const Word_Node* word, Var_Node* item) { link2_[word] = item; }
    Var_Node* Get_Link2(const Word_Node* word) const {
        if (link2_.empty()) return nullptr;
        const auto found = link2_.find(word);
        return found == link2_.end() ? nullptr : found->second;
    }

    // The name of the source member that holds a word of the chain and the
    // word's text before COPY REPLACING: pooled texts, the empty text for a
    // word never given them (the chain numbers the pairs; see Word_Sources).
    const std::string* File_Of(const Word_Node* word) const { return sources_.Member_Of(word->source); }
    const std::string* Before_Of(const Word_Node* word) const { return sources_.Before_Of(word->source); }
    // Gives a word of the chain, or one to be appended, its member name and
    // text before REPLACING.
    void Set_Source(Word_Node& word, const std::string* file, const std::string* before) {
        word.source = sources_.Number_Of(file, before);
    }

    // Every word from the first: a walk that leaves every cursor alone.
    class Iterator {
    public:
        Iterator(const Word_Chain* chain, Place p) : chain_(chain), place_(p) {}
        Word_Node* operator*() const { return chain_->At(place_); }
        Iterator& operator++() {
            ++place_;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return place_ != other.place_; }

    private:
        const Word_Chain* chain_;
        Place place_;
    };
    struct Walk {
        Iterator first, last;
        Iterator begin() const { return first; }
        Iterator end() const { return last; }
    };
    Walk Elements() const { return Walk{Iterator(this, 1), Iterator(this, size_ + 1)}; }

private:
    // kCells words; a power of two, so that a place splits into block and cell
    // by a shift and a mask.
    static constexpr unsigned kShift = 10;
    static constexpr Place kCells = Place{1} << kShift;
    static constexpr Place kMask = kCells - 1;
    struct Block : Pooled_Allocation {
        alignas(Word_Node) unsigned char words[kCells * sizeof(Word_Node)];
        Word_Node* Word_At(Place cell) {
            return std::launder(reinterpret_cast<Word_Node*>(words + cell * sizeof(Word_Node)));
        }
    };

    void New_Block() {
        Block* b = new (std::nothrow) Block;
        if (b == nullptr) Fatal_Memory(templatev02_detail::kModule, 918, sizeof(Block));
        blocks_.push_back(b);
    }

    std::vector<Block*> blocks_;
    Place size_ = 0;
    Word_Sources sources_;
    std::unordered_map<const Word_Node*, Var_Node*> link2_;
};
