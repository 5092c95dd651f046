#include "HeardSpeech.h"

#include <algorithm>
#include <cmath>

namespace lumetra {
namespace {

// As much of the earlier runs as the alignment ever compares.
constexpr qsizetype keptCharacters = 32;

// A run's partial results grow; a transcript that is shorter and does not open as the last one
// did belongs to a new run (a revision of the run's last words keeps its opening).
bool startsNewRun(const QString &previous, const QString &transcript)
{
    if (transcript.size() >= previous.size())
        return false;
    const qsizetype opening = std::min<qsizetype>(2, previous.size());
    return transcript.size() * 2 <= previous.size() || !transcript.startsWith(QStringView(previous).left(opening));
}

} // namespace

HeardSpeech HeardSpeech::after(const QString &transcript) const
{
    // Copied whole, so that what is not about the runs (how well he is heard) carries on.
    HeardSpeech heard = *this;
    const bool isNewRun = startsNewRun(currentRun, transcript);
    const qsizetype added
        = isNewRun ? transcript.size() : std::max<qsizetype>(transcript.size() - currentRun.size(), 0);
    if (isNewRun)
        heard.earlierRuns = (earlierRuns + currentRun).right(keptCharacters);
    heard.currentRun = transcript;
    heard.charactersSinceAdvance += added;
    heard.charactersSinceSentenceEnded += added;
    return heard;
}

HeardSpeech HeardSpeech::afterMoveWeighed(double right, double whole, std::size_t characters) const
{
    // Half of what was weighed fades over this many characters weighed since.
    constexpr double halfLifeCharacters = 24;
    const double kept = std::exp2(-static_cast<double>(characters) / halfLifeCharacters);
    HeardSpeech weighed = *this;
    weighed.rightWeight = rightWeight * kept + right;
    weighed.wholeWeight = wholeWeight * kept + whole;
    return weighed;
}

} // namespace lumetra
