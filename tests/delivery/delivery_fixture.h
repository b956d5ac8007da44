#pragma once
// Small test packages built with the data layer, a Qt application for the windows, recorders
// for message boxes, sounds and script events, and a helper that answers modal windows.

#include "data/question_file.h"
#include "data/test_data.h"
#include "data/test_definition.h"
#include "platform/messages.h"
#include "platform/sound.h"
#include "script/events.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace velmora::testing {

// Drags a widget with the left mouse button so that its top-left corner lands at target (pixels,
// in its parent).
inline void dragTo(QWidget* widget, QPoint target) {
    const QPointF grab(3, 3);
    auto send = [widget](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    };
    send(QEvent::MouseButtonPress, grab, Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(target - widget->pos()) + grab, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, grab, Qt::NoButton);
}

QApplication& testApplication();

struct QuestionSource {
    QString text = "What colour is the sky?";
    std::vector<QString> choices = {"Red", "Blue", "Green"};
    std::vector<int> correct = {1}; // 0-based choice indexes
    QString kind = "1";
    QString weight = "5";
    QString explanation;
    QString exhibit = "NONE";
    QString partialMode = "3";
    QString id;
    QString script; // the question's script field
};

using Switches = std::vector<std::pair<data::DefinitionField, QString>>;

// A package folder with Test.dat and vmqd.dat.
class TestPackage {
public:
    TestPackage(const std::vector<QuestionSource>& questions, const Switches& switches = {},
                const QString& instructions = {});
    QString folder() const { return dir_.path() + "/"; }
    std::unique_ptr<data::TestData> load() const;

private:
    QTemporaryDir dir_;
};

class RecordingPresenter final : public MessagePresenter {
public:
    RecordingPresenter() { previous_ = setMessagePresenter(this); }
    ~RecordingPresenter() override { setMessagePresenter(previous_); }
    void showMessage(const QString& text, const QString& title) override {
        messages << title + ": " + text;
    }
    bool askYesNo(const QString& text, const QString& title) override {
        messages << title + "? " + text;
        return yes;
    }
    // Input dialogs go to inputs when it is set, and answer empty otherwise.
    QString showInputDialog(const QString& message, const QString& title,
                            const QString& kind) override {
        return inputs ? inputs->showInputDialog(message, title, kind) : QString();
    }
    QStringList messages;
    bool yes = true;
    MessagePresenter* inputs = nullptr;

private:
    MessagePresenter* previous_;
};

class RecordingSound final : public SoundPlayer {
public:
    RecordingSound() { previous_ = setSoundPlayer(this); }
    ~RecordingSound() override { setSoundPlayer(previous_); }
    bool play(const QString& path) override {
        played << path.section('/', -1);
        return true;
    }
    QStringList played;

private:
    SoundPlayer* previous_;
};

class RecordingEvents final : public script::Events {
public:
    RecordingEvents() { previous_ = script::setEvents(this); }
    ~RecordingEvents() override { script::setEvents(previous_); }
    void runHandler(const QString& name, const QVariantList& arguments) override {
        handlers << name;
        if (takeOver.contains(name)) script::scriptState().handlerDefault = false;
        if (onHandler) onHandler(name, arguments);
    }
    void runSection(const QString& header) override { sections << header; }
    void runQuestionSection(const QString& event) override { questionSections << event; }
    void runStatement(const QString& statement) override { statements << statement; }
    QStringList handlers, sections, questionSections, statements;
    QStringList takeOver;
    std::function<void(const QString&, const QVariantList&)> onHandler;

private:
    script::Events* previous_;
};

// Answers modal windows in order: each action gets the next modal window that appears.
class ModalAnswerer {
public:
    ModalAnswerer();
    ~ModalAnswerer();
    void then(std::function<void(QWidget*)> action) { actions_.push_back(std::move(action)); }
    int handled() const { return handled_; }
    bool allHandled() const { return next_ == actions_.size(); }
    QStringList titles; // window titles of the windows handled

private:
    void poll();
    QTimer timer_;
    std::vector<std::function<void(QWidget*)>> actions_;
    std::size_t next_ = 0;
    int handled_ = 0;
};

// Clicks the button of a window by its object name.
void clickButton(QWidget* window, const QString& name);

} // namespace velmora::testing
