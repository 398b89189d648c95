// The node pool behind Pooled_Allocation: blocks that keep their bytes until
// freed, are aligned for their objects, are used again after a free, and serve
// classes of every size.
#include <gtest/gtest.h>


#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/node_basis.h"
#include "foundation/node_pool.h"
#include "foundation/template_lists.h"
#include "tests/support/run_child.h"

namespace {

// A pooled node of the given size, filled with a pattern that tells the nodes apart.
template <std::size_t Size>
struct Sized_Node : Pooled_Allocation {
    explicit Sized_Node(unsigned char mark) {
        for (unsigned char& b : bytes) b = mark;
    }
    bool Holds(unsigned char mark) const {
        for (unsigned char b : bytes) {
            if (b != mark) return false;
        }
        return true;
    }
    unsigned char bytes[Size];
};

struct alignas(16) Aligned_Node : Pooled_Allocation {
    long double value = 0;
    char tail[20] = {};
};

// A derived class larger than every pooled size goes to the ordinary allocator.
struct Large_Node : Sized_Node<8> {
    Large_Node() : Sized_Node<8>(7) {}
    char rest[node_pool_detail::kLargestPooled + 1000] = {};
};

template <std::size_t Size>
void Expect_Blocks_Keep_Their_Bytes() {
    std::vector<std::unique_ptr<Sized_Node<Size>>> nodes;
    for (int i = 0; i < 5000; ++i) nodes.push_back(std::make_unique<Sized_Node<Size>>(static_cast<unsigned char>(i)));
    std::set<std::uintptr_t> addresses;
    for (int i = 0; i < 5000; ++i) {
        EXPECT_TRUE(nodes[i]->Holds(static_cast<unsigned char>(i))) << "size " << Size << " node " << i;
        addresses.insert(reinterpret_cast<std::uintptr_t>(nodes[i].get()));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(nodes[i].get()) % alignof(Sized_Node<Size>), 0u);
    }
    EXPECT_EQ(addresses.size(), 5000u);
}

TEST(NodePoolTest, BlocksOfEverySizeKeepTheirBytesApart) {
    Expect_Blocks_Keep_Their_Bytes<1>();
    Expect_Blocks_Keep_Their_Bytes<8>();
    Expect_Blocks_Keep_Their_Bytes<13>();
    Expect_Blocks_Keep_Their_Bytes<72>();
    Expect_Blocks_Keep_Their_Bytes<256>();
    Expect_Blocks_Keep_Their_Bytes<300>();
    Expect_Blocks_Keep_Their_Bytes<2416>();
    Expect_Blocks_Keep_Their_Bytes<4096>();
}

TEST(NodePoolTest, AFreedBlockServesTheNextNodeOfItsSize) {
    auto* first = new Sized_Node<40>(1);
    [[maybe_unused]] void* where = first;
    delete first;
    auto* second = new (std::nothrow) Sized_Node<40>(2);
#if !defined(TV_NODE_POOL_OFF)
    EXPECT_EQ(static_cast<void*>(second), where);
#endif
    EXPECT_TRUE(second->Holds(2));
    delete second;
}

TEST(NodePoolTest, ObjectsAlignedTo16GetBlocksAlignedTo16) {
    std::vector<std::unique_ptr<Aligned_Node>> nodes;
    for (int i = 0; i < 3000; ++i) {
        nodes.push_back(std::make_unique<Aligned_Node>());
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(nodes.back().get()) % 16, 0u);
    }
}

TEST(NodePoolTest, ALargerDerivedClassIsServedWhole) {
    std::unique_ptr<Sized_Node<8>> node = std::make_unique<Large_Node>();
    EXPECT_TRUE(node->Holds(7));
    static_cast<Large_Node*>(node.get())->rest[node_pool_detail::kLargestPooled + 999] = 'x';
    node.reset();
}

TEST(NodePoolTest, AFreedLargeObjectServesTheNextOfItsSizeUntilTheSlabsGoBack) {
    // Objects above the pooled sizes, of two sizes: each freed one is kept for
    // the next object of its own size, never for one of another size, and a
    // kept one serves a single object. More freed than are kept go back to
    // the ordinary allocator; so do the kept ones when the empty slabs go back.
    using Big = Sized_Node<node_pool_detail::kLargestPooled + 1000>;
    using Bigger = Sized_Node<node_pool_detail::kLargestPooled + 3000>;
    node_pool_detail::Give_Back_Free_Slabs();
    auto* big = new Big(1);
    [[maybe_unused]] const auto big_at = reinterpret_cast<std::uintptr_t>(big);
    delete big;
    auto* bigger = new Bigger(2);
    auto* big_again = new Big(3);
    auto* big_third = new Big(4);
#if !defined(TV_NODE_POOL_OFF)
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(bigger), big_at);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(big_again), big_at);
    EXPECT_NE(reinterpret_cast<std::uintptr_t>(big_third), big_at);
