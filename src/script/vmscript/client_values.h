/*
 * Declares the client values as an X-macro list. From it both the ClientValue enum and the
 * reader-table size in client_values.cpp are generated, so an entry's position is both its enum
 * value and its reader index. The expansion asks clientValues() for a value by name, with an
 * argument and a question index. The source it gets is the one installed through setClientValues,
 * or DefaultClientValues when none is installed. Layers above can register a reader per value; the
 * default source consults those readers before its own tables of data-layer and system values.
 */
#pragma once
// Where the expansion reads the client's current state: one named value per entry of the list
// below, each a text. The client installs a source that knows its windows, score and documents;
// the default source reads what the data layer holds (the question on screen and the question
// file, the definition, the question states, the session) and leaves the rest empty.

#include <QString>
#include <functional>
#include <optional>

namespace velmora::script::vms {

// Adding an entry adds both an enum member and a reader slot. Inserting one mid-list shifts the
// numeric value of every later entry. Of the default readers, only QuestionChoice reads its
// argument; registered readers receive it for every name.
#define VELMORA_CLIENT_VALUES(X)                                                                   \
    X(QuestionNumber)                                                                              \
    X(QuestionScoreWeight)                                                                         \
    X(QuestionText)                                                                                \
    X(QuestionChoice) /* argument: the letter A to H */                                            \
    X(QuestionExplanation)                                                                         \
    X(QuestionCorrectAnswer)                                                                       \
    X(QuestionCategory)                                                                            \
    X(QuestionId)                                                                                  \
    X(QuestionAnswerStatus)                                                                        \
    X(QuestionStudentAnswer)                                                                       \
    X(QuestionViews)                                                                               \
    X(QuestionPointValue)                                                                          \
    X(LastQuestionNumber)                                                                          \
    X(LastQuestionId)                                                                              \
    X(MissedXml)                                                                                   \
    X(MissedText)                                                                                  \
    X(CategoryScoreFlat)                                                                           \
    X(CategoryScoreColumn)                                                                         \
    X(CategoryScoreXml)                                                                            \
    X(AllXml)                                                                                      \
    X(AllText)                                                                                     \
    X(CompleteListHtml)                                                                            \
    X(IncorrectListHtml)                                                                           \
    X(ScoreReportSummary)                                                                          \
    X(ScreenQuestionId)                                                                            \
    X(Score)                                                                                       \
    X(QuestionCount)                                                                               \
    X(StudentName)                                                                                 \
    X(TestName)                                                                                    \
    X(Date)                                                                                        \
    X(ListText)                                                                                    \
    X(OptionSelected)                                                                              \
    X(PassingScore)                                                                                \
    X(TimeElapsed)                                                                                 \
    X(Time)                                                                                        \
    X(ScreenWidth)                                                                                 \
    X(ScreenHeight)                                                                                \
    X(ExplanationText)                                                                             \
    X(IncorrectText)                                                                               \
    X(CorrectText)                                                                                 \
    X(MessageBoxText)                                                                              \
    X(BrowserHtmlSource)                                                                           \
    X(InstructionsText)                                                                            \
    X(MailServer)                                                                                  \
    X(MailTo)                                                                                      \
    X(MailFrom)                                                                                    \
    X(StudentPassword)                                                                             \
    X(ScoreByCategory) /* argument: the category name */                                           \
    X(TestPath)                                                                                    \
    X(CompileType)                                                                                 \
    X(ScoreSystem)                                                                                 \
    X(ProgressivePercent)                                                                          \
    X(CategoryTableHtml)                                                                           \
    X(CategoryTableText)                                                                           \
    X(WindowsFolder)                                                                               \
    X(WindowsSystemFolder)                                                                         \
    X(TempFolder)                                                                                  \
    X(PackageFolder)                                                                               \
    X(PackageDrive)                                                                                \
    X(TestFolder)                                                                                  \
    X(TestDrive)                                                                                   \
    X(WindowsUserName)                                                                             \
    X(Clipboard)                                                                                   \
    X(CompiledScript)                                                                              \
    X(PropertyRead) /* argument: "GETPROPERTY(window.control.property)" */

// Members are numbered in list order from 0, so QuestionNumber is 0 and QuestionScoreWeight is 1.
// The default source casts them to size_t to index its reader table.
enum class ClientValue {
// Each entry expands to "name,", and the trailing comma after the last one is allowed in an enum.
#define VELMORA_X(name) name,
    VELMORA_CLIENT_VALUES(VELMORA_X)
#undef VELMORA_X
};

// The current state as texts. questionIndex is QuestionIndex (the "$Q." names read record
// questionIndex of the question file, or the question on screen for 9999).
class ClientValues {
public:
    // The destructor is virtual so that deleting a source through a ClientValues pointer runs the
    // derived destructor.
    virtual ~ClientValues() = default;
    // Gives the text for name. questionIndex selects the record for the question names, and
    // argument carries the extra input of the names marked in the list.
    virtual QString value(ClientValue name, const QString& argument, int questionIndex) = 0;
};

using ClientValueReader = std::function<QString(const QString& argument, int questionIndex)>;

// The default source: a reader given for a name wins; otherwise the data layer's value.
class DefaultClientValues final : public ClientValues {
public:
    // When neither a registered reader nor a table entry exists for a name, the result is an empty
    // text. Window texts come back with their surrounding blanks trimmed.
    QString value(ClientValue name, const QString& argument, int questionIndex) override;
};

// The reader of one value, for the layers above (score, windows, documents); an empty reader
// removes it.
void setClientValueReader(ClientValue name, ClientValueReader reader);

// The source the expansion uses; nullptr restores the default. Returns the previous one.
ClientValues* setClientValues(ClientValues* values);
// Never fails to give a source: it returns the installed one, or else the built-in default.
// setClientValues keeps only the pointer, so an installed source must stay alive until it is
// replaced or reset with nullptr.
ClientValues& clientValues();

} // namespace velmora::script::vms
