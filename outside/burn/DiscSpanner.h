#pragma once
// DiscSpanner: lays a store's files onto as many discs as they need, in the store's order, each
// disc taking what fits in its room less the store's reserve, with what the image's own
// structures take counted generously.
#include "outside/burn/DataStore.h"

#include <vector>

namespace OrvelBurnAS {

class DiscSpanner {
public:
    // The mappings' indexes, disc by disc; at least one disc, which may be empty.
    using Plan = std::vector<std::vector<size_t>>;

    // FALSE when a file is larger than one disc can take (its index in tooLarge) or cannot be
    // read (its index in unreadable); -1 in both otherwise.
    static BOOL Span(const CDataStore& store, ULONGLONG room, Plan& plan, int& tooLarge, int& unreadable);
    // What one file takes on a disc: its blocks and its share of the folders' records.
    static ULONGLONG FileCost(ULONGLONG bytes);
    // What an image takes before its first file.
    static constexpr ULONGLONG ImageBase = 512 * 1024;
    static constexpr ULONGLONG BlockBytes = 2048;
};

} // namespace OrvelBurnAS
