#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <vector>

// The caches as a tick of the program meets them: a quarter of a second after
// the last one, filled by everything else the machine did meanwhile. A sweep
// through a buffer larger than the caches, touching every line of it and one
// page table entry for each of its pages, leaves neither the code nor the data
// of the last tick in the caches, nor their translations in the TLB.
class CacheSweep {
public:
    void run() {
        for (size_t i = 0; i < m_elsewhere.size(); i += 64)
            m_sum += unsigned(++m_elsewhere[i]);
        benchmark::DoNotOptimize(m_sum);
    }

private:
    std::vector<char> m_elsewhere = std::vector<char>(32 << 20);
    unsigned m_sum = 0;
};
