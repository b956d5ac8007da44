#pragma once
// An expander over its own state, with client values from a table and dialogs that answer from
// a queue and record what they were asked.

#include "script/vmscript/text_expander.h"

#include <QMap>
#include <QStringList>
#include <deque>
#include <gtest/gtest.h>

namespace velmora::script::vms::testing {

class TableValues final : public ClientValues {
public:
    QString value(ClientValue name, const QString& argument, int) override {
        reads.append(int(name));
        if (name == ClientValue::QuestionChoice) return "choice " + argument;
        if (name == ClientValue::ScoreByCategory) return "cat[" + argument + "]";
        return values.value(int(name));
    }
    void set(ClientValue name, const QString& text) { values[int(name)] = text; }
    bool wasRead(ClientValue name) const { return reads.contains(int(name)); }

    QMap<int, QString> values;
    QList<int> reads;
};

class ScriptedDialogs final : public InputDialogs {
public:
    QString input(const QString& kind, const QString& prompt,
                  const std::optional<QString>& defaultValue) override {
        asked.append(kind + "|" + prompt + "|" + (defaultValue ? "default" : "none"));
        return next();
    }
    bool askYesNo(const QString& prompt, const QString&) override {
        asked.append("yesno|" + prompt);
        return next() == "yes";
    }
    int messageBox(const QString& prompt, const QString& title, int flags) override {
        asked.append("box|" + title + "|" + prompt + "|" + QString::number(flags));
        return next().toInt();
    }
    QString next() {
        if (answers.empty()) return {};
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<QString> answers;
    QStringList asked;
};

class ExpansionTest : public ::testing::Test {
protected:
    QString expand(const QString& text) {
        TextExpander expander(state, values, dialogs);
        return expander.ExpandText(text);
    }

    ExpansionState state;
    TableValues values;
    ScriptedDialogs dialogs;
};

} // namespace velmora::script::vms::testing
