// Counts the program's heap allocations (operator new), so a benchmark can say how many one
// frame makes. The counting replaces the global operator new of the benchmark program only.
#pragma once

#include <cstdint>

namespace lw::bench {

std::uint64_t Allocations();

}  // namespace lw::bench
