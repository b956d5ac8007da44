#include "browser/browser_page.h"

namespace velmora::browser {

QString firstFormScript() {
    return QStringLiteral(R"JS((function () {
  var form = document.forms[0];
  if (!form) return [];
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

FormFields formFieldsFrom(const QVariant& result) {
    FormFields fields;
    for (const QVariant& pair : result.toList()) {
        const QVariantList parts = pair.toList();
        if (parts.size() == 2) fields += {parts[0].toString(), parts[1].toString()};
    }
    return fields;
}

bool BrowserPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
    const bool fromPage = type == NavigationTypeLinkClicked || type == NavigationTypeFormSubmitted;
    if (passing_ || !isMainFrame || !fromPage) {
        passing_ = false;
        return true;
    }
    readFormThenGo(url);
    return false;
}

void BrowserPage::readFormThenGo(const QUrl& url) {
    runJavaScript(firstFormScript(), [this, url](const QVariant& result) {
        if (beforeNavigation_) beforeNavigation_(formFieldsFrom(result));
        passing_ = true;
        load(url);
    });
}

} // namespace velmora::browser
