#pragma once

#include <cstdint>
#include <vector>

class PBucketTable;

// The base of an object that a PBucketTable sorts. It leaves its table when it is destroyed.
class PBucketLink {
public:
    PBucketLink() = default;
    PBucketLink(const PBucketLink&) = delete;
    PBucketLink& operator=(const PBucketLink&) = delete;
    ~PBucketLink() { Unlink(); }

    bool IsLinked() const { return table_ != nullptr; }
    void Link(PBucketTable& table, std::uint32_t key);
    void Rekey(std::uint32_t key);  // keeps its place when it is in no table or stays in its bucket
    void Unlink();

private:
    friend class PBucketTable;

    PBucketTable* table_ = nullptr;
    PBucketLink* previous_ = nullptr;
    PBucketLink* next_ = nullptr;
    std::uint32_t bucket_ = 0;
};

// Sorts objects by the top bits of a 32-bit key. A walk goes from the highest keys to the lowest and, within a bucket,
// from the newest object to the oldest.
class PBucketTable {
public:
    explicit PBucketTable(int bits) : shift_(32 - bits), heads_(std::size_t{1} << bits) {}
    PBucketTable(const PBucketTable&) = delete;
    PBucketTable& operator=(const PBucketTable&) = delete;
    ~PBucketTable() { UnlinkAll(); }

    // Both give null at the end of the walk.
    PBucketLink* First() const { return FirstBelow(heads_.size()); }
    PBucketLink* Next(const PBucketLink& link) const { return link.next_ ? link.next_ : FirstBelow(link.bucket_); }

    void UnlinkAll();

private:
    friend class PBucketLink;

    PBucketLink* FirstBelow(std::size_t bucket) const;

    int shift_;
    std::vector<PBucketLink*> heads_;
};
