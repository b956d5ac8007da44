#pragma once
// The explanation window: the question's explanation in the message area, sizable. While its
// caption is empty it takes the test title (checked every 500 ms).

#include "dialogs/message_area_window.h"

namespace velmora::dialogs {

class frmExplanation final : public MessageAreaWindow {
    Q_OBJECT
public:
    frmExplanation(const QString& text, const QString& testTitle, QWidget* parent = nullptr);
    static void run(const QString& text, const QString& testTitle, QWidget* parent = nullptr);

private:
    QString testTitle_;
};

} // namespace velmora::dialogs
