/*
 * Builds throwaway test packages on disk and supplies the shared Qt and output helpers.
 * TestPackage writes the definition and one question record per spec, opens them as TestData,
 * sizes the state table and computes point values. Its answer method then edits one state and
 * recomputes, so tests must answer through it for the keeper's score to stay current.
 * RecordingPresenter stands in for the message presenter while it lives, and PdfOutput sends
 * printing to a temporary PDF that pdfText and pdfPages read back with external tools.
 */
#pragma once
// Small test packages for the scoring tests: a test data folder with Test.dat and vmqd.dat, the
// TestData of it with a question state table, and a score keeper. Also the Qt application, the
// message recorder and the PDF reader shared by the widget and printing tests.

#include "data/question_file.h"
#include "data/test_data.h"
#include "data/test_definition.h"
#include "platform/fonts.h"
#include "platform/messages.h"
#include "scoring/score_keeper.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace velmora::scoring::testing {

// argc and argv are static because QApplication keeps references to them for its whole life. The
// static initializer makes one application and registers fonts once per process, and the
// application is never deleted.
inline QApplication& app() {
    static int argc = 1;
    static char name[] = "scoring_test";
    static char* argv[] = {name, nullptr};
    static QApplication* application = [] {
        auto* a = new QApplication(argc, argv);
        registerWindowsFonts();
        return a;
    }();
    return *application;
}

struct QuestionSpec {
    QString text = "Question";
    QString kind = "1"; // "3": typed answer
    QStringList choices = {"Alpha", "Beta", "Gamma", "Delta"};
    // Each letter A to H in this string marks the choice at that index correct.
    QString correct = "B"; // letters of the correct choices
    int weight = 5;
    QString category = "General";
    QString explanation;
};

// Installs itself as the message presenter on construction and puts the previous one back on
// destruction, so overlapping instances must be destroyed in reverse order.
class RecordingPresenter : public MessagePresenter {
public:
    struct Shown {
        QString text, title;
    };
    RecordingPresenter() { previous_ = setMessagePresenter(this); }
    ~RecordingPresenter() override { setMessagePresenter(previous_); }
    void showMessage(const QString& text, const QString& title) override {
        shown.push_back({text, title});
        // Runs after the message is recorded, with the count so far, so a test can act while the
        // message is up.
        if (onMessage) onMessage(static_cast<int>(shown.size()));
    }
    bool askYesNo(const QString& text, const QString& title) override {
        shown.push_back({text, title});
        // Questions are recorded like messages and get answerYes as the reply.
        return answerYes;
    }
    std::vector<Shown> shown;
    bool answerYes = true;
    std::function<void(int)> onMessage;

private:
    MessagePresenter* previous_ = nullptr;
};

class TestPackage {
public:
    explicit TestPackage(const std::vector<QuestionSpec>& questions,
                         const QString& scoreSystem = "100", const QString& passingScore = "75",
                         bool allowPrinting = true) {
        // The application must exist before TestData and ScoreKeeper are made.
        app();
        // The folder ends in a slash because file names are appended to it directly.
        folder_ = dir_.path() + "/dep/";
        QDir().mkpath(folder_);
        data::TestDefinitionRecord definition;
        definition.setText(data::DefinitionField::Title, "Sample Test");
        definition.setText(data::DefinitionField::ScoreSystem, scoreSystem);
        definition.setText(data::DefinitionField::PassingScore, passingScore);
        definition.setText(data::DefinitionField::AllowPrinting, allowPrinting ? "1" : "0");
        definition.setText(data::DefinitionField::ShowScoreReport, "1");
        data::writeTestDefinition(folder_ + "Test.dat", definition);
        int n = 0;
        for (const QuestionSpec& question : questions) {
            ++n;
            data::writeQuestionRecord(folder_, n, record(question, n));
        }
        data_ = std::make_unique<data::TestData>(folder_);
        // Reading the definition just written is expected to give an empty result.
        EXPECT_FALSE(data_->readDefinition().has_value());
        // The state table gets one record per question, positions 1 to n, before the keeper reads
        // it, and point values are computed before any answer.
        data_->questionStates().reset(n);
        keeper_ = std::make_unique<ScoreKeeper>(*data_);
        keeper_->ComputePointValues();
    }

