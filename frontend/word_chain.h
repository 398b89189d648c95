// The WORD LIST of a word object: the list of the program's words in source
// order, owning them. A program makes one word and one list node per word and
// frees them all together when its word object goes, so the chain keeps each
// word beside its list node in blocks of many words: a word costs neither an
// allocation of its own nor a free, and the blocks go back to the node pool as
// a whole. To every reader it is the T_List_Save it derives from.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "foundation/fatal.h"
#include "foundation/node_pool.h"
#include "foundation/templateV02.h"
#include "model/word_node.h"

class Word_Chain : public T_List_Save<Word_Node> {
public:
    using Node = List_Node<Word_Node>;

    Word_Chain() = default;
    Word_Chain(const Word_Chain&) = delete;
    Word_Chain& operator=(const Word_Chain&) = delete;
    // The words hold no resources of their own: the blocks go without them.
    ~Word_Chain() {
        // The base's destructors then find the list empty.
        Make_Sentinels();
        while (last_ != nullptr) {
            Block* previous = last_->previous;
            delete last_;
            last_ = previous;
        }
    }

    // Appends a new word built with the constructor arguments, node count 1,
    // and returns it (the work element, as T_List_Save::Add_New does).
    template <class U = Word_Node, class... Args>
    U* Add_New(Args&&... args) {
        static_assert(std::is_same_v<U, Word_Node>, "the chain holds word nodes");
        if (last_ == nullptr || last_->used == Block::kCells) New_Block();
        const std::uint32_t i = last_->used++;
        Word_Node* w = ::new (static_cast<void*>(last_->words + i * sizeof(Word_Node)))
            Word_Node(std::forward<Args>(args)...);
        Node* n = ::new (static_cast<void*>(last_->nodes + i * sizeof(Node))) Node;
        work_ = w;
        Link_Tail(n, w);
        return w;
    }

    // The words cannot be freed one by one.
    void Clear() = delete;
    void Clear_And_Delete() = delete;
    void Add_Copy(Word_Node*) = delete;
    void Add_Copy_Or_Count(Word_Node*, int) = delete;
    void Append_Copy(T_List<Word_Node>&, int) = delete;
    void Merge(T_List<Word_Node>&, int) = delete;
    void Load(int, const std::string&) = delete;

private:
    // A block of words and their nodes, of the node pool's largest size.
    struct Block : Pooled_Allocation {
        static constexpr std::size_t kCells =
            (node_pool_detail::kLargestPooled - 2 * sizeof(void*)) / (sizeof(Word_Node) + sizeof(Node));
        Block* previous = nullptr;
        std::uint32_t used = 0;
        alignas(Word_Node) unsigned char words[kCells * sizeof(Word_Node)];
        alignas(Node) unsigned char nodes[kCells * sizeof(Node)];
    };
    static_assert(sizeof(Block) <= node_pool_detail::kLargestPooled);

    void New_Block() {
        Block* b = new (std::nothrow) Block;
        if (b == nullptr) Fatal_Memory(templatev02_detail::kModule, 918, sizeof(Block));
        b->previous = last_;
        last_ = b;
    }

    Block* last_ = nullptr;  // the newest block; each links the one before
};
