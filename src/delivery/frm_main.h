#pragma once
// The main question window (frmMain): shows one question at a time on a scrollable canvas with
// its answer controls, captures and judges the answers, and moves between questions.
//
// The window raises every event through script::events() before it acts; where a handler may
// take an action over, the action runs only when the default flag is still set. Navigation that
// a question section asks for (script::ScriptState::pendingNavigation after "onview",
// "onbuttonpress", "onclickoption" and "onclicklist") is carried out here.

#include "data/test_data.h"
#include "delivery/delivery_hooks.h"
#include "delivery/judging.h"
#include "delivery/main_geometry.h"
#include "delivery/navigation.h"
#include "delivery/presentation.h"

#include <QDialog>
#include <QFont>
#include <QKeySequence>
#include <QPoint>
#include <array>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace velmora::delivery {

class QuestionCanvas;

enum class OpenOutcome { Shown, NoQuestions, ApplicationMode };

class frmMain final : public QDialog {
    Q_OBJECT
public:
    frmMain(data::TestData& data, DeliveryHooks hooks = {}, QWidget* parent = nullptr);
    ~frmMain() override;

    // Opening steps: checks the test, sizes the state table, applies the definition's look and
    // the appearance settings, computes the point values and shows question 1 (the window itself
    // is shown by exec()). NoQuestions: the test cannot run and the client ends.
    OpenOutcome openWindow();

    // The display operation: draws the current record at the current position.
    void ShowQuestion();
    void SaveAnswer();
    void RestoreAnswer();
    void JudgeAnswer();

    // The buttons' actions (also pressed by scripts).
    Q_INVOKABLE void doNext();
    Q_INVOKABLE void doBack();
    Q_INVOKABLE void doReview();
    Q_INVOKABLE void doShowAnswers();
    Q_INVOKABLE void doExplanation();
    Q_INVOKABLE void doHelp();
    Q_INVOKABLE void doShowExhibit();
    Q_INVOKABLE void doPrint();
    Q_INVOKABLE void doEnd();
    Q_INVOKABLE void doEndRoutine();
    Q_INVOKABLE void doSaveLog();
    Q_INVOKABLE void doNetStuff();
    // Synchronises a networked test with the question number position.
    void synchronizeAt(int position);

    // Matching and multi-blank questions (script operations).
    Q_INVOKABLE void PopulateDropDown();
    Q_INVOKABLE void CloneDropDowns();
    Q_INVOKABLE void AlignDropDowns();
    Q_INVOKABLE void doSetupMatch();
    Q_INVOKABLE void ShowAnswersInDropDowns();
    Q_INVOKABLE void ShowPrevAnswersInDropDowns();
    Q_INVOKABLE void doParsePrevAnswer();
    Q_INVOKABLE void doSelectPrevAnswer();
    Q_INVOKABLE void doOnShowAnswers();

    // Esc: a test ends only through End, the clock, a script or the administrator.
    void reject() override {}

    // The "onview" step: the question event, the answer box, any navigation it asked for. It does
    // nothing while the window reads its appearance settings.
    void runOnView();

    // Scripts: a main-window button by its script target ("print", "help", "hint", "show",
    // "end", "review", "qbutton", "mark", "optiona" to "optioni"); false for another target.
    bool pressScriptTarget(const QString& target);
    // Ticks or clears a visible answer box (0 to 7) that is not so yet, running its click action.
    void setAnswerBoxTicked(int index, bool ticked);
    // The typed-answer box gets text on a typed-answer question.
    void setTypedAnswerFromScript(const QString& text);
    // Navigation goes on from question number (1 to the question count).
    void jumpToQuestion(int number);
    void setQuestionTextColour(const QColor& colour);
    // QSCommand.ShowScrollBar: the question area becomes scrollable through height twips.
    void showScrollBar(int height);

    // State for scripts, the scoring component and tests.
    data::TestData& testData() const { return data_; }
    const Navigation& navigation() const { return nav_; }
    int position() const { return nav_.position(); }
    int questionCount() const { return nav_.count(); }
    int requiredChoiceCount() const { return required_; }
    // Point value and score weight of the question on screen.
    float pointValue() const { return pointValue_; }
    int scoreWeight() const { return scoreWeight_; }
    double scrollFactor() const { return scrollFactor_; }
    int textSize() const;
    void setTextSize(int size);
    // The text size control's range (smallest to largest) and its value (appearance settings).
    Q_INVOKABLE void setTextSizeRange(int smallest, int largest, int size);
    bool testOver() const { return testOver_; }
    void setTestOver(bool over) { testOver_ = over; }
    QuestionCanvas* canvas() const { return canvas_; }
    QString chosenListText() const { return listChoice_; }
    // The resolved answer key (choice A) of the question on screen.
    QString answerKey() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // The letters A to I tick the choice or pick the option of that letter (main_keyboard.cpp).
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction (main_window.cpp).
    void createDesignControls();
    void buildControls();
    void buildCanvasControls();
    // The answer controls in their tab order.
    QList<QWidget*> answerControls() const;
    void setTabOrderOfControls();
    void connectControls();
    void applyGeometry();
    void applyDefinitionLook();
    void dragGrip(QPoint pointerInGrip);

