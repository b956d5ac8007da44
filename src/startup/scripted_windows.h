#pragma once
// The question count window's script side: its appearance, its registration as "SelectQ", its
// load event and its take-over handlers.

#include "assembly/ui/frm_nquestions.h"

namespace velmora {

class ScriptedQuestionCountWindow final : public assembly::QuestionCountWindowHooks {
public:
    void prepareWindow(QDialog& window) override;
    void windowLoaded(QDialog& window) override;
    bool okClicked(QDialog& window) override;
    void buttonClicked(QDialog& window, int index) override;
};

} // namespace velmora
