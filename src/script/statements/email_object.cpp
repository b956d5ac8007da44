/*
 * Builds the script object clsEmail. Its three setting properties read and write the mail fields
 * of the shared script state, and its SendMessage and SendFile methods mail a file. invoke
 * dispatches by name, ignoring case: settings first, then the two send methods, each taking one
 * path argument and returning a boolean. Both send methods read the file through processed, which
 * applies the template expander when one was given. Each message is built by mailSettingsMessage,
 * so it carries the settings current at the moment of sending.
 */
#include "script/statements/email_object.h"

#include "data/text_reference.h"
#include "platform/codepage.h"
#include "script/script_state.h"
#include "script/script_values.h"
#include "script/statements/statement_rows.h"

#include <QFile>

namespace velmora::script::statements {
namespace {

using vbs::Invoke;
using vbs::Result;
using vbs::Value;

// Ties a script property name to the ScriptState string it reads and writes, so one table serves
// all three settings.
struct SettingMember {
    const char16_t* name;
    QString ScriptState::*setting;
};

const SettingMember kSettings[] = {
    {u"MailServerName", &ScriptState::mailServer},
    {u"AddressFrom", &ScriptState::mailFrom},
    {u"AddressTo", &ScriptState::mailTo},
};

class EmailObject final : public vbs::Object {
public:
    explicit EmailObject(std::function<QString(const QString&)> expandTemplate)
        : expandTemplate_(std::move(expandTemplate)) {}

    std::u16string typeName() const override { return u"clsEmail"; }
    bool hasMember(std::u16string_view name) const override {
        return setting(name) || vbs::equalsNoCase(name, u"SendMessage") ||
               vbs::equalsNoCase(name, u"SendFile");
    }

    Result<Value> invoke(std::u16string_view name, Invoke kind, std::span<Value> args) override {
        if (const SettingMember* member = setting(name)) return settingMember(*member, kind, args);
        const bool message = vbs::equalsNoCase(name, u"SendMessage");
        if (!message && !vbs::equalsNoCase(name, u"SendFile"))
            return vbs::makeError(vbs::ErrorCode::NotSupported);
        // Any other argument count, including none, fails before the path is converted.
        if (args.size() != 1) return vbs::makeError(vbs::ErrorCode::WrongNumberOfArguments);
        auto path = vbs::toString(args[0].deref());
        if (!path) return path.takeError();
        const QString file = fromEngineText(path.value());
        // false means the file could not be read or, for SendFile, the copy could not be written;
        // the script receives it as the method's value.
        return Value::boolean(message ? sendMessage(file) : sendFile(file));
    }

private:
    static const SettingMember* setting(std::u16string_view name) {
        for (const SettingMember& member : kSettings)
            if (vbs::equalsNoCase(name, member.name)) return &member;
        return nullptr;
    }

    static Result<Value> settingMember(const SettingMember& member, Invoke kind,
                                       std::span<Value> args) {
        QString& value = scriptState().*member.setting;
        // Any call kind other than Let returns the current value; Let takes the last argument as
        // the new value and rejects a call with none.
        if (kind != Invoke::Let) return Value::string(toEngineText(value));
        if (args.empty()) return vbs::makeError(vbs::ErrorCode::ArgumentNotOptional);
        auto text = vbs::toString(args.back().deref());
        if (!text) return text.takeError();
        value = fromEngineText(text.value());
        return Value();
    }

    std::optional<QString> processed(const QString& path) const {
        bool ok = false;
        const QString text = data::readTextFileLines(nativePathOf(path), &ok);
        if (!ok) return std::nullopt;
        // Without an expander the text is mailed exactly as read.
        return expandTemplate_ ? expandTemplate_(text) : text;
    }

    static QString nativePathOf(const QString& path) { return pathOrInTestFolder(path); }

    bool sendMessage(const QString& path) const {
        const std::optional<QString> body = processed(path);
        if (!body) return false;
        mail::MailMessage message = mailSettingsMessage();
        message.body = *body;
        statementHost().sendMail(message);
        return true;
    }

    // The copy is the test folder + "_" + the path without its separators and drive colon.
    bool sendFile(const QString& path) const {
        QString flat = path;
        // Example: C:\data\a.txt becomes Cdataa.txt, so the copy is the test folder followed by
        // _Cdataa.txt.
        flat.remove(u'\\').remove(u':').remove(u'/');
        const QString copy = testFolder() + u'_' + flat;
        const std::optional<QString> text = processed(path);
        if (!text) return false;
        // The same ANSI bytes are written to the copy and attached to the message, so the
        // attachment matches the file on disk.
        const QByteArray bytes = toAnsi(*text);
        QFile file(copy);
        // A failed open or a short write returns false before anything is mailed.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            return false;
        file.close();
        mail::MailMessage message = mailSettingsMessage();
        message.attachmentPath = copy;
        message.attachment = bytes;
        statementHost().sendMail(message);
        // The copy is removed once sendMail returns.
        QFile::remove(copy);
        return true;
    }

    std::function<QString(const QString&)> expandTemplate_;
};

} // namespace

// Each call creates a separate object; all of them share the settings through the script state.
vbs::Ref<vbs::Object> makeEmailObject(std::function<QString(const QString&)> expandTemplate) {
    return vbs::Ref<vbs::Object>(new EmailObject(std::move(expandTemplate)));
}

} // namespace velmora::script::statements
