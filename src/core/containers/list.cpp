#include "core/containers/list.h"

PListMember::PListMember(PList& list) { list.Append(*this); }

void PListMember::Unlink() {
    if (owner_) owner_->Remove(*this);
}

PList::~PList() {
    while (last_) Remove(*last_);
}

void PList::Append(PListMember& member) {
    member.Unlink();
    Link(last_, member);
}

void PList::InsertAfter(PListMember& position, PListMember& member) {
    member.Unlink();
    Link(&position, member);
}

void PList::Link(PListMember* previous, PListMember& member) {
    member.owner_ = this;
    member.previous_ = previous;
    member.next_ = previous ? previous->next_ : first_;
    (previous ? previous->next_ : first_) = &member;
    (member.next_ ? member.next_->previous_ : last_) = &member;
}

void PList::Remove(PListMember& member) {
    for (Walk* walk = walks_; walk; walk = walk->outer) {
        if (walk->next == &member) walk->next = member.next_;
    }
    (member.previous_ ? member.previous_->next_ : first_) = member.next_;
    (member.next_ ? member.next_->previous_ : last_) = member.previous_;
    member.owner_ = nullptr;
    member.next_ = member.previous_ = nullptr;
}

void PList::TickAll() {
    Walk walk{first_, walks_};
    walks_ = &walk;
    while (PListMember* member = walk.next) {
        walk.next = member->next_;
        member->Tick();
    }
    walks_ = walk.outer;
}

void PList::DeleteAll() {
    while (last_) delete last_;
}
