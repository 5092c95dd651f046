#include "AlignerWithSearch.h"
#include "HeardTranscripts.h"
#include "ScriptParser.h"
#include "VoiceSyncAligner.h"

#include <gtest/gtest.h>

using namespace lumetra;
using lumetra::testing::speak;

namespace {

// Chunk 1 read; the presenter's next chunk is 2. Chunk 3 shares stock words (新同事, 排序, 的網站)
// with an aside he might add.
const QStringList talk
    = { QStringLiteral("也上傳關鍵的圖表！"), QStringLiteral("很多公司就把零散的標籤避開好，新手慢慢把紀錄解決好。"),
          QStringLiteral("就討論這個密碼，新同事真的學會系統。"), QStringLiteral("老闆排序共用的網站！"),
          QStringLiteral("什麼叫做拆開完了？"), QStringLiteral("學會草稿，客戶常常把照片選擇好？") };

class VoiceSyncHearingQuality : public ::testing::Test {
protected:
    VoiceSyncHearingQuality()
        : chunks(ScriptParser::parse(talk.join(QString())))
    {
    }
    void SetUp() override { ASSERT_EQ(chunks.count(), talk.size()); }

    // At the start of chunk 2, with chunks 0 and 1 heard as `earlier` in the runs before.
    VoiceSyncPosition afterChunkOne(const QString &earlier) const
    {
        VoiceSyncPosition position { 2, 2, chunks.paragraph(2).globalReadableStart, 0 };
        position.heard = { earlier.right(32), QString() };
        return position;
    }

    QString readable(qsizetype chunk) const { return ScriptParser::normalizedReadableText(talk.at(chunk)); }

    ScriptChunkIndex chunks;
};

TEST_F(VoiceSyncHearingQuality, AnAsideInStockWordsIsNotFollowedIntoTheChunkAfterTheNextWhenHearingIsGood)
{
    const VoiceSyncPosition position = afterChunkOne(readable(0) + readable(1));
    const QString aside = QStringLiteral("新同事排序便宜的網站");

    double now = 1.0;
    EXPECT_EQ(speak(VoiceSyncAligner(chunks), position, aside, now).furthestChunk, 2);

    // 新同事 marks chunk 2 begun, and without the rule 排序…的網站 then carries the count through chunk 3.
    VoiceSyncAligner withoutRule(chunks);
    withoutRule.setHearingQualityRule(std::nullopt);
    now = 1.0;
    EXPECT_EQ(speak(withoutRule, position, aside, now).furthestChunk, 4);

    // Chunk 2 left out and chunk 3 read as he reads: he is followed there.
    now = 1.0;
    EXPECT_EQ(speak(VoiceSyncAligner(chunks), position, readable(3), now).furthestChunk, 4);
}

TEST_F(VoiceSyncHearingQuality, AnAsidesFirstWordsMarkNothingReadWhileThePresenterIsHeardWithSlips)
{
    // Chunks 0 and 1 as a recogniser heard them with a few slips: the history holds less of the
    // script, so the rule asks less of the aside's 排序…的網站 over chunk 3, and only the check of
    // 新同事 (ten characters of chunk 2 marked read on three) keeps it from carrying the count there.
    const VoiceSyncPosition position
        = afterChunkOne(QStringLiteral("也上傳關鍵的圖人表很如公司就把零散的麼籤避開好新手還慢把時天解決好"));
    double now = 1.0;
    const VoiceSyncAligner aligner(chunks);
    lumetra::testing::Spoken spoken
        = speak(aligner, position, QStringLiteral("新同事排序便宜的網站使用者比過快速的成據"), now);
    EXPECT_EQ(spoken.furthestChunk, 2);
    EXPECT_EQ(spoken.position.spokenReadableCharacterCount, chunks.paragraph(2).globalReadableStart);

    spoken = speak(aligner, spoken.position, readable(2), now);
    EXPECT_EQ(spoken.position.currentParagraphIndex, 3);
}

TEST_F(VoiceSyncHearingQuality, APresenterHeardWithManyErrorsIsFollowedOnWhatFewWordsAreHeardRight)
{
    // Every other character of the history and of chunk 2 heard wrong: the history holds about as
    // little of the script as the reading holds of chunk 2, so the rule asks for little.
    const auto misheard = [](QString text) {
        static const QString wrong = QStringLiteral("甲乙丙丁戊己庚辛壬癸");
        for (qsizetype at = 1; at < text.size(); at += 2)
            text[at] = wrong.at((at / 2) % wrong.size());
        return text;
    };
    const VoiceSyncPosition position = afterChunkOne(misheard(readable(0) + readable(1)));

    double now = 1.0;
    const lumetra::testing::Spoken heard = speak(VoiceSyncAligner(chunks), position, misheard(readable(2)), now);
    EXPECT_EQ(heard.furthestChunk, 3);
    EXPECT_GT(heard.position.spokenReadableCharacterCount, chunks.paragraph(2).globalReadableStart + 8);
}

} // namespace

