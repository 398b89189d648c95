// A count per key hash in 4 bytes a key: the folder listings count the entries
// of a folder by the hash of their case-folded names, for folders that hold
// thousands of result files. The keys lie in buckets of their own, ordered, so
// that a folder of n entries holds little more than 4n bytes and its counts
// grow a bucket at a time, never by a table twice the size beside the old one.
// Only 24 bits of each hash are kept, so two names may share one count, and a
// count that reaches 255 stays there: the count of a key then runs high, never
// low, which is what its user may take (a key that seems present costs a read
// of the folder).
#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class Key_Counts {
    // Each entry is a tag in its high 24 bits and its count in the low 8, a
    // bucket's entries ordered by tag.
    using Bucket = std::vector<std::uint32_t>;

public:
    void Add(std::size_t hash) {
        const std::uint32_t tag = Tag_Of(hash);
        if (buckets_ == nullptr) buckets_ = std::make_unique<Bucket[]>(kBuckets);
        Bucket& bucket = buckets_[Bucket_Of(tag)];
        const auto it = Find(bucket, tag);
        if (it != bucket.end() && (*it >> 8) == tag) {
            if ((*it & 0xFF) != kStuck) ++*it;
            return;
        }
        const auto at = it - bucket.begin();
        // A bucket grows by a quarter, not twice its size: the room a folder
        // of thousands of entries leaves unused stays small.
        if (bucket.size() == bucket.capacity()) bucket.reserve(bucket.size() + bucket.size() / 4 + 4);
        bucket.insert(bucket.begin() + at, tag << 8 | 1);
    }

    // One entry of the key fewer; nothing when none is counted.
    void Remove(std::size_t hash) {
        if (buckets_ == nullptr) return;
        const std::uint32_t tag = Tag_Of(hash);
        Bucket& bucket = buckets_[Bucket_Of(tag)];
        const auto it = Find(bucket, tag);
        if (it == bucket.end() || (*it >> 8) != tag || (*it & 0xFF) == kStuck) return;
        if (--*it & 0xFF) return;
        bucket.erase(it);
    }

    bool Has(std::size_t hash) const {
        if (buckets_ == nullptr) return false;
        const std::uint32_t tag = Tag_Of(hash);
        const Bucket& bucket = buckets_[Bucket_Of(tag)];
        const auto it = Find(bucket, tag);
        return it != bucket.end() && (*it >> 8) == tag;
    }

private:
    // A count that no longer changes: more entries than it can count.
    static constexpr std::uint32_t kStuck = 255;
    // The keys are spread over this many buckets, each ordered by tag, so
    // that an entry added or removed moves few others.
    static constexpr std::size_t kBuckets = 256;

    static std::uint32_t Tag_Of(std::size_t hash) {
        const auto h = static_cast<std::uint64_t>(hash);
        const auto t = static_cast<std::uint32_t>((h ^ (h >> 24) ^ (h >> 48)) & 0xFFFFFF);
        return t != 0 ? t : 1;
    }
    // The tag's bucket: the high bits of a multiplicative hash.
    static std::size_t Bucket_Of(std::uint32_t tag) {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(tag * 0x9E3779B9U) >> 24);
    }
    // The first entry of the bucket whose tag is not below the tag's.
    static Bucket::iterator Find(Bucket& bucket, std::uint32_t tag) {
        return std::lower_bound(bucket.begin(), bucket.end(), tag << 8);
    }
    static Bucket::const_iterator Find(const Bucket& bucket, std::uint32_t tag) {
        return std::lower_bound(bucket.begin(), bucket.end(), tag << 8);
    }

    // None before the first Add.
    std::unique_ptr<Bucket[]> buckets_;
};

}  // namespace platform