#endif
    EXPECT_TRUE(bigger->Holds(2));
    EXPECT_TRUE(big_again->Holds(3));
    EXPECT_TRUE(big_third->Holds(4));
    delete bigger;
    delete big_again;
    delete big_third;
    // Twice as many as are kept, freed and made again: every one holds its bytes.
    std::vector<Big*> many;
    for (std::size_t i = 0; i < 2 * node_pool_detail::kLargeKept; ++i) many.push_back(new Big(5));
    for (Big* b : many) delete b;
    many.clear();
    for (std::size_t i = 0; i < 2 * node_pool_detail::kLargeKept; ++i) many.push_back(new Big(static_cast<unsigned char>(i)));
    for (std::size_t i = 0; i < many.size(); ++i) EXPECT_TRUE(many[i]->Holds(static_cast<unsigned char>(i))) << i;
    for (Big* b : many) delete b;
    node_pool_detail::Give_Back_Free_Slabs();
    auto* after = new Big(6);
    EXPECT_TRUE(after->Holds(6));
    delete after;
}

TEST(NodePoolTest, TensOfMegabytesOfNodesOfTwoSizesKeepTheirBytesAndAreUsedAgain) {
    // As a large program's words and list nodes: past the first megabytes the
    // slabs come from large regions, whose blocks must behave as the others.
    constexpr int kPairs = 300000;  // about 31 MB
    std::vector<Sized_Node<72>*> words;
    std::vector<Sized_Node<32>*> links;
    for (int i = 0; i < kPairs; ++i) {
        words.push_back(new Sized_Node<72>(static_cast<unsigned char>(i)));
        links.push_back(new Sized_Node<32>(static_cast<unsigned char>(i + 1)));
    }
    std::set<std::uintptr_t> addresses;
    for (int i = 0; i < kPairs; ++i) {
        ASSERT_TRUE(words[i]->Holds(static_cast<unsigned char>(i))) << i;
        ASSERT_TRUE(links[i]->Holds(static_cast<unsigned char>(i + 1))) << i;
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(words[i]) % 8, 0u);
        addresses.insert(reinterpret_cast<std::uintptr_t>(words[i]));
        addresses.insert(reinterpret_cast<std::uintptr_t>(links[i]));
    }
    EXPECT_EQ(addresses.size(), 2u * kPairs);
    for (int i = 0; i < kPairs; ++i) {
        delete words[i];
        delete links[i];
    }
    for (int i = 0; i < kPairs; ++i) {
        words[i] = new Sized_Node<72>(3);
#if !defined(TV_NODE_POOL_OFF)
        ASSERT_EQ(addresses.count(reinterpret_cast<std::uintptr_t>(words[i])), 1u) << i;
#endif
    }
    for (Sized_Node<72>* w : words) delete w;
}

