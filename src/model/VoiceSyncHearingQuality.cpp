/*
 * Measures how well recent speech matches the script, as a share of alignment weight.
 * afterMoveWeighed adds right and whole weights to HeardSpeech at each move. historyHearingQuality
 * aligns an older stretch of heard characters against script rebuilt by scriptBefore.
 * recentHearingQuality combines the two, and isHeardWorseThanLately refuses a match whose
 * marked-read words are heard clearly worse than that.
 */
#include "VoiceSyncAligner.h"

#include "VerbatimStretch.h"

#include <algorithm>
#include <span>

// Whether a move holds as much of its chunk as the presenter's words have lately held of the
// script.
namespace lumetra {

// Walks chunks backward from the one holding the count, prepending each chunk's characters before
// the count until enough are gathered or the first chunk is passed, so the result can be shorter
// than asked. With the count at 105 in a chunk starting at 100 and 8 characters asked, this takes
// that chunk's first 5 characters, then the previous chunk's last 3.
AlignmentCharacters VoiceSyncAligner::scriptBefore(std::int64_t count, std::size_t characters) const
{
    AlignmentCharacters script;
    for (std::int64_t index = m_chunks.paragraphIndexForReadableCharacterCount(count);
         index >= 0 && index < m_chunks.count() && script.size() < characters; --index) {
        const AlignmentCharacters &chunk = m_readableCharacters[static_cast<std::size_t>(index)];
        const auto end = static_cast<std::size_t>(std::clamp<std::int64_t>(
            count - m_chunks.paragraph(index).globalReadableStart, 0, static_cast<std::int64_t>(chunk.size())));
        const std::size_t taken = std::min(end, characters - script.size());
        script.insert(script.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(end - taken),
            chunk.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return script;
}

double VoiceSyncAligner::movesHearingQuality(const VoiceSyncPosition &position) const
{
    const HeardSpeech &heard = position.heard;
    // Stays 0 until the weighed whole reaches its minimum, so a few small moves cannot set the
    // quality; right 6 of whole 8 gives 0.75.
    return heard.wholeWeight >= m_hearingQuality->minimumWeighedWeight ? heard.rightWeight / heard.wholeWeight : 0;
}

double VoiceSyncAligner::recentHearingQuality(const VoiceSyncPosition &position) const
{
    const double history = historyHearingQuality(position);
    const double moves = movesHearingQuality(position);
    // The moves' share counts only once it reaches word-for-word quality, and then only when it is
    // above the history's.
    return moves >= m_hearingQuality->wordForWordQuality ? std::max(history, moves) : history;
}

HeardSpeech VoiceSyncAligner::afterMoveWeighed(const HeardSpeech &heard, std::int64_t from, std::int64_t to) const
{
    if (!m_hearingQuality || to <= from)
        return heard;
    const AlignmentCharacters recent = alignmentCharacters(heard.recent());
    const std::size_t extra = m_hearingQuality->weighedExtraCharacters;
    const std::size_t weighed
        = std::min({ heard.heardSinceAdvance(), recent.size(), static_cast<std::size_t>(to - from) + extra });
    if (weighed == 0)
        return heard;
    const std::span<const char32_t> words = std::span<const char32_t>(recent).last(weighed);
    // The words heard are those just after where the count stood (a move can mark read on to the
    // end of a short chunk), and a few before it: it may have stood a character past them.
    const std::int64_t end = std::min(to, from + static_cast<std::int64_t>(weighed + extra));
    const AlignmentCharacters script = scriptBefore(end, static_cast<std::size_t>(end - from) + extra);
    const double whole = stretchWeight(words, ideographWeight());
    const double right = inOrderAlignmentWeight(words, script, ideographWeight());
    // Each wrong unit cancels a right one: right 7 of whole 10 records 4, and the result is never
    // below 0.
    return heard.afterMoveWeighed(std::max(right - (whole - right), 0.0), whole, weighed);
}

double VoiceSyncAligner::historyHearingQuality(const VoiceSyncPosition &position) const
{
    const AlignmentCharacters heard = alignmentCharacters(position.heard.recent());
    // The history window ends before the characters heard since the advance plus a boundary
    // margin, so it judges speech already counted.
    const std::size_t skipped = position.heard.heardSinceAdvance() + m_hearingQuality->boundaryCharacters;
    const std::size_t length = m_hearingQuality->historyCharacters;
    if (heard.size() < skipped + length)
        return 0;
    const std::span<const char32_t> history
        = std::span<const char32_t>(heard).subspan(heard.size() - skipped - length, length);
    const double weight = stretchWeight(history, ideographWeight());
    if (weight == 0)
        return 0;
    const AlignmentCharacters script
        = scriptBefore(position.spokenReadableCharacterCount, length + 2 * m_hearingQuality->boundaryCharacters);
    return inOrderAlignmentWeight(history, script, ideographWeight()) / weight;
}

bool VoiceSyncAligner::isHeardWorseThanLately(const VoiceSyncMatch &match, std::span<const char32_t> needle,
    const VoiceSyncPosition &position, bool leavesOutASentenceWhileFound) const
{
    if (!m_hearingQuality)
        return false;
    const bool isBeyondWindow = match.index >= nearbyParagraphRange(position).upperBound;
    double margin = isBeyondWindow ? m_hearingQuality->marginBeyondWindow : m_hearingQuality->margin;
    if (leavesOutASentenceWhileFound)
        margin = std::min(margin, m_hearingQuality->marginLeavingOutASentence);
    // When recent quality is no more than the margin, required is not positive and nothing is
    // refused.
    const double required = recentHearingQuality(position) - margin;
    return required > 0 && heardShareOfMarkedRead(match, needle, m_hearingQuality->markedReadCharacters) < required;
}

} // namespace lumetra
