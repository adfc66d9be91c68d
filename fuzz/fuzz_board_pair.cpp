// Arbitrary bytes as two board files of one folder, split at the first line "=====";
// the second file sees the working size and block count that the first one left.
#include <algorithm>
#include <string_view>

#include "fuzz/FuzzTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    fuzz::Tree();
    constexpr std::string_view kSplit = "\n=====\n";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const size_t at = std::min(bytes.find(kSplit), size);
    const size_t rest = std::min(at + kSplit.size(), size);
    fuzz::WriteBoard("a.txt", data, at);
    fuzz::WriteBoard("b.txt", data + rest, size - rest);
    fuzz::LoadAndCheck();
    return 0;
}
