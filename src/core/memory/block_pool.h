#pragma once

#include <cstddef>

// Hands out blocks of one size. Pools are constant-initialised and never destroyed, so static objects may use them at
// any time. Main thread only.
//
// Under AddressSanitizer every block is a heap allocation of its own: a free block is then poisoned and a leaked one
// reported, where a pool would hide both.
class PBlockPool {
public:
    constexpr PBlockPool(const char* name, int blockSize) : PBlockPool(name, blockSize, DefaultChunk(blockSize)) {}
    constexpr PBlockPool(const char* name, int blockSize, int blocksPerChunk)
        : name_(name), blockSize_(blockSize), blocksPerChunk_(blocksPerChunk) {}
    PBlockPool(const PBlockPool&) = delete;
    PBlockPool& operator=(const PBlockPool&) = delete;

    void* Alloc();
    void Free(void* block);

    const char* Name() const { return name_; }
    int BlockSize() const { return blockSize_; }
    int BlocksPerChunk() const { return blocksPerChunk_; }

private:
    struct Link {
        Link* next;
    };

    static constexpr int DefaultChunk(int blockSize) {
        if (blockSize > 4096) return 8;
        return (blockSize > 1024 ? 16384 : 4096) / blockSize;
    }
    void Grow();

    const char* name_;
    int blockSize_;
    int blocksPerChunk_;
    Link* freeBlocks_ = nullptr;
    Link* chunks_ = nullptr;
};

inline constexpr std::size_t kLargestPooledSize = 512;

// The object pool that serves a size of 1 to kLargestPooledSize bytes.
PBlockPool& PoolFor(std::size_t size);

// Small sizes come from the object pools, larger ones from the heap. Free a block with the size it was asked for.
void* BlockAlloc(std::size_t size);
void BlockFree(void* block, std::size_t size);

// A base that makes `new` and `delete` of a class use the object pools.
struct Pooled {
    static void* operator new(std::size_t size) { return BlockAlloc(size); }
    static void operator delete(void* block, std::size_t size) { BlockFree(block, size); }
};
