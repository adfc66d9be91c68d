// Arbitrary bytes as the one board file of one board folder.
#include "fuzz/FuzzTree.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    fuzz::Tree();
    fuzz::WriteBoard("a.txt", data, size);
    fuzz::LoadAndCheck();
    return 0;
}
