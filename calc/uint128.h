// The one 128-bit unsigned integer type of the number code.
#pragma once

namespace calc {

/// Both compilers have it on 64-bit targets (WebAssembly included); __extension__ says it
/// is meant.
__extension__ typedef unsigned __int128 UInt128;

}  // namespace calc
