// One bit of an arena object's state that every computer of a network game must see alike: whether a bonus lies
// there, a door is closed or a key is touched.
#pragma once

// Objects are numbered in the order of their construction, so server and clients must build the same ones in the same
// order. The server's mask of all the bits overwrites each client's.
class RemoteObject {
public:
    static constexpr int kCapacity = 256;

    // The bit starts set. An object beyond the capacity is reported, and its bit stays on this computer.
    RemoteObject();
    ~RemoteObject();
    RemoteObject(const RemoteObject&) = delete;
    RemoteObject& operator=(const RemoteObject&) = delete;

    bool IsPresent() const;
    void SetPresent(bool present);

    static int Count();
    static void SendMask(int playerId);

private:
    static constexpr int kUnregistered = -1;

    int index_ = kUnregistered;
    bool privateBit_ = true;
};