TEST(VoiceSyncHearingQualityDueChunk, AnAsideEndingInTheNextSentencesClosingWordsDoesNotMarkThatSentenceRead)
{
    // Chunks 0 to 2 read word for word; the aside then shares chunk 4's closing words (主管,
    // 專案進度), while the presenter has not yet read chunk 3.
    const QStringList talk = { QStringLiteral("我自己選擇新的系統。"), QStringLiteral("團隊整理了？"),
        QStringLiteral("你通常把名單和作業寄出好，這個流程把影片比較好。"),
        QStringLiteral("客戶還是把溝通方式選擇好。"),
        QStringLiteral("新同事通常把平台規劃好，主管避開公開的專案進度。"), QStringLiteral("什麼叫做討論完了？"),
        QStringLiteral("第三步是其實簡化報告。") };
    const ScriptChunkIndex chunks(ScriptParser::parse(talk.join(QString())));
    ASSERT_EQ(chunks.count(), talk.size());
    const VoiceSyncAligner aligner(chunks);
    double now = 1;
    lumetra::testing::Spoken spoken { VoiceSyncPosition { 0, 0, 0, now }, 0 };
    for (const int chunk : { 0, 1, 2 })
        spoken = speak(aligner, spoken.position, talk.at(chunk), now);
    ASSERT_EQ(spoken.position.currentParagraphIndex, 3);

    spoken = speak(aligner, spoken.position, QStringLiteral("主管其實把新的專案進度確認好"), now);
    EXPECT_LT(spoken.position.spokenReadableCharacterCount, chunks.paragraph(4).globalReadableStart + 12);
    EXPECT_LE(spoken.furthestChunk, 4);

    // The presenter then reads chunks 3 and 4 and is followed to their end.
    for (const int chunk : { 3, 4 })
        spoken = speak(aligner, spoken.position, talk.at(chunk), now);
    EXPECT_EQ(spoken.position.currentParagraphIndex, 5);
}

TEST(VoiceSyncHearingQualityWordForWord, AReReadSentenceInTheHistoryDoesNotLowerTheHearingOfAPresenterHeardWordForWord)
{
    const QStringList talk = { QStringLiteral("首先使用者就統計報告。"),
        QStringLiteral("使用者確認紀錄，我的朋友就測試這個系統！"), QStringLiteral("客戶先上傳簡單的評論。"),
        QStringLiteral("其實新手學會待辦清單和產品設計，一定改善資料表。"),
        QStringLiteral("很多公司其實說明這個供應商，很多公司一定排序想法。"),
        QStringLiteral("業務處理帳號和紀錄，客戶交給重要的照片。"),
        QStringLiteral("我們學會程式，這個流程慢慢整理訂單。"), QStringLiteral("客戶也收集錄音，團隊再討論預算。"),
        QStringLiteral("然後先準備混亂的廣告，小團隊設定備份。"), QStringLiteral("說真的還是改善收據。"),
        QStringLiteral("最後這個流程馬上寄出成果！"), QStringLiteral("很多公司建立了？"),
        QStringLiteral("我自己檢查圖表。"), QStringLiteral("什麼叫做規劃完了？"),
        QStringLiteral("我自己還是把這個聯絡人學會好，小團隊分享平台？"),
        QStringLiteral("舉例來說每個人把報告追蹤好，確認交接文件和步驟？"),
        QStringLiteral("這個流程合併舊的範本，我自己收集行事曆。"),
        QStringLiteral("你都分享專案進度和訂單，新手說明廣告！") };
    const ScriptChunkIndex chunks(ScriptParser::parse(talk.join(QString())));
    ASSERT_EQ(chunks.count(), talk.size());
    // Chunks 0 to 13 read word for word, chunk 11 re-read after chunk 12. Then, before chunk 14,
    // an aside in stock words that chunk 16 holds in order (這個流程…舊的), followed in the same
    // recognition run by chunk 14, which opens with words chunk 16 goes on with (我自己).
    const auto joined = [&](int first, int last) {
        QString run;
        for (int chunk = first; chunk <= last; ++chunk)
            run += ScriptParser::normalizedReadableText(talk.at(chunk));
        return run;
    };
    const QStringList runs = { joined(0, 4), joined(5, 5), joined(6, 9), joined(10, 12) + joined(11, 11),
        joined(13, 13) + QStringLiteral("首先這個流程檢查舊的密碼") + joined(14, 14) };
    double now = 1;
    const auto afterRuns = [&](const VoiceSyncAligner &aligner) {
        now = 1;
        lumetra::testing::Spoken spoken { VoiceSyncPosition { 0, 0, 0, now }, 0 };
        for (const QString &run : runs)
            spoken = speak(aligner, spoken.position, run, now);
        return spoken;
    };
    const auto furthestChunk = [&](const VoiceSyncAligner &aligner) { return afterRuns(aligner).furthestChunk; };
    // His words moved the count as said: he is heard word for word, and the aside is asked as
    // much. The prompter is one sentence ahead of him at most, and follows him on.
    const VoiceSyncAligner aligner(chunks);
    lumetra::testing::Spoken spoken = afterRuns(aligner);
    EXPECT_LE(spoken.furthestChunk, 15);
    for (const int chunk : { 15, 16 })
        spoken = speak(aligner, spoken.position, talk.at(chunk), now);
    EXPECT_EQ(spoken.position.currentParagraphIndex, 17);

    // Judged by the history alone, which holds the re-read sentence, he is heard badly, and the
    // aside carries the prompter two sentences past him (weighed, as then, on its words in order).
    VoiceSyncAligner historyOnly = lumetra::testing::withSearch(
        chunks, [](RecoverySearch &search) { search.hearingQualityForWordForWordMoves = 2; });
    HearingQualityRule rule;
    rule.wordForWordQuality = 2;
    historyOnly.setHearingQualityRule(rule);
    EXPECT_GE(furthestChunk(historyOnly), 16);
}