    static data::QuestionRecord record(const QuestionSpec& question, int n) {
        data::QuestionRecord r;
        // Ids are the positions as text, and every question gets partial-credit mode "3".
        r.setId(QString::number(n));
        r.setAnswerKind(question.kind);
        r.setQuestionText(question.text);
        for (int i = 0; i < question.choices.size(); ++i)
            r.setChoice(i, question.choices[i]);
        for (int i = 0; i < 8; ++i)
            r.setCorrectChoice(i, question.correct.contains(QChar(u'A' + i)));
        r.setScoreWeight(question.weight);
        r.setCategory(question.category);
        r.setExplanation(question.explanation);
        r.setPartialCreditMode("3");
        return r;
    }

    // Answer position n: status, view count 1, the ticked letters or the typed text.
    void answer(int n, int status, const QString& ticked = {}, std::optional<QString> typed = {},
                int mode = 0) {
        // n must be a position from 1 to the question count.
        data::QuestionStateRecord* s = data_->questionStates().find(n);
        s->setAnswerStatus(status);
        s->setViewCount(1);
        for (int i = 0; i < 8; ++i)
            s->setSelected(i, ticked.contains(QChar(u'A' + i)));
        // A typed answer is written only when given, so leaving it out keeps the state's typed
        // answer unset; mode 0 leaves the mode alone.
        if (typed) s->setTypedAnswer(*typed);
        if (mode) s->setPartialCreditMode(QString::number(mode));
        // Recomputing after each answer keeps the keeper's score current.
        keeper_->RecomputeScore();
    }

    const QString& folder() const { return folder_; }
    data::TestData& data() { return *data_; }
    ScoreKeeper& keeper() { return *keeper_; }

private:
    // dir_ comes first so it is destroyed last, after the keeper and the data that use files in
    // it; keeper_ follows data_ so it is destroyed first.
    QTemporaryDir dir_;
    QString folder_;
    std::unique_ptr<data::TestData> data_;
    std::unique_ptr<ScoreKeeper> keeper_;
};

// Text of a PDF (pdftotext -layout off), or of its pages first..last.
inline QString pdfText(const QString& path, int first = 0, int last = 0) {
    // A first page of 0 means the whole document. "-" sends the text to standard output, and
    // whatever was read within 30 seconds is returned.
    QStringList args;
    if (first) args << "-f" << QString::number(first) << "-l" << QString::number(last);
    args << path << "-";
    QProcess p;
    p.start("pdftotext", args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int pdfPages(const QString& path) {
    QProcess p;
    p.start("pdfinfo", {path});
    p.waitForFinished(30000);
    // Reads the count from pdfinfo's "Pages:" line, or gives -1 when there is no such line, as
    // when the tool failed.
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n'))
        if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
    return -1;
}

// Sets VELMORA_PRINT_TO_PDF for the lifetime of the object.
class PdfOutput {
public:
    // VELMORA_TEST_KEEP_PDF=1 keeps the files for a look at them.
    PdfOutput() : path_(dir_.path() + "/out.pdf") {
        app();
        dir_.setAutoRemove(qEnvironmentVariableIsEmpty("VELMORA_TEST_KEEP_PDF"));
        // The destructor unsets the variable rather than restoring any earlier value.
        qputenv("VELMORA_PRINT_TO_PDF", path_.toUtf8());
    }
    ~PdfOutput() { qunsetenv("VELMORA_PRINT_TO_PDF"); }
    const QString& path() const { return path_; }
    QString dir() const { return dir_.path(); }

private:
    // dir_ is declared before path_ because path_ is initialized from it.
    QTemporaryDir dir_;
    QString path_;
};

} // namespace velmora::scoring::testing
