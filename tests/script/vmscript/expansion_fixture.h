#pragma once
// An expander over its own state, with client values from a table and dialogs that answer from
// a queue and record what they were asked.

#include "script/vmscript/text_expander.h"

#include <QMap>
#include <QStringList>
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

class ExpansionTest : public ::testing::Test {
protected:
    QString expand(const QString& text) {
        TextExpander expander(state, values, dialogs);
        return expander.ExpandText(text);
    }

    ExpansionState state;
    TableValues values;
    AnsweringDialogs dialogs;
};

} // namespace velmora::script::vms::testing
