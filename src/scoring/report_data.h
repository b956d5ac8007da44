#pragma once
// What the score report and the printed reports need of a finished test, gathered once from the
// question file and the question state table so that the texts can be built without files.

#include "scoring/score_rules.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace velmora::scoring {

inline constexpr int ReportChoiceCount = 8; // choices A to H

struct ReportQuestion {
    int position = 0;
    QString text;                                   // question text, references resolved
    bool typedAnswer = false;                       // answer kind "3"
    std::array<QString, ReportChoiceCount> choices; // resolved choice texts
    std::array<bool, ReportChoiceCount> correct{};
    std::array<bool, ReportChoiceCount> selected{};
    std::optional<QString> studentTyped; // nullopt: no typed answer was ever stored
    QString answerKey;                   // choice A of a typed-answer question
    QString explanation;                 // resolved explanation
    QString category;                    // display form, trimmed
    QString categoryText;                // as stored, trimmed
    QString weightText;                  // score weight field as stored
    QString id;                          // as stored
    QString paddedId;                    // padded with zeros to six characters
    QString exhibit;                     // exhibit name as stored
    ScoredQuestion score;
};

struct ReportData {
    QString title;
    QString studentName;
    int scoreSystem = DefaultScoreSystem;
    double passingScore = DefaultPassingScore;
    float score = 0.0f;
    QString customText; // a script's report text; replaces the summary when not empty
    std::vector<ReportQuestion> questions;
};

// A question belongs to the study-aid listing when it is not correct and carries a score.
bool listedInStudyAid(const ReportQuestion& question);

struct CategoryStat {
    QString name;
    int questions = 0;
    int correct = 0;
    float points = 0.0f; // points of the correct answers plus partial credit
};

// One entry per distinct category in question order.
std::vector<CategoryStat> categoryStatistics(const std::vector<ReportQuestion>& questions);

// The answer key of a typed-answer question as students see it: cut at "#HIDDEN" (any case),
// dropping the marker, everything after it and the two characters before it.
QString answerKeyForDisplay(const QString& key);

// "(A) (C) " for the ticked boxes of a choice question; the quoted typed answer, or
// "[No Answer Given]" in quotes, for a typed-answer question.
QString studentChoiceText(const ReportQuestion& question);
// "(B) (D) " for the correct choices.
QString correctLettersText(const ReportQuestion& question);
// The text stored for a typed answer that was never given.
inline constexpr char NoAnswerGiven[] = "[No Answer Given]";

} // namespace velmora::scoring
