/*
 * Applies appearance settings to a window. First, the interface defaults go onto the controls of
 * keys that declare a fallback. Then, when legacy settings are enabled, each trimmed line of the
 * script's initialize blocks is applied. Each line is matched against every key of the window's
 * table, its value is read in the key's form, and the value is set on every target control. For
 * tables that run statements, each line is also executed first, with the readingAppearance flag
 * raised for the whole pass.
 */
#include "script/appearance.h"

#include "data/text_helpers.h"
#include "platform/twips.h"
#include "script/appearance_keys.h"
#include "script/interface_settings.h"
#include "script/member_table.h"

#include <QPointer>
#include <QScopeGuard>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace velmora::script {

// ---------------------------------------------------------------- value forms

QString settingText(const QString& line, qsizetype keyLength) {
    // The value begins one character after the key, skipping the separator that follows it.
    return line.mid(keyLength + 1);
}

// The parsed value is clamped to the int range before the cast, so huge values cannot overflow.
int settingNumber(const QString& line, qsizetype keyLength) {
    const double value = data::leadingValue(settingText(line, keyLength));
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(value, lowest, highest));
}

namespace {

// The text size control is a 16-bit scroll bar: its range ends at 32767.
constexpr int kLargestTextSize = 32765;

// The three characters of a colour component at the 1-based position of the line.
QString componentText(const QString& line, qsizetype position) {
    return line.mid(position - 1, 3);
}

} // namespace

// The components sit in fixed 3-character columns four apart, right after the key and one
// separator. For example, with "Color=255 128 000" red is read from 1-based position 7, green from
// 11 and blue from 15. The first column must start with a digit. A negative component rejects the
// colour, and a component over 255 counts as 255.
std::optional<std::uint32_t> settingColour(const QString& line, qsizetype keyLength) {
    const qsizetype red = keyLength + 2;
    const QString first = componentText(line, red).trimmed();
    if (first.isEmpty() || !first.at(0).isDigit()) return std::nullopt;
    int components[3];
    for (int i = 0; i < 3; ++i) {
        const double value = data::leadingValue(componentText(line, red + 4 * i));
        if (value < 0) return std::nullopt;
        components[i] = static_cast<int>(std::min(value, 255.0));
    }
    return rgbValue(components[0], components[1], components[2]);
}

// A negative comparedLength compares the whole line. Otherwise only that many leading characters
// are compared, ignoring case.
bool switchMatches(const QString& line, const QString& phrase, qsizetype comparedLength) {
    const QString compared = comparedLength < 0 ? line : line.left(comparedLength);
    return compared.compare(phrase, Qt::CaseInsensitive) == 0;
}

// The cap keeps largest at most 32767. For example, size 20 gives value 20 and largest 22, while
// size 4 gives value 6 and largest 16.
TextSizeRange questionTextSizeRange(int size) {
    size = std::min(size, kLargestTextSize);
    TextSizeRange range;
    range.value = std::max(size, 6);
    range.largest = std::max(size + 2, 16);
    return range;
}

// ---------------------------------------------------------------- blocks

AppearanceSettings findAppearanceSettings(const QStringList& scriptLines) {
    // Lines between an "initialize" line and an "end initialize" line are collected, ignoring case
    // and outer blanks. The marker lines themselves are left out. Several blocks add up in order,
    // and a block still open at the end marks the result unterminated.
    AppearanceSettings settings;
    bool inBlock = false;
    for (const QString& line : scriptLines) {
        const QString trimmed = line.trimmed();
        if (!inBlock)
            inBlock = trimmed.compare(QLatin1String("initialize"), Qt::CaseInsensitive) == 0;
        else if (trimmed.compare(QLatin1String("end initialize"), Qt::CaseInsensitive) == 0)
            inBlock = false;
        else
            settings.lines << trimmed;
    }
    settings.unterminated = inBlock;
    return settings;
}

// ---------------------------------------------------------------- applying

