#include "core/containers/bucket_table.h"

void PBucketLink::Link(PBucketTable& table, std::uint32_t key) {
    Unlink();
    table_ = &table;
    bucket_ = key >> table.shift_;
    next_ = table.heads_[bucket_];
    if (next_) next_->previous_ = this;
    table.heads_[bucket_] = this;
}

void PBucketLink::Rekey(std::uint32_t key) {
    if (table_ && key >> table_->shift_ != bucket_) Link(*table_, key);
}

void PBucketLink::Unlink() {
    if (!table_) return;
    PBucketLink*& leadsHere = previous_ ? previous_->next_ : table_->heads_[bucket_];
    leadsHere = next_;
    if (next_) next_->previous_ = previous_;
    table_ = nullptr;
    previous_ = next_ = nullptr;
}

void PBucketTable::UnlinkAll() {
    for (PBucketLink* const& head : heads_) {
        while (head) head->Unlink();
    }
}

PBucketLink* PBucketTable::FirstBelow(std::size_t bucket) const {
    while (bucket > 0) {
        if (PBucketLink* head = heads_[--bucket]) return head;
    }
    return nullptr;
}
