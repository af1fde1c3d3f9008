// Indexed access of the engine's list in an ascending loop against std::vector. The list's cursor makes
// each step O(1), so the time per item stays flat as the list grows; the ratio benchmark reports how
// much slower than a vector that step is.
#include "engine/Types.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace
{

// A list of n ints 0..n-1.
list<int> MakeList(int n)
{
    list<int> l;
    for (int i = 0; i < n; ++i)
        l.New(i);
    return l;
}

// A vector of n ints 0..n-1.
std::vector<int> MakeVector(int n)
{
    std::vector<int> v;
    for (int i = 0; i < n; ++i)
        v.push_back(i);
    return v;
}

// Sums the list by index 0..count-1.
long long SumList(list<int>& l)
{
    long long s = 0;
    for (int i = 0; i < (int)l.count; ++i)
        s += l[i];
    return s;
}

// Sums the vector by index.
long long SumVector(const std::vector<int>& v)
{
    long long s = 0;
    for (size_t i = 0; i < v.size(); ++i)
        s += v[i];
    return s;
}

void BM_ListAscendingIndex(benchmark::State& state)
{
    list<int> l = MakeList((int)state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(SumList(l));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListAscendingIndex)->RangeMultiplier(10)->Range(100, 100000);

void BM_VectorAscendingIndex(benchmark::State& state)
{
    std::vector<int> v = MakeVector((int)state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(SumVector(v));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_VectorAscendingIndex)->RangeMultiplier(10)->Range(100, 100000);

// Times both loops side by side and reports list time / vector time as the counter "ratio".
void BM_ListOverVectorRatio(benchmark::State& state)
{
    using clock = std::chrono::steady_clock;
    const int n = (int)state.range(0);
    list<int> l = MakeList(n);
    std::vector<int> v = MakeVector(n);
    clock::duration listTime{}, vectorTime{};
    for (auto _ : state)
    {
        auto t0 = clock::now();
        benchmark::DoNotOptimize(SumList(l));
        auto t1 = clock::now();
        benchmark::DoNotOptimize(SumVector(v));
        auto t2 = clock::now();
        listTime += t1 - t0;
        vectorTime += t2 - t1;
    }
    double vt = std::chrono::duration<double>(vectorTime).count();
    state.counters["ratio"] = vt > 0 ? std::chrono::duration<double>(listTime).count() / vt : 0.0;
}
BENCHMARK(BM_ListOverVectorRatio)->Arg(1000)->Arg(100000);

} // namespace
