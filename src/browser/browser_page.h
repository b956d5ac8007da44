#pragma once
// The page of the document window: before a link or a form submission of the page leaves it,
// the elements of the page's first form are read (name and value in order; a check box gives
// "True" or "False", a radio button only when checked, an element without a name is left out)
// and handed over; the navigation then goes on.

#include <QList>
#include <QPair>
#include <QWebEnginePage>
#include <functional>

namespace velmora::browser {

using FormFields = QList<QPair<QString, QString>>;

class BrowserPage final : public QWebEnginePage {
    Q_OBJECT
public:
    explicit BrowserPage(QObject* parent = nullptr) : QWebEnginePage(parent) {}
    // Called with the first form's fields before every navigation the page starts.
    void setBeforeNavigation(std::function<void(const FormFields&)> handler) {
        beforeNavigation_ = std::move(handler);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    void readFormThenGo(const QUrl& url);

    std::function<void(const FormFields&)> beforeNavigation_;
    bool passing_ = false; // the navigation that follows the form reading
};

// The script that returns the first form's fields as [[name, value], ...].
QString firstFormScript();
FormFields formFieldsFrom(const QVariant& result);

} // namespace velmora::browser