    // Keyboard (main_keyboard.cpp).
    void installShortcuts();
    void focusFirstAnswer();
    void redrawKeepingAnswerBox(bool fromGrip);

    // Display (main_display.cpp).
    void showQuestionOnce();
    void resetAnswerControls();
    void runDisplayEvents();
    int drawFlowed(const QString& text, int left, int rightMargin, const QFont& font,
                   const QColor& color, int y);
    int drawQuestionText(int y);
    int drawAnswerArea(int y);
    int drawChoices(int y);
    int placeOptions(int y);
    void setupScrollBar(int y);
    void applyScroll(const ScrollSetup& setup);
    QFont definitionFont() const;
    QColor definitionColor() const;
    QFont questionFont() const;
    QFont answerFont() const;
    QColor questionColor() const;
    QColor answerColor() const;
    QString resolve(const QString& text) const;
    int canvasWidth() const;
    int viewportHeight() const;

    // Answers (main_answers.cpp).
    void clickAnswerBox(int index);
    void composeFromTextBoxes();
    void composeFromDropDowns();
    void clickOption(int index);
    void chooseListItem(int index);
    ChoiceFlags tickedBoxes() const;
    ChoiceFlags correctFlags() const;
    void showFeedback(bool correct);
    void applyPendingNavigation();

    // Navigation (main_commands.cpp).
    void moveTo(int position, const char* nextCaption);
    void showPosition();
    int recordOf(int position) const;
    bool isTyped() const;
    bool switchOn(data::DefinitionField f) const;
    bool switchOff(data::DefinitionField f) const;
    void openExplanationWindow();

    data::TestData& data_;
    DeliveryHooks hooks_;
    Navigation nav_;
    MainGeometry geometry_;
    int required_ = 0;
    double scrollFactor_ = 1.0;
    float pointValue_ = 0;
    int scoreWeight_ = 0;
    bool restoring_ = false;
    bool clearingBoxes_ = false;
    bool testOver_ = false;
    bool ending_ = false;
    bool typedBoxWanted_ = false; // the display placed txtAnswer for a typed answer
    QString listChoice_;
    QPoint dragOffset_;

    QCheckBox* chkMarkQuestion_ = nullptr;
    QPushButton* cmdReview_ = nullptr;
    QFrame* picTimeBack_ = nullptr;
    QLabel* lblElapsed_ = nullptr;
    QLabel* lblElapsedData_ = nullptr;
    QFrame* picScoreBack_ = nullptr;
    QLabel* lblScore_ = nullptr;
    QFrame* scoreBar_ = nullptr;
    QFrame* scoreBarData_ = nullptr;
    QFrame* picMainBack_ = nullptr;
    QLabel* lblQCounter_ = nullptr;
    QLabel* lblObjective_ = nullptr;
    QScrollBar* scrTextSize_ = nullptr;
    QLabel* lblTextSize_ = nullptr;
    QPushButton* cmdHelp_ = nullptr;
    QPushButton* cmdPrint_ = nullptr;
    QWidget* picQScroll_ = nullptr;
    QuestionCanvas* canvas_ = nullptr;
    QScrollBar* scroll1_ = nullptr;
    QLabel* lblQuestionPrompt_ = nullptr;
    QPushButton* cmdExplanation_ = nullptr;
    QPushButton* cmdShowAnswers_ = nullptr;
    QPushButton* cmdBack_ = nullptr;
    QPushButton* cmdNext_ = nullptr;
    QPushButton* cmdExit_ = nullptr;
    QLabel* lblSizeHandle_ = nullptr;
    QPushButton* cmdShowExhibit_ = nullptr;
    QLineEdit* txtAnswer_ = nullptr;
    QPlainTextEdit* txtMultiLine_ = nullptr;
    QComboBox* cmbList_ = nullptr;
    QFrame* picOptions_ = nullptr;
    QWidget* wb1_ = nullptr;
    std::array<QCheckBox*, kChoices> chkAnswer_{};
    std::array<QRadioButton*, 9> opt_{};
    std::array<QComboBox*, 5> dropdown_{};
    std::array<QLineEdit*, 5> textbox_{};
    std::array<QListWidget*, 5> listbox_{};
    std::array<QPushButton*, 5> scriptButtons_{};
};

// Shows the main question window modally for a prepared test (the working question file in
// data's test data folder) and returns when the test has ended or cannot run.
OpenOutcome showMainWindow(data::TestData& data, const DeliveryHooks& hooks = {},
                           QWidget* parent = nullptr);

// A button's tooltip naming its shortcut: "Next (Alt+N)".
QString shortcutToolTip(const char* name, QKeyCombination key);

// The answer rebuilt from the visible boxes of a multi-blank or matching question: each text
// trimmed, joined with ",", one trailing "," removed, the result trimmed.
QString composeAnswer(const QStringList& texts);

} // namespace velmora::delivery
