/*
 * Moves the count into the closing chunk while the chunk before it is still shown. Words heard
 * since the last advance are aligned in order against the closing chunk alone. A match is returned
 * only if that weight clearly beats each earlier chunk within reach.
 */
#include "VoiceSyncAligner.h"

#include "VerbatimStretch.h"

#include <algorithm>
#include <span>

namespace lumetra {

std::optional<VoiceSyncMatch> VoiceSyncAligner::closingChunkHeardInOrder(const VoiceSyncPosition &position) const
{
    const std::int64_t last = m_chunks.count() - 1;
    const std::int64_t shown = position.currentParagraphIndex;
    // Applies only from the chunk just before the last, and only once enough characters have been
    // heard since the count last moved.
    if (!m_closingChunk || last < 1 || shown != last - 1
        || position.heard.heardSinceAdvance() < m_closingChunk->fewestCharactersHeard)
        return std::nullopt;
    const AlignmentCharacters &closing = m_readableCharacters[static_cast<std::size_t>(last)];
    if (closing.size() > m_closingChunk->longestChunk)
        return std::nullopt;
    const AlignmentCharacters recent = needleOfReadable(position.heard.recent());
    // Only words heard since the count last moved are aligned, so earlier reading of the shown
    // chunk adds nothing.
    const std::span<const char32_t> words = lastAtMost(recent, position.heard.heardSinceAdvance());
    const std::vector<double> weights = latestInOrderAlignmentWeights(words, closing, ideographWeight());
    const std::size_t end = heaviestEnd(weights);
    const double weight = weights[end];
    if (end == 0 || weight < m_closingChunk->minimumWeight)
        return std::nullopt;
    // The presenter may still be reading, or re-reading, a chunk before it in words it shares; the
    // chunk shown may already be one past his.
    for (std::int64_t earlier = std::max<std::int64_t>(shown - 1 - rereadChunksBehind(), 0); earlier < last;
         ++earlier) {
        if (weight < inOrderWeight(words, earlier) + m_closingChunk->minimumLead)
            return std::nullopt;
    }
    const double score = latestWordsScore(words, std::span<const char32_t>(closing).first(end));
    // The position is the closing chunk's global start plus the aligned end; start 900 and end 12
    // give 912.
    return VoiceSyncMatch { last, score,
        m_chunks.paragraph(last).globalReadableStart + static_cast<std::int64_t>(end) };
}

} // namespace lumetra
