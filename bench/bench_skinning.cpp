// Skinning throughput, plain against SSE, on synthetic 19-bone skins of 1k, 5k and 20k vertices
// (1-3 links per vertex, mean 2, normals on), with the bone matrices fixed from one pose.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

#include "characters/CharSys.h"

namespace
{

// Appends n raw bytes in the host's own byte order and layout, with no padding or alignment
// between values.
void Put(std::vector<unsigned char>& b, const void* p, size_t n)
{
    const unsigned char* c = static_cast<const unsigned char*>(p);
    b.insert(b.end(), c, c + n);
}
// Calls the raw overload with three arguments. Callers that name T fix the width in the stream:
// Put<uint16_t>(b, 19) adds 2 bytes, where a deduced int would add 4.
template <class T> void Put(std::vector<unsigned char>& b, T v)
{
    Put(b, &v, sizeof v);
}

// A loaded skeleton, one posed animation and one skin of v vertices.
struct Scene
{
    // Declared before ch, so ch is destroyed first, while the elements it was given from sys still
    // have their owner's object alive.
    cCharSys sys;
    cSkCharacter ch;
    cSkin* skin = nullptr;
    explicit Scene(uint32_t v)
    {
        // The fixed seed gives both benchmarks the same skin and pose for the same v, so their
        // times compare like with like.
        std::mt19937 rng(5);
        std::uniform_real_distribution<float> u(-1, 1);
        std::vector<unsigned char> b;
        auto header = [&](const char* tag, const char* name)
        {
            char t[16];
            std::snprintf(t, sizeof t, "%s", tag);
            // Spaces overwrite the terminator too: "Skin1.00" becomes 8 characters and 8 spaces. A
            // tag may have at most 15 characters, or snprintf cuts it.
            for (size_t i = std::char_traits<char>::length(tag); i < 16; ++i)
                t[i] = ' ';
            Put(b, t, 16);
            Put<uint16_t>(b, static_cast<uint16_t>(std::char_traits<char>::length(name)));
            Put(b, name, std::char_traits<char>::length(name));
        };
        header("Skeleton1.00", "s");
        Put<uint16_t>(b, 19);
        for (int i = 0; i < 19; ++i)
        {
            const float bone[7] = {u(rng), u(rng), u(rng), 0, 0, 0, 1};
            Put(b, bone, sizeof bone);
            Put<uint16_t>(b, 0);
            Put<uint16_t>(b, 0);
        }
        header("SkAnimation1.00", "a");
        Put<float>(b, 1.0f);
        Put<uint8_t>(b, 1);
        Put<uint16_t>(b, 19);
        Put<uint16_t>(b, 2);
        for (uint16_t t = 0; t < 19; ++t)
            Put<uint16_t>(b, t);
        // One rotation and position for each pairing of the 19 and the 2 written above, 38 records
        // in all; the three numbers must change together.
        for (int t = 0; t < 19 * 2; ++t)
        {
            float q[4] = {u(rng), u(rng), u(rng), u(rng)};
            // Scales the four random values to unit length, so they form a valid rotation.
            const float n = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
            for (float& c : q)
                c /= n;
            Put(b, q, sizeof q);
            const float p[3] = {u(rng), u(rng), u(rng)};
            Put(b, p, sizeof p);
        }
        header("Skin1.00", "k");
        Put<uint8_t>(b, 1);
        Put<uint32_t>(b, v);
        Put<uint32_t>(b, 0);
        for (uint32_t i = 0; i < 6 * v; ++i)
            Put<float>(b, u(rng));
        Put<uint16_t>(b, 0);
        // The counts are kept because the stream holds all of them before the first link, and the
        // link loop below must match them.
        std::vector<uint16_t> counts(v);
        for (auto& c : counts)
            c = static_cast<uint16_t>(1 + rng() % 3);
        for (auto c : counts)
            Put<uint16_t>(b, c);
        for (auto c : counts)
        {
            for (uint16_t l = 0; l < c; ++l)
                Put<uint16_t>(b, static_cast<uint16_t>(rng() % 19));
            // Equal weights that sum to 1: three links get about 0.333 each. Bone indices may
            // repeat within a vertex.
            for (uint16_t l = 0; l < c; ++l)
                Put<float>(b, 1.0f / c);
        }
        // The stream reads b in place, so b must stay unchanged until fclose.
        FILE* f = fmemopen(b.data(), b.size(), "rb");
        sys.LoadDataFromStream(f, b.size());
        std::fclose(f);
        skin = static_cast<cSkin*>(sys.GetSkElem(E_SK_SKIN, 0u));
        ch.SetSkeleton(static_cast<cSkeleton*>(sys.GetSkElem(E_SK_SKELETON, 0u)));
        ch.m_parts[3].skin = skin;
        ch.PlayAnimation(static_cast<cSkAnimation*>(sys.GetSkElem(E_SK_ANIMATION, 0u)), E_PLAY_LOOP, 0, -1);
        ch.ProcessAnimation(0.4f); // fixes the matrices
    }
};

void BM_SkinPlain(benchmark::State& state)
{
    // Built outside the timed loop, so loading and posing are not measured.
    Scene s(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state)
    {
        s.ch._UpdateSkinning();
        // Together with ClobberMemory, keeps the compiler from dropping the vertex writes as
        // unused.
        benchmark::DoNotOptimize(s.skin->m_out_pos.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    // kIsRate divides the total by the elapsed time: 10 iterations of 5000 vertices count as
    // 50000.
    state.counters["vertices/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}

void BM_SkinSSE(benchmark::State& state)
{
    Scene s(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state)
    {
        s.ch._UpdateSkinning_SSE();
        benchmark::DoNotOptimize(s.skin->m_out_pos.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["vertices/s"] = benchmark::Counter(
        static_cast<double>(state.iterations() * state.range(0)), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_SkinPlain)->Arg(1000)->Arg(5000)->Arg(20000);
BENCHMARK(BM_SkinSSE)->Arg(1000)->Arg(5000)->Arg(20000);

} // namespace
