#pragma once
// The page of the document window: before a link or a form submission of the page leaves it,
// the elements of the page's first form are read (name and value in order; a check box gives
// "True" or "False", a radio button only when checked, an element without a name is left out)
// and handed over; the navigation then goes on. A page without a form hands nothing over. A form
// submission goes on as the same form sent again (with the button that sent it), so a form sent
// with POST keeps its data.

#include "platform/ui/browser_plugin.h"

#include <QWebEnginePage>
#include <functional>
#include <optional>

namespace velmora::browser {

class BrowserPage final : public QWebEnginePage {
    Q_OBJECT
public:
    explicit BrowserPage(QObject* parent = nullptr);
    // Called with the first form's fields before every navigation the page starts.
    void setBeforeNavigation(std::function<void(const FormFields&)> handler) {
        beforeNavigation_ = std::move(handler);
    }

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;

private:
    void readFormThenGo(const QUrl& url, bool submission);

    std::function<void(const FormFields&)> beforeNavigation_;
    bool passing_ = false; // the navigation that follows the form reading
};

// The script that returns the first form's fields as [[name, value], ...], or null when the
// page has no form.
QString firstFormScript();
std::optional<FormFields> formFieldsFrom(const QVariant& result);

// The script that sets the field name of the first form to value: a check box or radio button
// is checked when value is "True" (any case) or, for a radio button, its own value; other
// fields take the value. Name and value are passed as JSON strings.
QString setFormElementScript(const QString& name, const QString& value);

} // namespace velmora::browser
