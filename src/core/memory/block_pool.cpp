#include "core/memory/block_pool.h"

#include <bit>
#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
constexpr bool kAddressSanitizer = false;
#endif

constexpr std::size_t kSmallestBlock = 16;
constexpr std::size_t kCacheLine = 64;

constinit PBlockPool ObjectPools[] = {
    {"object_pool_16", 16, 2048}, {"object_pool_32", 32, 1024}, {"object_pool_64", 64},
    {"object_pool_128", 128},     {"object_pool_256", 256},     {"object_pool_512", 512},
};

}  // namespace

void* PBlockPool::Alloc() {
    if (kAddressSanitizer) return ::operator new(static_cast<std::size_t>(blockSize_));
    if (!freeBlocks_) Grow();
    Link* block = freeBlocks_;
    freeBlocks_ = block->next;
    return block;
}

void PBlockPool::Free(void* block) {
    if (kAddressSanitizer) return ::operator delete(block);
    freeBlocks_ = new (block) Link{freeBlocks_};
}

// A chunk starts with one cache line that chains it to the others.
void PBlockPool::Grow() {
    const auto blockSize = static_cast<std::size_t>(blockSize_);
    void* chunk = ::operator new (kCacheLine + blockSize * blocksPerChunk_, std::align_val_t{kCacheLine});
    chunks_ = new (chunk) Link{chunks_};
    std::byte* blocks = static_cast<std::byte*>(chunk) + kCacheLine;
    for (int i = 0; i < blocksPerChunk_; ++i) Free(blocks + i * blockSize);
}

PBlockPool& PoolFor(std::size_t size) { return ObjectPools[std::bit_width((size - 1) / kSmallestBlock)]; }

void* BlockAlloc(std::size_t size) { return size > kLargestPooledSize ? ::operator new(size) : PoolFor(size).Alloc(); }

void BlockFree(void* block, std::size_t size) {
    if (size > kLargestPooledSize) {
        ::operator delete(block);
    } else {
        PoolFor(size).Free(block);
    }
}