TEST(NodePoolTest, EmptySlabsGoBackWhileTheLiveNodesKeepTheirBytes) {
    // Nodes of two sizes over many slabs; of the first size a few of the first
    // hundred live on, of the second none. After the empty slabs go back, the
    // nodes that live keep their bytes and new nodes of both sizes are served
    // apart from them and from each other, the second size also from slabs
    // that served the first. The slabs left empty before go back first.
    node_pool_detail::Give_Back_Free_Slabs();
    constexpr int kNodes = 20000;
    std::vector<Sized_Node<24>*> small;
    std::vector<Sized_Node<520>*> large;
    for (int i = 0; i < kNodes; ++i) {
        small.push_back(new Sized_Node<24>(static_cast<unsigned char>(i)));
        if (i % 4 == 0) large.push_back(new Sized_Node<520>(static_cast<unsigned char>(i)));
    }
    std::vector<std::pair<Sized_Node<24>*, unsigned char>> living;
    std::set<std::uintptr_t> freed_small;
    for (int i = 0; i < kNodes; ++i) {
        if (i < 100 && i % 10 == 9) {
            living.push_back({small[i], static_cast<unsigned char>(i)});
        } else {
            freed_small.insert(reinterpret_cast<std::uintptr_t>(small[i]));
            delete small[i];
        }
    }
    for (Sized_Node<520>* n : large) delete n;
    node_pool_detail::Give_Back_Free_Slabs();
    for (const auto& [node, mark] : living) EXPECT_TRUE(node->Holds(mark));

    std::set<std::uintptr_t> addresses;
    for (const auto& [node, mark] : living) addresses.insert(reinterpret_cast<std::uintptr_t>(node));
    small.clear();
    large.clear();
    for (int i = 0; i < kNodes; ++i) {
        small.push_back(new Sized_Node<24>(static_cast<unsigned char>(i + 3)));
        large.push_back(new Sized_Node<520>(static_cast<unsigned char>(i + 5)));
        addresses.insert(reinterpret_cast<std::uintptr_t>(small.back()));
        addresses.insert(reinterpret_cast<std::uintptr_t>(large.back()));
    }
    EXPECT_EQ(addresses.size(), living.size() + 2u * kNodes);
#if !defined(TV_NODE_POOL_OFF)
    // A slab of the first size that went back serves the second size.
    bool slab_served_again = false;
    for (Sized_Node<520>* n : large) slab_served_again |= freed_small.count(reinterpret_cast<std::uintptr_t>(n)) != 0;
    EXPECT_TRUE(slab_served_again);
#endif
    for (int i = 0; i < kNodes; ++i) {
        ASSERT_TRUE(small[i]->Holds(static_cast<unsigned char>(i + 3))) << i;
        ASSERT_TRUE(large[i]->Holds(static_cast<unsigned char>(i + 5))) << i;
    }
    for (const auto& [node, mark] : living) EXPECT_TRUE(node->Holds(mark));
    for (Sized_Node<24>* n : small) delete n;
    for (Sized_Node<520>* n : large) delete n;
    for (const auto& [node, mark] : living) delete node;
    // Nothing left to give back twice, nor anything wrong with an empty pool.
    node_pool_detail::Give_Back_Free_Slabs();
    node_pool_detail::Give_Back_Free_Slabs();
    auto* again = new Sized_Node<24>(9);
    EXPECT_TRUE(again->Holds(9));
    delete again;
}

// A pooled element in the shape of a word node: a copy goes into the list.
struct Pooled_Word : Node_Basis {
    int line = 0;
    char mark = ' ';
    const void* links[6] = {};
};

TEST(NodePoolTest, AListOwnsAndFreesItsPooledNodesAndCopies) {
    // The list nodes and the copies come from the pool; a list built, cleared
    // and built again holds exactly what was appended, in order.
    T_List_Save<Pooled_Word> words;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 2000; ++i) {
            Pooled_Word w;
            w.line = i;
            w.mark = static_cast<char>('A' + round);
            words.Add_Copy(&w);
        }
        int expected = 0;
        for (Pooled_Word* w : words.Elements()) {
            EXPECT_EQ(w->line, expected++);
            EXPECT_EQ(w->mark, 'A' + round);
        }
        EXPECT_EQ(expected, 2000);
        words.Clear_And_Delete();
    }
}

// The node-based maps beside the lists take their nodes from the pool: a map
// filled, emptied and filled again holds what was put in, in key order, and a
// bucket array larger than every pooled size still serves a hash map.
TEST(NodePoolTest, MapsOverThePoolHoldWhatWasPutIn) {
    std::map<int, int, std::less<int>, Pool_Allocator<std::pair<const int, int>>> ordered;
    std::unordered_map<const void*, int, std::hash<const void*>, std::equal_to<const void*>,
                       Pool_Allocator<std::pair<const void* const, int>>>
        hashed;
    std::vector<int> keys(3000);
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3000; ++i) {
            const int key = (i * 7919) % 3000;
            ordered.emplace(key, key + round);
            hashed.emplace(&keys[key], key + round);
        }
        int expected = 0;
        for (const auto& [key, value] : ordered) {
            EXPECT_EQ(key, expected);
            EXPECT_EQ(value, expected + round);
            EXPECT_EQ(hashed.at(&keys[key]), expected + round);
            ++expected;
        }
        EXPECT_EQ(expected, 3000);
        EXPECT_GT(hashed.bucket_count() * sizeof(void*), node_pool_detail::kLargestPooled);
        ordered.clear();
        hashed.clear();
    }
}

}  // namespace
