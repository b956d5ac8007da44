#pragma once
// The two debug windows of test authors. The trace window ("QuillScript Debug Window") collects
// trace output and runs typed statements in the test's engine, with a history of ten commands;
// the watch window ("Watch") shows the value of an expression, refreshed every 200 ms while its
// Watch button is pressed.

#include "script/script_host.h"

#include <QDialog>
#include <QStringList>

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace velmora::script {

class frmTrace final : public QDialog {
    Q_OBJECT
public:
    explicit frmTrace(ScriptHost& host, QWidget* parent = nullptr);
    ~frmTrace() override;

    // Shows the window; a non-empty text is appended to the output with CR LF.
    void trace(const QString& text);
    // The Execute button: runs the command box's text.
    void execute();
    QString output() const;
    QLineEdit* commandBox() const { return txtCommand_; }
    QAction* echoAction() const { return mnuEcho_; }
    // "List &String Variables", "List &Numeric Variables", "List $_Session &Variables" (hidden
    // until a script shows them).
    const QList<QAction*>& listingActions() const { return listings_; }

    inline static constexpr int kHistorySize = 10;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void append(const QString& text);
    void stepHistory(int step);

    ScriptHost& host_;
    QPlainTextEdit* txtOutput_;
    QLineEdit* txtCommand_;
    QPushButton* cmdExecute_;
    QAction* mnuEcho_ = nullptr;
    QList<QAction*> listings_;
    QMenuBar* menuBar_ = nullptr;
    QStringList history_; // index 0 the newest
    int historyPosition_ = -1;
};

class frmWatch final : public QDialog {
    Q_OBJECT
public:
    explicit frmWatch(ScriptHost& host, QWidget* parent = nullptr);
    ~frmWatch() override;

    void setExpression(const QString& expression);
    // The Watch button: "Watch" starts the refresh and becomes "Stop", and back.
    void toggleWatch();
    // One refresh tick.
    void refresh();
    QString value() const;
    QString expression() const;
    bool watching() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ScriptHost& host_;
    QLineEdit* txtExpression_;
    QLabel* lblValue_;
    QPushButton* cmdWatch_;
    QTimer* timer_;
};

} // namespace velmora::script
