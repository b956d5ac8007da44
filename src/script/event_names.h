/*
 * Declares one QLatin1String constant per window event from a single X-macro list that pairs each
 * C++ identifier with the name scripts are looked up by. Every name in the list is lower case,
 * like the window names fireWindowEvent lower-cases before adding its suffix. Adding an event
 * takes one more X line, and the expansion below produces its constant.
 */
#pragma once
// The names of the events the test windows raise (handlers, VMScript sections and question
// events; question events get "_" and the question's ID appended).

#include <QLatin1String>

namespace velmora::script::event {

// identifier, name
#define VELMORA_WINDOW_EVENTS(X)                                                                   \
    X(MainChkAnswerClick, "main_chkanswer_click")                                                  \
    X(MainCmdBackClick, "main_cmdback_click")                                                      \
    X(MainCmdEndClick, "main_cmdend_click")                                                        \
    X(MainCmdExplanationClick, "main_cmdexplanation_click")                                        \
    X(MainCmdHelpClick, "main_cmdhelp_click")                                                      \
    X(MainCmdNextClick, "main_cmdnext_click")                                                      \
    X(MainCmdPrintClick, "main_cmdprint_click")                                                    \
    X(MainCmdReviewClick, "main_cmdreview_click")                                                  \
    X(MainCmdShowAnswersClick, "main_cmdshowanswers_click")                                        \
    X(MainOptClick, "main_opt_click")                                                              \
    X(MainTextBoxChange, "main_textbox_change")                                                    \
    X(MainTxtAnswerChange, "main_txtanswer_change")                                                \
    X(MainTxtMultiLineChange, "main_txtmultiline_change")                                          \
    X(FullExhibitCmdCloseClick, "fullexhibit_cmdclose_click")                                      \
    X(ScoreReportCmdExitClick, "scorereport_cmdexit_click")                                        \
    X(ScoreReportCmdPrReportClick, "scorereport_cmdprreport_click")                                \
    X(ScoreReportCmdPrScoreClick, "scorereport_cmdprscore_click")                                  \
    X(ReviewQCmdCancelClick, "reviewq_cmdcancel_click")                                            \
    X(ReviewQCmdEndClick, "reviewq_cmdend_click")                                                  \
    X(ReviewQCmdReviewClick, "reviewq_cmdreview_click")                                            \
    X(OnButtonPress, "onbuttonpress")                                                              \
    X(OnClickList, "onclicklist")                                                                  \
    X(OnClickOption, "onclickoption")                                                              \
    X(OnCorrect, "oncorrect")                                                                      \
    X(OnDisplay, "ondisplay")                                                                      \
    X(OnEnd, "onend")                                                                              \
    X(OnIncorrect, "onincorrect")                                                                  \
    X(OnPrintQuestion, "onprintquestion")                                                          \
    X(OnScore, "onscore")                                                                          \
    X(OnSelectQuestion, "onselectquestion")                                                        \
    X(OnShowAnswers, "onshowanswers")                                                              \
    X(OnShowExhibit, "onshowexhibit")                                                              \
    X(OnShowExplanation, "onshowexplanation")                                                      \
    X(OnShowHelp, "onshowhelp")                                                                    \
    X(OnShowQuestion, "onshowquestion")                                                            \
    X(OnShowReport, "onshowreport")                                                                \
    X(OnTextSizeChange, "ontextsizechange")                                                        \
    X(OnView, "onview")

// Each X(identifier, name) becomes an inline constexpr QLatin1String, so X(OnEnd, "onend") defines
// event::OnEnd over "onend". Because it is inline, the one definition can be included in many
// source files, and QLatin1String only wraps the literal without allocating.
#define VELMORA_X(identifier, name) inline constexpr QLatin1String identifier(name);
// The list is expanded only here. VELMORA_X is undefined afterwards because other headers, such as
// control_members.h, define a macro of that name for their own lists.
VELMORA_WINDOW_EVENTS(VELMORA_X)
#undef VELMORA_X

} // namespace velmora::script::event