namespace {

// The controls a target names: the window itself, or every control of that name.
QList<QObject*> targetControls(QObject& window, const char* target) {
    // An empty target name stands for the window. Any other name matches every descendant object
    // of that name, ignoring case, so one key can reach several controls.
    if (!*target) return {&window};
    const QString name = QLatin1String(target);
    QList<QObject*> found;
    for (QObject* child : window.findChildren<QObject*>())
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) found << child;
    return found;
}

template <class Action> void forEachTarget(QObject& window, const AppearanceKey& key, Action act) {
    for (const char* target : key.targets) {
        // The target list ends at its first null entry.
        if (!target) break;
        for (QObject* control : targetControls(window, target))
            act(*control);
    }
}

// A member set through the control's own accessor; a kind without the member is left alone.
void setMember(QObject& control, ControlMember member, const vbs::Value& value) {
    // The accessor is chosen by the control's kind. The value is passed as a single-argument Let
    // call, and its result is ignored.
    const ControlAccessor accessor = controlAccessor(controlKindOf(control), member);
    if (!accessor) return;
    vbs::Value args[] = {value};
    (void)accessor(control, Call(vbs::Invoke::Let, args));
}

// The background of a window or panel only: its buttons and text boxes keep their colours.
void setPanelBackground(QObject& control, std::uint32_t colour) {
    auto* widget = qobject_cast<QWidget*>(&control);
    if (!widget) return;
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colorFromRgbValue(colour));
    widget->setPalette(palette);
    // Without auto-fill the widget does not paint its Window palette colour, so the new background
    // would not show.
    widget->setAutoFillBackground(true);
}

vbs::Value colourValue(std::uint32_t colour) {
    return vbs::Value::long_(static_cast<std::int32_t>(colour));
}

// Applies a key whose value has been read.
void applyValue(QObject& window, const AppearanceKey& key, const vbs::Value& value) {
    switch (key.effect) {
    case KeyEffect::Member:
        forEachTarget(window, key, [&](QObject& c) { setMember(c, key.member, value); });
        break;
    case KeyEffect::PanelBackground: {
        const auto colour = static_cast<std::uint32_t>(value.deref().asInt());
        forEachTarget(window, key, [&](QObject& c) { setPanelBackground(c, colour); });
        break;
    }
    case KeyEffect::Show:
    case KeyEffect::Hide: {
        const vbs::Value shown = vbs::Value::boolean(key.effect == KeyEffect::Show);
        forEachTarget(window, key,
                      [&](QObject& c) { setMember(c, ControlMember::Visible, shown); });
        break;
    }
    case KeyEffect::StateCaption:
        // The caption is kept in the script state as well as shown on the targets, so the text
        // outlives the controls.
        scriptState().*key.caption = fromEngineText(value.deref().asString());
        forEachTarget(window, key,
                      [&](QObject& c) { setMember(c, ControlMember::Caption, value); });
        break;
    case KeyEffect::ConfirmExitOff:
    case KeyEffect::QuestionTextSize:
    case KeyEffect::MergeBackground:
        break; // applied with the context (applySetting)
    }
}

// The value of a setting line in the key's form; nothing when it is not valid.
std::optional<vbs::Value> readValue(const AppearanceKey& key, const QString& line,
                                    qsizetype keyLength, LineExecutor& executor) {
    // Switch forms always read true, because keyMatches has already required the switch text.
    switch (key.form) {
    case ValueForm::Text:
        return textValue(settingText(line, keyLength));
    case ValueForm::ExpandedText:
        return textValue(executor.expandText(settingText(line, keyLength)));
    case ValueForm::Number:
        return vbs::Value::long_(settingNumber(line, keyLength));
    case ValueForm::Colour:
        if (const auto colour = settingColour(line, keyLength)) return colourValue(*colour);
        return std::nullopt;
    case ValueForm::Switch:
    case ValueForm::SwitchPrefix:
        return vbs::Value::boolean(true);
    }
    return std::nullopt;
}

