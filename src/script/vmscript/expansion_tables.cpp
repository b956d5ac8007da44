/*
 * Defines the constant spelling tables A, B, C, D and G and hands each out as a span. The arrays
 * have static storage, so the spans stay valid for the whole program. Rows are plain data: a
 * spelling plus its kind, value, argument and flags. Row order matters wherever one spelling
 * starts another, so longer spellings are kept ahead. For example, "$Q.MISSED.XML" comes before
 * "$Q.MISSED", and "$TIME.ELAPSED" before "$TIME".
 */
#include "script/vmscript/expansion_tables.h"

namespace velmora::script::vms {

namespace {

using enum NameKind;
using V = ClientValue;

// Table A. Longer spellings that share a prefix come before the shorter one.
constexpr NameEntry kQuestionNames[] = {
    {u"$Q.NUMBER", Value, V::QuestionNumber, {}, false},
    {u"$Q.SCOREWEIGHT", Value, V::QuestionScoreWeight, {}, false},
    {u"$Q.TEXT", Value, V::QuestionText, {}, false},
    {u"$Q.CHOICE.A", Value, V::QuestionChoice, u"A", false},
    {u"$Q.CHOICE.B", Value, V::QuestionChoice, u"B", false},
    {u"$Q.CHOICE.C", Value, V::QuestionChoice, u"C", false},
    {u"$Q.CHOICE.D", Value, V::QuestionChoice, u"D", false},
    {u"$Q.CHOICE.E", Value, V::QuestionChoice, u"E", false},
    {u"$Q.CHOICE.F", Value, V::QuestionChoice, u"F", false},
    {u"$Q.CHOICE.G", Value, V::QuestionChoice, u"G", false},
    {u"$Q.CHOICE.H", Value, V::QuestionChoice, u"H", false},
    {u"$Q.EXPLANATION", Value, V::QuestionExplanation, {}, false},
    {u"$Q.CORRECTANSWER", Value, V::QuestionCorrectAnswer, {}, false},
    {u"$Q.CATEGORY", Value, V::QuestionCategory, {}, false},
    {u"$Q.ID", Value, V::QuestionId, {}, false},
    {u"$Q.ANSWERSTATUS", Value, V::QuestionAnswerStatus, {}, false},
    {u"$Q.STUDENTANSWER", Value, V::QuestionStudentAnswer, {}, true},
    {u"$Q.VIEWS", Value, V::QuestionViews, {}, false},
    {u"$Q.POINTVALUE", Value, V::QuestionPointValue, {}, false},
    {u"$Q.LAST.NUMBER", Value, V::LastQuestionNumber, {}, false},
    {u"$Q.LAST.QID", Value, V::LastQuestionId, {}, false},
    {u"$Q.MISSED.XML", Value, V::MissedXml, {}, true},
    {u"$Q.MISSED", Value, V::MissedText, {}, true},
    {u"$Q.CATSCORE.FLAT", Value, V::CategoryScoreFlat, {}, false},
    {u"$Q.CATSCORE.COLUMN", Value, V::CategoryScoreColumn, {}, false},
    {u"$Q.CATSCORE.XML", Value, V::CategoryScoreXml, {}, false},
    {u"$Q.ALL.XML", Value, V::AllXml, {}, true},
    {u"$Q.ALL", Value, V::AllText, {}, true},
    {u"$Q.GETINDEX", QuestionIndex, V::QuestionNumber, {}, false},
    {u"$q.completelist.htmltable", Value, V::CompleteListHtml, {}, true},
    {u"$q.incorrectlist.htmltable", Value, V::IncorrectListHtml, {}, true},
};

// Table B, tried after the families of "$".
constexpr NameEntry kPlainNames[] = {
    {u"$SCOREREPORT.SUMMARY.TEXT", Value, V::ScoreReportSummary, {}, false},
    {u"$QID", Value, V::ScreenQuestionId, {}, false},
    {u"$SCORE", Value, V::Score, {}, false},
    {u"$TOTALQ", Value, V::QuestionCount, {}, false},
    {u"$STUDENT", Value, V::StudentName, {}, true},
    {u"$TEST.NAME", Value, V::TestName, {}, false},
    {u"$DATE", Value, V::Date, {}, false},
    {u"$LIST.TEXT", Value, V::ListText, {}, true},
    {u"$OPTION.SELECTED", Value, V::OptionSelected, {}, true},
    {u"$PASSINGSCORE", Value, V::PassingScore, {}, false},
    {u"$TIME.ELAPSED", Value, V::TimeElapsed, {}, false},
    {u"$TIME", Value, V::Time, {}, false},
    {u"$YES.NO", YesNo, V::Score, {}, true},
    {u"$SCREEN.WIDTH", Value, V::ScreenWidth, {}, false},
    {u"$SCREEN.HEIGHT", Value, V::ScreenHeight, {}, false},
    {u"$EXPLANATION.TEXT", Value, V::ExplanationText, {}, false},
    {u"$INCORRECT.TEXT", Value, V::IncorrectText, {}, false},
    {u"$CORRECT.TEXT", Value, V::CorrectText, {}, false},
    {u"$MSGBOX.TEXT", Value, V::MessageBoxText, {}, false},
    {u"$BROWSER.HTMLSOURCE", Value, V::BrowserHtmlSource, {}, false},
    {u"$INSTRUCTIONS.TEXT", Value, V::InstructionsText, {}, false},
};

// Table C. "SESSION.SCOREREQUIRED" comes before "SESSION.SCORE".
constexpr NameEntry kMailAndSessionNames[] = {
    {u"%SMTP%", Value, V::MailServer, {}, false},
    {u"%MAILTO%", Value, V::MailTo, {}, false},
    {u"%MAILFROM%", Value, V::MailFrom, {}, false},
    {u"email.getsmtp", Value, V::MailServer, {}, false},
    {u"email.getmailto", Value, V::MailTo, {}, false},
    {u"email.getmailfrom", Value, V::MailFrom, {}, false},
    {u"session.studentpassword", Value, V::StudentPassword, {}, true},
    {u"session.studentname", Value, V::StudentName, {}, true},
    {u"SESSION.SCOREBYCATEGORY(", CategoryCall, V::ScoreByCategory, {}, false},
    {u"SESSION.SCOREREQUIRED", Value, V::PassingScore, {}, false},
    {u"SESSION.SCORE", Value, V::Score, {}, false},
    {u"SESSION.QUESTIONCOUNT", Value, V::QuestionCount, {}, false},
    {u"SESSION.TESTNAME", Value, V::TestName, {}, false},
    {u"SESSION.DATE", Value, V::Date, {}, false},
    {u"SESSION.TIMESTAMP", Value, V::Time, {}, false},
    {u"SESSION.TIMEELAPSED", Value, V::TimeElapsed, {}, false},
    {u"SESSION.TESTPATH", Value, V::TestPath, {}, false},
    {u"SESSION.GETCOMPILETYPE", Value, V::CompileType, {}, false},
};

// Table D.
constexpr OtherEntry kOtherNames[] = {
    {u"RANDOM(", OtherKind::Random, false, {}},
    {u"GETPROPERTY", OtherKind::GetProperty, false, {}},
    {u"Error 448", OtherKind::Fixed, true, u""},
    {u"[BR]", OtherKind::Fixed, false, u"\r\n"},
    {u"[TAB]", OtherKind::Fixed, false, u"\t"},
    {u"[SPC]", OtherKind::Fixed, false, u" "},
};

using D = DialogKind;

// Table G.
constexpr InputFormEntry kInputForms[] = {
    {u"%INPUT%", 8, D::Input, u"String", true},
    {u"%INPUTDOC%", 11, D::Input, u"Doc", true},
    {u"%INPUTV%", 9, D::Input, u"Integer", true},
    {u"%INPUTS%", 9, D::Input, u"String", true},
    {u"%INPUTLIST%", 12, D::Input, u"List", false},
    {u"%INPUTORDER%", 12, D::Input, u"Order", false},
    {u"%HOTSPOT%", 10, D::Input, u"HotSpot", false},
    {u"input.hotspot", 14, D::Input, u"HotSpot", false},
    {u"INPUT.ANYTEXT", 14, D::Input, u"String", true},
    {u"INPUT.DOCUMENT", 15, D::Input, u"Doc", true},
    {u"INPUT.VALUE", 12, D::Input, u"Integer", true},
    {u"INPUT.STRING", 13, D::Input, u"String", true},
    {u"INPUT.DROPDOWNLIST", 19, D::Input, u"List", false},
    {u"INPUT.ORDEREDENTRY", 19, D::Input, u"Order", false},
    {u"INPUT.YESORNO", 14, D::YesNo, {}, false},
    {u"$YES.NO", 8, D::YesNo, {}, false},
    {u"input.draganddrop", 18, D::Input, u"DragAndDrop", false},
    {u"input.usingsystempopup", 23, D::SystemPopup, {}, false},
};

} // namespace

// Table A. Each "$Q.CHOICE." row carries its letter as argument, and "$Q.GETINDEX" is the one row
// of kind QuestionIndex. The rows flagged student are the student's answer, the missed and all
// lists and the two lower-case html table rows.
std::span<const NameEntry> questionNames() {
    return kQuestionNames;
}

// Table B. "$SCOREREPORT.SUMMARY.TEXT" sits ahead of "$SCORE", which starts it. "$YES.NO" is the
// one row of kind YesNo.
std::span<const NameEntry> plainNames() {
    return kPlainNames;
}

// Table C. The percent-sign spellings and the "email." spellings read the same mail values.
// "SESSION.SCOREBYCATEGORY(" is the one CategoryCall row. Both it and "SESSION.SCOREREQUIRED" come
// ahead of "SESSION.SCORE", which starts them.
std::span<const NameEntry> mailAndSessionNames() {
    return kMailAndSessionNames;
}

// Table D. "Error 448" is the only exact-case row and is replaced by empty text. The bracket forms
// become a carriage return plus line feed, a tab and a space. "RANDOM(" and "GETPROPERTY" carry no
// replacement.
std::span<const OtherEntry> otherNames() {
    return kOtherNames;
}

// Table G. promptOffset is the spelling's length plus one, so "%INPUT% Name?" takes its prompt
// from index 8, "Name?". The String, Doc and Integer kinds ask for an empty default; List, Order,
// HotSpot and DragAndDrop do not. The yes-no and system-popup rows have no kind.
std::span<const InputFormEntry> inputForms() {
    return kInputForms;
}

} // namespace velmora::script::vms
