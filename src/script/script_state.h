#pragma once
// Values the handlers leave behind for the windows to read: the take-over flag, the flags of
// the question sections' special lines, the display extras of "ondisplay", the captions that
// scripts set and the message text of the session.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

namespace velmora::script {

// What a question's "ondisplay" section asked for; reset at every display.
struct DisplayExtras {
    QStringList inlineImages;               // "inlineimage" file names
    QString buttonCaption = "Show Exhibit"; // "showbutton" caption
    bool showButton = false;                // "showbutton" forces the exhibit button
    int listWidthPixels = 0;                // "showlist": width of the list
    QStringList listItems;                  // "showlist": entries
    QStringList optionCaptions;             // "showoption": captions, at most nine
};

enum class Navigation { None = 0, Next = 1, Back = 2 };

struct ScriptState {
    bool handlerDefault = true;       // gHandlerDefault
    bool legacyScriptEnabled = false; // LegacyScriptEnabled: VMScript sections run
    bool suppressFeedback = false;    // "defaultresponse off" in "oncorrect"/"onincorrect"
    bool suppressShowAnswers = false; // "defaultresponse off" in "onshowanswers"
    bool scriptNavigated = false;     // a question section pressed Next or Back
    Navigation pendingNavigation = Navigation::None;
    DisplayExtras display;
    std::optional<bool> answerBox;  // "answerbox on" / "answerbox off" of "onview"
    bool readingAppearance = false; // the main window reads its appearance blocks: no "onview"
    bool scrollBarOn = false;       // "scrollbar on"

    // Package sections' special lines.
    bool suppressHelp = false;        // "defaulthelp off" in "onshowhelp"
    bool suppressExplanation = false; // "defaultresponse off" in "onshowexplanation"
    bool suppressPrint = false;       // "defaultresponse off" in "onprintquestion"
    QString explanationCaption;       // "caption" in "onshowexplanation"
    QString exhibitCloseCaption;      // "buttoncaption" in "onshowexhibit"
    QString customReportText;         // "reporttext" in "onshowreport"
    bool threeDStyle = false;         // "interface.style 3d" in "onstart"
    bool backgroundOff = false;       // "interface.background off" in "onstart"

    // Captions set by settings, statements and global properties.
    QString correctCaption = "Correct";
    QString incorrectCaption = "Incorrect";
    QString instructionsCaption = "Instructions";
    QString msgBoxDefaultCaption; // gMsgBoxDefaultCaption

    // Globals that scripts set and the client reads.
    QString compileType;   // gCompileType: "APPLICATION" once a script asks for it
    QString browserSource; // gBrowserSource: the body HTML of the document window's last page
    QString rsQuery;       // strRSQuery (kept for scripts only)
    float score = 0.0f;    // gScore when no score keeper reports the score
    std::function<double()> currentScore; // the score keeper of the running test, if any

    // The session's message text (what the feedback and explanation windows show).
    QString messageText;
    // Texts kept for scripts.
    QString lastCorrectFeedback, lastIncorrectFeedback, explanationText, instructionsText;
    QString messageBoxText; // the text of the last message box
    // The document window is open (the body HTML of its last page is browserSource).
    bool documentWindowOpen = false;
    // The "showoption" shuffle mode and the option order are session values: data::SessionValues.

    // The mail settings: server ("host" or "host:port"), recipient and sender.
    QString mailServer, mailTo, mailFrom;

    // Control events: MouseMove is raised only while gTrackMouseMoveEvents is true; the mouse
    // position (pixels, screen) the Globals object reports.
    bool trackMouseMoveEvents = false;
    int mouseX = 0, mouseY = 0;
};

ScriptState& scriptState();

} // namespace velmora::script
