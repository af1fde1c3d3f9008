// The leak check of a sanitizer build must survive a thread whose dynamic TLS block starts 16 bytes
// into a page: the layout on which the runtime would otherwise misread the block's extent.
#include <gtest/gtest.h>

#include <sanitizer/lsan_interface.h>

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace
{
using BlockFn = void* (*)();

// Where the runtime's old-glibc guess kicks in: a block 16 bytes past a page boundary.
bool AtGuessedOffset(std::uintptr_t p)
{
    return (p & 0xfff) == 0x10;
}

// In a fresh thread, takes chunks of the TLS block's size until the next one the allocator hands out
// should start 16 bytes into a page, then lets the library's block be made there. While that thread
// still runs, the leak check scans it. Returns whether the block landed where it was steered.
bool LeakCheckWithSteeredBlock(BlockFn block)
{
    bool placed = false;
    std::thread t(
        [&]
        {
            std::vector<void*> held;
            held.reserve(8192);
            void* prev = nullptr;
            for (int i = 0; i < 8192; ++i)
            {
                void* q = std::malloc(3 * sizeof(std::uintptr_t));
                held.push_back(q);
                if (prev)
                {
                    auto stride = reinterpret_cast<std::intptr_t>(q) - reinterpret_cast<std::intptr_t>(prev);
                    if (AtGuessedOffset(reinterpret_cast<std::uintptr_t>(q) + stride)) break;
                }
                prev = q;
            }
            placed = AtGuessedOffset(reinterpret_cast<std::uintptr_t>(block()));
            if (placed) __lsan_do_recoverable_leak_check();
            for (void* q : held)
                std::free(q);
        });
    t.join();
    return placed;
}
} // namespace

TEST(SanitizerDynamicTls, LeakCheckSurvivesABlockSixteenBytesIntoAPage)
{
    void* lib = dlopen(QX_DYNTLS_LIB, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto block = reinterpret_cast<BlockFn>(dlsym(lib, "qx_dyntls_block"));
    ASSERT_NE(block, nullptr) << dlerror();

    // The allocator's batches do not always follow one stride; a few fresh threads find the layout.
    bool placed = false;
    for (int attempt = 0; attempt < 32 && !placed; ++attempt)
        placed = LeakCheckWithSteeredBlock(block);
    EXPECT_TRUE(placed) << "no thread's TLS block could be steered 16 bytes into a page";
    dlclose(lib);
}
