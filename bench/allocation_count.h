// Counts the program's heap allocations (operator new), so a benchmark can say how many one
// frame makes. The counting replaces the global operator new of the benchmark program only.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace lw::bench {

std::uint64_t Allocations();

// The allocations made since `before` (a count from Allocations()), per iteration.
inline benchmark::Counter AllocationsPerIteration(std::uint64_t before) {
  return benchmark::Counter(static_cast<double>(Allocations() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace lw::bench
