#include "script/vmscript/expansion_tables.h"

namespace velmora::script::vms {

namespace {

using enum NameKind;
using V = ClientValue;

// Table A. Longer spellings that share a prefix come before the shorter one.
constexpr NameEntry kQuestionNames[] = {
    {u"$Q.NUMBER", Value, V::QuestionNumber, nullptr, false},
    {u"$Q.SCOREWEIGHT", Value, V::QuestionScoreWeight, nullptr, false},
    {u"$Q.TEXT", Value, V::QuestionText, nullptr, false},
    {u"$Q.CHOICE.A", Value, V::QuestionChoice, u"A", false},
    {u"$Q.CHOICE.B", Value, V::QuestionChoice, u"B", false},
    {u"$Q.CHOICE.C", Value, V::QuestionChoice, u"C", false},
    {u"$Q.CHOICE.D", Value, V::QuestionChoice, u"D", false},
    {u"$Q.CHOICE.E", Value, V::QuestionChoice, u"E", false},
    {u"$Q.CHOICE.F", Value, V::QuestionChoice, u"F", false},
    {u"$Q.CHOICE.G", Value, V::QuestionChoice, u"G", false},
    {u"$Q.CHOICE.H", Value, V::QuestionChoice, u"H", false},
    {u"$Q.EXPLANATION", Value, V::QuestionExplanation, nullptr, false},
    {u"$Q.CORRECTANSWER", Value, V::QuestionCorrectAnswer, nullptr, false},
    {u"$Q.CATEGORY", Value, V::QuestionCategory, nullptr, false},
    {u"$Q.ID", Value, V::QuestionId, nullptr, false},
    {u"$Q.ANSWERSTATUS", Value, V::QuestionAnswerStatus, nullptr, false},
    {u"$Q.STUDENTANSWER", Value, V::QuestionStudentAnswer, nullptr, true},
    {u"$Q.VIEWS", Value, V::QuestionViews, nullptr, false},
    {u"$Q.POINTVALUE", Value, V::QuestionPointValue, nullptr, false},
    {u"$Q.LAST.NUMBER", Value, V::LastQuestionNumber, nullptr, false},
    {u"$Q.LAST.QID", Value, V::LastQuestionId, nullptr, false},
    {u"$Q.MISSED.XML", Value, V::MissedXml, nullptr, true},
    {u"$Q.MISSED", Value, V::MissedText, nullptr, true},
    {u"$Q.CATSCORE.FLAT", Value, V::CategoryScoreFlat, nullptr, false},
    {u"$Q.CATSCORE.COLUMN", Value, V::CategoryScoreColumn, nullptr, false},
    {u"$Q.CATSCORE.XML", Value, V::CategoryScoreXml, nullptr, false},
    {u"$Q.ALL.XML", Value, V::AllXml, nullptr, true},
    {u"$Q.ALL", Value, V::AllText, nullptr, true},
    {u"$Q.GETINDEX", QuestionIndex, V::QuestionNumber, nullptr, false},
    {u"$q.completelist.htmltable", Value, V::CompleteListHtml, nullptr, true},
    {u"$q.incorrectlist.htmltable", Value, V::IncorrectListHtml, nullptr, true},
};

// Table B, tried after the families of "$".
constexpr NameEntry kPlainNames[] = {
    {u"$SCOREREPORT.SUMMARY.TEXT", Value, V::ScoreReportSummary, nullptr, false},
    {u"$QID", Value, V::ScreenQuestionId, nullptr, false},
    {u"$SCORE", Value, V::Score, nullptr, false},
    {u"$TOTALQ", Value, V::QuestionCount, nullptr, false},
    {u"$STUDENT", Value, V::StudentName, nullptr, true},
    {u"$TEST.NAME", Value, V::TestName, nullptr, false},
    {u"$DATE", Value, V::Date, nullptr, false},
    {u"$LIST.TEXT", Value, V::ListText, nullptr, true},
    {u"$OPTION.SELECTED", Value, V::OptionSelected, nullptr, true},
    {u"$PASSINGSCORE", Value, V::PassingScore, nullptr, false},
    {u"$TIME.ELAPSED", Value, V::TimeElapsed, nullptr, false},
    {u"$TIME", Value, V::Time, nullptr, false},
    {u"$YES.NO", YesNo, V::Score, nullptr, true},
    {u"$SCREEN.WIDTH", Value, V::ScreenWidth, nullptr, false},
    {u"$SCREEN.HEIGHT", Value, V::ScreenHeight, nullptr, false},
    {u"$EXPLANATION.TEXT", Value, V::ExplanationText, nullptr, false},
    {u"$INCORRECT.TEXT", Value, V::IncorrectText, nullptr, false},
    {u"$CORRECT.TEXT", Value, V::CorrectText, nullptr, false},
    {u"$MSGBOX.TEXT", Value, V::MessageBoxText, nullptr, false},
    {u"$BROWSER.HTMLSOURCE", Value, V::BrowserHtmlSource, nullptr, false},
    {u"$INSTRUCTIONS.TEXT", Value, V::InstructionsText, nullptr, false},
};

// Table C. "SESSION.SCOREREQUIRED" comes before "SESSION.SCORE".
constexpr NameEntry kMailAndSessionNames[] = {
    {u"%SMTP%", Value, V::MailServer, nullptr, false},
    {u"%MAILTO%", Value, V::MailTo, nullptr, false},
    {u"%MAILFROM%", Value, V::MailFrom, nullptr, false},
    {u"email.getsmtp", Value, V::MailServer, nullptr, false},
    {u"email.getmailto", Value, V::MailTo, nullptr, false},
    {u"email.getmailfrom", Value, V::MailFrom, nullptr, false},
    {u"session.studentpassword", Value, V::StudentPassword, nullptr, true},
    {u"session.studentname", Value, V::StudentName, nullptr, true},
    {u"SESSION.SCOREBYCATEGORY(", CategoryCall, V::ScoreByCategory, nullptr, false},
    {u"SESSION.SCOREREQUIRED", Value, V::PassingScore, nullptr, false},
    {u"SESSION.SCORE", Value, V::Score, nullptr, false},
    {u"SESSION.QUESTIONCOUNT", Value, V::QuestionCount, nullptr, false},
    {u"SESSION.TESTNAME", Value, V::TestName, nullptr, false},
    {u"SESSION.DATE", Value, V::Date, nullptr, false},
    {u"SESSION.TIMESTAMP", Value, V::Time, nullptr, false},
    {u"SESSION.TIMEELAPSED", Value, V::TimeElapsed, nullptr, false},
    {u"SESSION.TESTPATH", Value, V::TestPath, nullptr, false},
    {u"SESSION.GETCOMPILETYPE", Value, V::CompileType, nullptr, false},
};

// Table D.
constexpr OtherEntry kOtherNames[] = {
    {u"RANDOM(", OtherKind::Random, false, nullptr},
    {u"GETPROPERTY", OtherKind::GetProperty, false, nullptr},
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
    {u"INPUT.YESORNO", 14, D::YesNo, nullptr, false},
    {u"$YES.NO", 8, D::YesNo, nullptr, false},
    {u"input.draganddrop", 18, D::Input, u"DragAndDrop", false},
    {u"input.usingsystempopup", 23, D::SystemPopup, nullptr, false},
};

} // namespace

std::span<const NameEntry> questionNames() {
    return kQuestionNames;
}

std::span<const NameEntry> plainNames() {
    return kPlainNames;
}

std::span<const NameEntry> mailAndSessionNames() {
    return kMailAndSessionNames;
}

std::span<const OtherEntry> otherNames() {
    return kOtherNames;
}

std::span<const InputFormEntry> inputForms() {
    return kInputForms;
}

} // namespace velmora::script::vms
