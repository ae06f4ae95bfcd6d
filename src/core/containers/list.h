#pragma once

class PList;

// Something that a PList ticks. It leaves its list when it is destroyed.
class PListMember {
public:
    PListMember(const PListMember&) = delete;
    PListMember& operator=(const PListMember&) = delete;
    virtual ~PListMember() { Unlink(); }

    virtual void Tick() = 0;

    bool IsLinked() const { return owner_ != nullptr; }
    PListMember* Next() const { return next_; }
    void Unlink();

protected:
    PListMember() = default;
    explicit PListMember(PList& list);  // joins the list at its end

private:
    friend class PList;

    PList* owner_ = nullptr;
    PListMember* next_ = nullptr;
    PListMember* previous_ = nullptr;
};

// An intrusive list of things to tick. Members that outlive the list are unlinked, not deleted.
class PList {
public:
    constexpr PList() = default;
    PList(const PList&) = delete;
    PList& operator=(const PList&) = delete;
    ~PList();

    bool IsEmpty() const { return first_ == nullptr; }
    PListMember* First() const { return first_; }
    PListMember* Last() const { return last_; }

    // A member that is in a list leaves it first.
    void Append(PListMember& member);
    void InsertAfter(PListMember& position, PListMember& member);

    // Ticks the members in order. A tick may delete any member, its own included. The next member is chosen before
    // each tick, so what the last member appends waits for the next walk.
    void TickAll();

    // Deletes the members from the last to the first.
    void DeleteAll();

private:
    friend class PListMember;

    struct Walk {
        PListMember* next;
        Walk* outer;
    };

    void Link(PListMember* previous, PListMember& member);
    void Remove(PListMember& member);

    PListMember* first_ = nullptr;
    PListMember* last_ = nullptr;
    Walk* walks_ = nullptr;  // those under way, innermost first
};

// What the main loop ticks.
inline constinit PList TaskList;

class PTask : public PListMember {
protected:
    PTask() : PListMember(TaskList) {}
};

// What the game ticks after each step of its current sequence: weapons, screens, the menu.
inline constinit PList ProcessList;

class PProcess : public PListMember {
protected:
    PProcess() : PListMember(ProcessList) {}
};
