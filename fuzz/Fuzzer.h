#pragma once

#include <cstddef>
#include <cstdint>

/// Feeds one input to the engine. Whatever the bytes are, it must return.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