// A Switch must equal the whole line. A SwitchPrefix only has to match the key's length, so
// trailing text is allowed. Every other form needs the line to start with the key text.
bool keyMatches(const AppearanceKey& key, const QString& keyText, const QString& line) {
    switch (key.form) {
    case ValueForm::Switch:
        return switchMatches(line, keyText);
    case ValueForm::SwitchPrefix:
        return switchMatches(line, keyText, keyText.size());
    default:
        return line.startsWith(keyText, Qt::CaseInsensitive);
    }
}

void applyTextSize(QObject& window, int size) {
    const TextSizeRange range = questionTextSizeRange(size);
    QMetaObject::invokeMethod(&window, "setTextSizeRange", Q_ARG(int, range.smallest),
                              Q_ARG(int, range.largest), Q_ARG(int, range.value));
}

// Every key of the table is tried, so one line can apply several keys. The three effects that need
// the context are handled here. A merged background is skipped when the host offers no colour.
void applySetting(QObject& window, const AppearanceWindow& table, const QString& line,
                  const AppearanceContext& context) {
    for (const AppearanceKey& key : table.keys) {
        const QString keyText = appearanceKeyText(key, table);
        if (!keyMatches(key, keyText, line)) continue;
        const auto value = readValue(key, line, keyText.size(), context.executor);
        if (!value) continue;
        if (key.effect == KeyEffect::ConfirmExitOff) {
            if (context.confirmExitOff) context.confirmExitOff();
        } else if (key.effect == KeyEffect::QuestionTextSize) {
            applyTextSize(window, value->asInt());
        } else if (key.effect == KeyEffect::MergeBackground) {
            const auto colour = context.hostBackColor ? context.hostBackColor() : std::nullopt;
            if (!colour) continue;
            forEachTarget(window, key,
                          [&](QObject& c) { setPanelBackground(c, rgbValueOf(*colour)); });
        } else {
            applyValue(window, key, *value);
        }
    }
}

// The interface defaults on the text areas: the targets of the "app." keys that have one.
void applyInterfaceDefaults(QObject& window, const AppearanceWindow& table) {
    const InterfaceSettings& ui = interfaceSettings();
    for (const AppearanceKey& key : table.keys) {
        switch (key.fallback) {
        case InterfaceDefault::None:
            break;
        case InterfaceDefault::Font:
            applyValue(window, key, textValue(ui.Font));
            break;
        case InterfaceDefault::TextSize:
            applyValue(window, key, vbs::Value::long_(ui.TextSize));
            break;
        case InterfaceDefault::TextColor:
            applyValue(window, key, colourValue(ui.TextColor));
            break;
        case InterfaceDefault::BackColor:
            applyValue(window, key, colourValue(ui.BackColor));
            break;
        }
    }
}

} // namespace

// The defaults go first, so settings lines override them. The scope guard restores
// readingAppearance on every return. The QPointer ends the pass when an executed line deleted the
// window, before any setting touches it.
void ApplyAppearance(const QString& windowWord, QObject* window, const AppearanceContext& context) {
    const AppearanceWindow* table = appearanceWindow(windowWord);
    if (!table || !window) return;
    if (table->takesDefaults) applyInterfaceDefaults(*window, *table);
    if (!context.legacyEnabled) return;
    const AppearanceSettings settings = findAppearanceSettings(context.scriptLines);
    if (settings.lines.isEmpty()) return;
    ScriptState& state = scriptState();
    const bool wasReading = state.readingAppearance;
    if (table->runsStatements) state.readingAppearance = true;
    const auto restore = qScopeGuard([&] { state.readingAppearance = wasReading; });
    const QPointer<QObject> alive(window);
    for (const QString& line : settings.lines) {
        if (table->runsStatements) context.executor.executeLine(line);
        if (!alive) return; // a statement closed the window
        applySetting(*window, *table, line, context);
    }
}

} // namespace velmora::script
