// A loadable library with one small thread_local, so a thread that touches it gets a dynamic TLS block.
#include <cstdint>

namespace
{
// Three words, as small a TLS image as a library such as LLVM keeps.
thread_local std::uintptr_t s_words[3];
} // namespace

// The address of the calling thread's block (the array is its whole TLS image, so it starts it).
extern "C" __attribute__((visibility("default"))) void* qx_dyntls_block()
{
    s_words[0] = 1;
    return s_words;
}
