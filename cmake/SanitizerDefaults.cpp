// The AddressSanitizer defaults built into every program and test of a sanitizer build.
//
// The runtime of GCC 12 (the toolchain this tree builds with) guesses the extent of a dynamic TLS
// block from the 16 bytes in front of it whenever the block starts 16 bytes into a page, a layout
// glibc 2.19 used. glibc 2.36 gives a dynamic TLS block plain malloc memory, so when that malloc
// happens to return an address 16 bytes into a page the guess reads the allocator's own chunk header
// and records a nonsense range; the leak check at exit then scans that range and dies on it. Mesa's
// LLVM keeps a thread_local in such a block (llvmpipe compiles shaders on the thread that draws), so
// any window test could die at exit depending only on where the heap stands.
//
// With the __tls_get_addr hook off no range is guessed; the leak check loses nothing by it, because
// it treats every block the dynamic linker allocates (dynamic TLS included) as reachable and scans it.
// Options given in ASAN_OPTIONS still override these.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
