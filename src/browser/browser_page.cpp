/*
 * Intercepts link clicks and form submissions in the main frame so that the first form's fields
 * can be read and handed to a callback before the page leaves. The constructor installs a script
 * that remembers each submitted form and the button that sent it. acceptNavigationRequest refuses
 * the first such request and calls readFormThenGo. That method runs firstFormScript, converts the
 * result with formFieldsFrom, then sets passing_ so the navigation it restarts is let through. A
 * link is restarted with load(url); a submission is sent again through kSubmitAgain, or loaded by
 * URL when no submission was noted.
 */
#include "browser/browser_page.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

namespace velmora::browser {

namespace {
// Every page notes the form it submits and the button that sent it.
constexpr char kNoteSubmissions[] = R"JS(document.addEventListener('submit', function (e) {
  window.velmoraSubmission = {form: e.target, submitter: e.submitter};
}, true);)JS";

// Sends the noted form again without its submit events, the sending button's name and value
// added; false when no submission was noted.
constexpr char kSubmitAgain[] = R"JS((function () {
  var s = window.velmoraSubmission;
  window.velmoraSubmission = null;
  if (!s || !s.form) return false;
  if (s.submitter && s.submitter.name) {
    var h = document.createElement('input');
    h.type = 'hidden'; h.name = s.submitter.name; h.value = s.submitter.value;
    s.form.appendChild(h);
  }
  HTMLFormElement.prototype.submit.call(s.form);
  return true;
})())JS";
} // namespace

BrowserPage::BrowserPage(QObject* parent) : QWebEnginePage(parent) {
    QWebEngineScript note;
    note.setName(QStringLiteral("velmora-submissions"));
    note.setSourceCode(QString::fromLatin1(kNoteSubmissions));
    // Injected at document creation in the main world, so the listener exists before any page
    // script runs and shares window with kSubmitAgain, which runJavaScript also runs in the main
    // world.
    note.setInjectionPoint(QWebEngineScript::DocumentCreation);
    note.setWorldId(QWebEngineScript::MainWorld);
    scripts().insert(note);
}

// Elements are read in form.elements order, and e.type is lower-cased before it is compared. For
// example, a text box q holding x, an unchecked box agree and radios r with b checked give
// [['q','x'],['agree','False'],['r','b']].
QString firstFormScript() {
    return QStringLiteral(R"JS((function () {
  var form = document.forms[0];
  if (!form) return null;
  var out = [];
  for (var i = 0; i < form.elements.length; i++) {
    var e = form.elements[i];
    var type = (e.type || '').toLowerCase();
    if (!e.name) continue;
    if (type === 'checkbox') out.push([e.name, e.checked ? 'True' : 'False']);
    else if (type === 'radio') { if (e.checked) out.push([e.name, e.value]); }
    else out.push([e.name, e.value === undefined ? '' : String(e.value)]);
  }
  return out;
})())JS");
}

// A null result (no form) or an invalid one gives nullopt, so readFormThenGo skips the handler; a
// form with no named elements still gives a present, empty list. Entries that are not exactly two
// parts long are dropped.
std::optional<FormFields> formFieldsFrom(const QVariant& result) {
    if (!result.isValid() || result.isNull()) return std::nullopt;
    FormFields fields;
    for (const QVariant& pair : result.toList()) {
        const QVariantList parts = pair.toList();
        if (parts.size() == 2) fields += {parts[0].toString(), parts[1].toString()};
    }
    return fields;
}

QString setFormElementScript(const QString& name, const QString& value) {
    // The two texts travel as one JSON array, so nothing in them can change the script.
    const QString arguments = QString::fromUtf8(
        QJsonDocument(QJsonArray{name, value}).toJson(QJsonDocument::Compact));
    // The JSON array is spliced in as the argument list of apply, so ["q","x"] arrives as name q
    // and value x. Besides the live property, the checked or value attribute (or the textarea
    // text) is updated, so body outerHTML read later shows the new value.
    return QStringLiteral(R"JS((function (name, value) {
  var form = document.forms[0];
  if (!form) return;
  for (var i = 0; i < form.elements.length; i++) {
    var e = form.elements[i];
    if (e.name !== name) continue;
    var type = (e.type || '').toLowerCase();
    if (type === 'checkbox') e.checked = value.toLowerCase() === 'true';
    else if (type === 'radio') e.checked = e.value === value;
    else e.value = value;
    if (e.checked) e.setAttribute('checked', 'checked');
    else if (type === 'checkbox' || type === 'radio') e.removeAttribute('checked');
    else if (e.tagName.toLowerCase() === 'textarea') e.textContent = value;
    else if (e.tagName.toLowerCase() === 'input') e.setAttribute('value', value);
  }
}).apply(null, %1))JS")
        .arg(arguments);
}

// passing_ lets one request through after readFormThenGo and is cleared by it, as by any other
// accepted request. Subframe requests and types other than a link click or form submission pass at
// once; the rest are refused and restarted once the form has been read.
bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    const bool fromPage = type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted;
    if (passing_ || !isMainFrame || !fromPage) {
        passing_ = false;
        return true;
    }
    readFormThenGo(url, type == NavigationTypeFormSubmitted);
    return false;
}

void BrowserPage::readFormThenGo(const QUrl& url, bool submission) {
    runJavaScript(firstFormScript(), [this, url, submission](const QVariant& result) {
        const std::optional<FormFields> fields = formFieldsFrom(result);
        if (fields && beforeNavigation_) beforeNavigation_(*fields);
        // Set before load or the resubmission, so the request they cause is accepted rather than
        // intercepted again, which would repeat the reading without end.
        passing_ = true;
        if (!submission) {
            load(url);
            return;
        }
        // kSubmitAgain returns false when the listener noted no submission, and the URL is then
        // loaded directly.
        runJavaScript(QString::fromLatin1(kSubmitAgain), [this, url](const QVariant& sent) {
            if (!sent.toBool()) load(url);
        });
    });
}

} // namespace velmora::browser