TEST(VoiceSyncHearingQualityWordForWord,
    AnAsideWithWordsOfItsOwnBetweenTheScriptsDoesNotCarryAPresenterHeardWordForWordAhead)
{
    const QStringList talk = { QStringLiteral("大家建立正式的草稿，小團隊學會成果。"),
        QStringLiteral("其實這套系統寫下這個交接文件，團隊都移除數字。"), QStringLiteral("這套系統避開了。"),
        QStringLiteral("這就是表單？"), QStringLiteral("很多時候我們就把常見的問題調整好，大家避開分類和任務。"),
        QStringLiteral("講到這裡這套系統處理供應商，很多公司把筆記收集好。"),
        QStringLiteral("很多時候再設定臨時的權限。"), QStringLiteral("業務一定更新預算，也學會這個報告。"),
        QStringLiteral("這就是腳本？"), QStringLiteral("再來工程師馬上把舊的問題設定好，也分類基本的照片？"),
        QStringLiteral("檢查習慣，你也避開報告和系統？"), QStringLiteral("講到這裡業務準備共用的密碼，建立系統。"),
        QStringLiteral("舉例來說確認備份和程式！"),
        QStringLiteral("新同事常常簡化貨運，工程師其實寄出交接文件和平台。"), QStringLiteral("這就是密碼。"),
        QStringLiteral("再觀察清楚的會議紀錄。"), QStringLiteral("上傳簡報和目標。"),
        QStringLiteral("新手分類長期的資料夾。"), QStringLiteral("這就是資料表。"),
        QStringLiteral("我自己慢慢更新這個素材，交給排程。"),
        QStringLiteral("如果我們其實上傳表單和密碼，老闆統計常見的專案進度？"), QStringLiteral("老闆已經安排預算。"),
        QStringLiteral("這個流程還是測試檔案和資料表。"), QStringLiteral("真的選擇帳號？") };
    const ScriptChunkIndex chunks(ScriptParser::parse(talk.join(QString())));
    ASSERT_EQ(chunks.count(), talk.size());
    const auto joined = [&](std::initializer_list<int> read) {
        QString run;
        for (const int chunk : read)
            run += ScriptParser::normalizedReadableText(talk.at(chunk));
        return run;
    };
    // Chunks 0 to 13 read word for word, chunk 11 left out. After a pause the same recognition
    // run goes on with an aside in the talk's stock phrases that runs in order through the close
    // of chunk 20 (專案進度), most of chunk 21 (已經安排) and the opening of chunk 22 (這個), with
    // words of its own between; then the presenter reads chunk 14.
    const QStringList runs
        = { joined({ 0, 1, 2, 3, 4 }), joined({ 5, 6 }), joined({ 7 }), joined({ 8 }), joined({ 9 }) };
    const QString lastRun = joined({ 10, 12, 13 });
    const QString aside = QStringLiteral("馬上合併這個專案進度大家已經安排這個訊息");
    const auto afterAside = [&](const VoiceSyncAligner &aligner, double &now) {
        lumetra::testing::Spoken spoken { VoiceSyncPosition { 0, 0, 0, now }, 0 };
        for (const QString &run : runs)
            spoken = speak(aligner, spoken.position, run, now);
        spoken = speak(aligner, spoken.position, lastRun, now);
        now += 12;
        return speak(aligner, spoken.position, aside + joined({ 14 }), now, lastRun);
    };

    // Heard word for word, the aside ends the script read unchanged by two words only: the
    // prompter stays with the presenter, and follows him on.
    double now = 1;
    const VoiceSyncAligner aligner(chunks);
    lumetra::testing::Spoken spoken = afterAside(aligner, now);
    EXPECT_LE(spoken.furthestChunk, 15);
    for (const int chunk : { 15, 16 })
        spoken = speak(aligner, spoken.position, talk.at(chunk), now);
    EXPECT_EQ(spoken.position.currentParagraphIndex, 17);

    // Weighed as the words heard in order, it carries the prompter eight sentences past him.
    now = 1;
    const VoiceSyncAligner inOrderOnly = lumetra::testing::withSearch(
        chunks, [](RecoverySearch &search) { search.hearingQualityForWordForWordMoves = 2; });
    EXPECT_GE(afterAside(inOrderOnly, now).furthestChunk, 22);
}
