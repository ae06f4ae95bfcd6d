#pragma once

#include <iterator>

template <class T>
class PWorldList;

// A node of the world's circular lists, embedded in its owner. Linking allocates nothing, unlinking twice is harmless,
// and a node leaves its list when it is destroyed.
template <class T>
class PWorldLink {
public:
    explicit PWorldLink(T* owner = nullptr) : owner_(owner) {}
    PWorldLink(const PWorldLink&) = delete;
    PWorldLink& operator=(const PWorldLink&) = delete;
    ~PWorldLink() { Unlink(); }

    bool IsLinked() const { return next_ != this; }

    void Unlink() {
        previous_->next_ = next_;
        next_->previous_ = previous_;
        next_ = previous_ = this;
    }

private:
    friend class PWorldList<T>;

    // This node must be unlinked. Inlined, GCC 12 takes a node on the stack for a dangling pointer: it does not see
    // that the destructor unlinks it.
    [[gnu::noinline]] void InsertAfter(PWorldLink& node) {
        previous_ = &node;
        next_ = node.next_;
        next_->previous_ = this;
        node.next_ = this;
    }

    PWorldLink* next_ = this;
    PWorldLink* previous_ = this;
    T* owner_;  // null in a list's head and in a walk's bookmark
};

// A list of objects that it does not own. Walk it with a range for:
//
//     for (PWorldObject& member : cell.Members()) ...
//
// A walk keeps its place with a bookmark node in the list itself, so the loop body may unlink or destroy any element,
// start other walks, or destroy the list. Elements appended meanwhile are visited too.
template <class T>
class PWorldList {
    using Link = PWorldLink<T>;

public:
    class Walk {
    public:
        Walk(Link& head, Link& start) : head_(&head) {
            bookmark_.InsertAfter(start);
            ++*this;
        }

        T& operator*() const { return *current_; }
        bool operator==(std::default_sentinel_t) const { return !current_; }

        Walk& operator++() {
            Link* node = bookmark_.IsLinked() ? ElementAfter(bookmark_, head_) : nullptr;
            bookmark_.Unlink();
            if (node) bookmark_.InsertAfter(*node);
            current_ = node ? node->owner_ : nullptr;
            return *this;
        }

    private:
        const Link* head_;
        Link bookmark_;
        T* current_ = nullptr;
    };

    struct Tail {
        Link& head;
        Link& start;
        Walk begin() const { return {head, start}; }
        std::default_sentinel_t end() const { return {}; }
    };

    PWorldList() = default;
    ~PWorldList() { Clear(); }

    // Both take the link out of whatever list it is in.
    void Append(Link& link) {
        link.Unlink();
        link.InsertAfter(*head_.previous_);
    }
    void Prepend(Link& link) {
        link.Unlink();
        link.InsertAfter(head_);
    }

    void Clear() {
        while (head_.IsLinked()) head_.next_->Unlink();
    }

    T* First() const {
        const Link* node = ElementAfter(head_, &head_);
        return node ? node->owner_ : nullptr;
    }
    bool IsEmpty() const { return !First(); }

    Walk begin() const { return {head_, head_}; }
    std::default_sentinel_t end() const { return {}; }

    // The elements that follow `link`, which must be in this list.
    Tail After(Link& link) const { return {head_, link}; }

private:
    static Link* ElementAfter(const Link& start, const Link* head) {
        for (Link* node = start.next_; node != head; node = node->next_) {
            if (node->owner_) return node;
        }
        return nullptr;
    }

    mutable Link head_;  // walking a list leaves its elements as they are
};
