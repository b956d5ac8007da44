/*
 * Runs the picture questions for the scripts. askHotSpot and askDragAndDrop parse the request,
 * load the pictures relative to the test data folder and show the matching window modally, again
 * and again, until it returns a non-empty result. With VELMORA_UNATTENDED set to "1" they show
 * nothing, log the request to stderr and return an empty answer. A background that cannot be
 * loaded, or a drag-and-drop request without objects, also ends in a message and an empty answer.
 * Each window receives the main window's current typed answer, and the drag-and-drop window also
 * receives the resolved text of the current question.
 */
#include "dialogs/picture_inputs.h"

#include "data/test_data.h"
#include "data/text_reference.h"
#include "dialogs/frm_drag_and_drop.h"
#include "dialogs/frm_hot_spot.h"
#include "platform/messages.h"
#include "platform/paths.h"

#include <QApplication>
#include <QImageReader>
#include <QLineEdit>
#include <cstdio>

namespace velmora::dialogs {

namespace {

const QString kInvalidSelection = QStringLiteral("Invalid Selection");

bool unattended() {
    // Only the exact value "1" counts; any other value, or none, shows the windows.
    return qEnvironmentVariable("VELMORA_UNATTENDED") == QLatin1String("1");
}

void logUnattended(const QString& kind, const QString& request) {
    const QString line = messageLogLine(QStringLiteral("not shown: the client runs unattended; "
                                                       "the answer is empty. Request: ") +
                                            request,
                                        kind);
    // The line goes to standard error in the local 8-bit encoding.
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

QString testDataFolder() {
    const data::TestData* data = data::currentTestData();
    // Without current test data the folder is empty.
    return data ? data->folder() : QString();
}

// The main window's typed answer, found by its design names.
QString mainAnswerText() {
    // The first top-level "frmMain" that has a txtAnswer child supplies the text; if there is
    // none, the answer is empty.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() != QLatin1String("frmMain")) continue;
        if (auto* answer = window->findChild<QLineEdit*>(QStringLiteral("txtAnswer")))
            return answer->text();
    }
    return {};
}

QString currentQuestionText() {
    const data::TestData* data = data::currentTestData();
    // A current number of 0 or less means there is no question to show.
    if (!data || data->currentNumber() <= 0) return {};
    return data::resolveTextReference(data->currentRecord().questionText(), data->folder(),
                                      data->activeTextParse());
}

QImage loadPicture(const QString& name) {
    // An empty name gives a null image, which the callers treat as a picture that could not be
    // loaded.
    if (name.isEmpty()) return {};
    QImageReader reader(resolveQuestionFilePath(testDataFolder(), name));
    // The format is taken from the file's content, not from its extension.
    reader.setDecideFormatFromContent(true);
    return reader.read();
}

void tellMissingPicture(const QString& name, const QString& title) {
    ShowMessage(QStringLiteral("The picture \"%1\" could not be loaded, so this question "
                               "cannot be answered here.")
                    .arg(name),
                title);
}

// Shows windows made by open until one ends with a result; after each empty result the
// message is shown titled "Invalid Selection".
template <typename Open> QString repeatWhileEmpty(Open open, const QString& message) {
    // The loop's only exit is a non-empty result.
    for (;;) {
        const QString result = open();
        if (!result.isEmpty()) return result;
        ShowMessage(message, kInvalidSelection);
    }
}

} // namespace

QString askHotSpot(const QString& request) {
    if (unattended()) {
        logUnattended(QStringLiteral("Hotspot"), request);
        return {};
    }
    const HotSpotRequest parsed = parseHotSpotRequest(request);
    const QImage picture = loadPicture(parsed.picture);
    if (picture.isNull()) {
        tellMissingPicture(parsed.picture, QStringLiteral("Hotspot"));
        return {};
    }
    // The previous answer is read once and given unchanged to every attempt.
    const QString previous = mainAnswerText();
    return repeatWhileEmpty(
        [&] {
            // A new window is built for each attempt, so each try starts from the request's own
            // positions.
            frmHotSpot window(parsed, picture, previous, QApplication::activeWindow());
            window.exec();
            return window.result();
        },
        QStringLiteral("Nothing was selected. Please try again."));
}

QString askDragAndDrop(const QString& request) {
    if (unattended()) {
        logUnattended(QStringLiteral("Drag and Drop"), request);
        return {};
    }
    const DragAndDropRequest parsed = parseDragAndDropRequest(request);
    const QImage background = loadPicture(parsed.background);
    if (background.isNull()) {
        tellMissingPicture(parsed.background, QStringLiteral("Drag and Drop"));
        return {};
    }
    if (parsed.objects.empty()) {
        ShowMessage(QStringLiteral("This drag-and-drop question names no objects to move."),
                    QStringLiteral("Drag and Drop"));
        return {};
    }
    std::vector<QImage> pictures;
    // Object pictures are not checked; one that fails to load is passed on as a null image.
    for (const DragObject& object : parsed.objects)
        pictures.push_back(loadPicture(object.picture));
    const QString question = currentQuestionText();
    const QString previous = mainAnswerText();
    return repeatWhileEmpty(
        [&] {
            frmDragAndDrop window(parsed, background, pictures, question, previous,
                                  QApplication::activeWindow());
            window.exec();
            return window.result();
        },
        QStringLiteral("Nothing was moved. Please try again."));
}

} // namespace velmora::dialogs
