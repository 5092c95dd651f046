#pragma once

#include <cstddef>

namespace lumetra {

// The script's closing sentence, when short, is found on fewer words than any other: nothing the
// presenter says after it can find him there, and a few of its words heard badly (這時那而理就單,
// for 這時候處理訂單) are all he gives. Taken when it is the chunk after the one shown and the
// words heard since the count last moved hold it in order, by their end, better than any chunk
// before it by a margin. A longer closing chunk is found on its own words like any other, and
// its many stock words took an aside (大家馬上回頭看, for …馬上把產品設計調整好，你把這個交接文件
// 回頭看看好) with the chunk before it still unread: the count could not follow the presenter
// back through that chunk.
struct ClosingChunkRule {
    std::size_t longestChunk = 11;
    // Two ideographs in order, a lead of one over every chunk from those a re-read reaches back
    // to on.
    double minimumWeight = 8;
    double minimumLead = 4;
    // Two characters (定的, of 說真的團隊確認快速的分類 read just before) end too many sentences.
    std::size_t fewestCharactersHeard = 3;

    bool operator==(const ClosingChunkRule &) const = default;
};

} // namespace lumetra
