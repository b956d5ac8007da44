#include "pack/import/moodle_xml_reader.h"

#include "pack/import/html_text.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <array>
#include <cmath>
#include <map>
#include <optional>

namespace velmora::pack {
namespace {

// This is the deepest nesting readElement follows below a <question>. Deeper input throws instead
// of recursing further, so very deep input cannot exhaust the stack.
constexpr int kMaxDepth = 64;

// One element with its attributes, its own text and its child elements.
struct XmlNode {
    QString name;
    std::map<QString, QString> attributes;
    // Every character run directly inside the element, joined together, including the whitespace
    // between child elements.
    QString text;
    std::vector<XmlNode> children;
    // The reader's line at the element's start, reported with errors about this element.
    int line = 0;

    // Returns the first child of that name, or nullptr.
    const XmlNode* child(const char* n) const {
        for (const auto& c : children)
            if (c.name == QLatin1String(n)) return &c;
        return nullptr;
    }
    std::vector<const XmlNode*> all(const char* n) const {
        std::vector<const XmlNode*> out;
        for (const auto& c : children)
            if (c.name == QLatin1String(n)) out.push_back(&c);
        return out;
    }
    QString attribute(const char* n) const {
        auto it = attributes.find(QLatin1String(n));
        return it == attributes.end() ? QString() : it->second;
    }
    // The <text> of the child element n ("" when there is none).
    QString textOf(const char* n) const {
        const XmlNode* c = child(n);
        if (!c) return {};
        const XmlNode* t = c->child("text");
        // Moodle wraps most texts in a <text> child; when there is none, the element's own text is
        // used.
        return t ? t->text : c->text;
    }
};

// Thrown while reading and caught in BankReader::run; errors from QuestionReader pass through
// BankReader::question first, which puts the title in front of the message.
struct XmlError {
    int line;
    QString message;
};

// The element the reader has just opened, read to its end.
XmlNode readElement(QXmlStreamReader& xml, int depth) {
    // Depth is 0 at <question>, so 65 levels are read before this throws.
    if (depth > kMaxDepth)
        throw XmlError{int(xml.lineNumber()), QStringLiteral("elements nested too deeply")};
    XmlNode node;
    node.name = xml.name().toString();
    node.line = int(xml.lineNumber());
    for (const auto& a : xml.attributes())
        node.attributes[a.name().toString()] = a.value().toString();
    // Reads up to this element's end. Child elements are read by recursion and consume their own
    // end tags, so the first end tag seen here is this element's own.
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement()) return node;
        if (xml.isStartElement()) node.children.push_back(readElement(xml, depth + 1));
        if (xml.isCharacters()) node.text += xml.text();
    }
    // Invalid means a parse error or a premature end of the input.
    throw XmlError{int(xml.lineNumber()), xml.errorString()};
}

// Reads a Moodle switch: "1" or "true" and "0" or "false", in any case and with any surrounding
// spaces. Anything else, empty included, gives otherwise.
bool switchOn(const QString& value, bool otherwise) {
    const QString v = value.trimmed().toLower();
    if (v == u"1" || v == u"true") return true;
    if (v == u"0" || v == u"false") return false;
    return otherwise;
}

// Reads the format attribute of node through textFormatNamed. A missing node, a missing attribute
// or an unknown name gives otherwise.
TextFormat formatOf(const XmlNode* node, TextFormat otherwise) {
    return textFormatNamed(node ? node->attribute("format") : QString()).value_or(otherwise);
}

// What the kinds of Moodle are to the importer; the others are read as unsupported.
struct KindRule {
    const char* type;
    BankKind kind;
};
// Looked up by exact type name. Any type not listed here becomes BankKind::Unsupported.
constexpr std::array<KindRule, 7> kKinds{{
    {"multichoice", BankKind::MultipleChoice},
    {"truefalse", BankKind::TrueFalse},
    {"shortanswer", BankKind::ShortAnswer},
    {"numerical", BankKind::Numerical},
    {"matching", BankKind::Matching},
    {"essay", BankKind::Essay},
    {"description", BankKind::Description},
}};

BankKind kindOf(const QString& type) {
    for (const auto& k : kKinds)
        if (type == QLatin1String(k.type)) return k.kind;
    return BankKind::Unsupported;
}

// Keeps ASCII letters, digits, ".", "_" and "-", and turns every other character into "_", so "b
// c.png" gives "b_c.png".
QString safeFileName(const QString& name) {
    QString out = name;
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    out.replace(unsafe, QStringLiteral("_"));
    return out;
}

// Fills one BankQuestion from its <question> node; the pictures it writes go straight into the
// bank's files.
class QuestionReader {
public:
    // number is the question's position among the bank's stored questions, counted from 1. It
    // keeps the picture file names of different questions apart.
    QuestionReader(const XmlNode& node, int number, Bank& bank, BankQuestion& q)
        : node_(node), number_(number), bank_(bank), q_(q) {}

    // When a setting is missing, the grade keeps BankQuestion's own value, shuffle and single are
    // on, and case is off. A matching question reads <subquestion> pairs instead of answers.
    void read() {
        q_.line = node_.line;
        q_.title = node_.textOf("name").simplified();
        q_.kindName = node_.attribute("type");
        q_.kind = kindOf(q_.kindName);
        questionText();
        q_.generalFeedback = plainText(node_.child("generalfeedback"));
        if (const XmlNode* grade = node_.child("defaultgrade")) q_.grade = number(*grade, 1);
        q_.shuffle = switchOn(node_.textOf("shuffleanswers"), true);
        q_.single = switchOn(node_.textOf("single"), true);
        q_.caseSensitive = switchOn(node_.textOf("usecase"), false);
        if (q_.kind == BankKind::Matching) {
            pairs();
        } else {
            for (const XmlNode* a : node_.all("answer"))
                answer(*a);
        }
        // Units are noted only when they hold at least one <unit>.
        if (!node_.all("units").empty() && node_.child("units")->child("unit"))
            q_.changes << QStringLiteral("its units are not kept: the number alone is judged");
        extras();
    }

private:
    const XmlNode& node_;
    int number_;
    Bank& bank_;
    BankQuestion& q_;
    std::map<QString, QString> written_; // picture name in the bank → name in files/

    // Reads the number in n's <text> child or in n's own text. Empty text gives otherwise; text
    // that is not a finite number throws.
    double number(const XmlNode& n, double otherwise) {
        const QString t = (n.child("text") ? n.child("text")->text : n.text).trimmed();
        if (t.isEmpty()) return otherwise;
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok || !std::isfinite(v))
            throw XmlError{n.line, QStringLiteral("<%1> \"%2\" is not a number").arg(n.name, t)};
        return v;
    }

    // A text without a format attribute is read in the given format.
    ClientText converted(const XmlNode* n, TextFormat otherwise) {
        if (!n) return {};
        const XmlNode* t = n->child("text");
        return textOfFormat(t ? t->text : n->text, formatOf(n, otherwise));
    }

    // A text that shows no pictures: a picture in it is named in a warning.
    QString plainText(const XmlNode* n, TextFormat otherwise = TextFormat::Html) {
        ClientText t = converted(n, otherwise);
        // Names go through pictureFileName, so "@@PLUGINFILE@@/a/b%20c.png" is reported as "b
        // c.png".
        for (const QString& src : t.images)
            q_.changes << QStringLiteral("the picture %1 in its %2 is not shown")
                              .arg(pictureFileName(src), n->name);
        return t.text;
    }

    void questionText() {
        const XmlNode* n = node_.child("questiontext");
        ClientText t = converted(n, TextFormat::Html);
        q_.text = t.text;
        for (const QString& src : t.images)
            picture(*n, pictureFileName(src));
    }

    // The picture of the question text: written into files/ when the bank holds it.
    void picture(const XmlNode& text, const QString& name) {
        for (const XmlNode* f : text.all("file")) {
            if (f->attribute("name") != name) continue;
            // The question number goes in front: picture "b c.png" of question 3 becomes
            // "3-b_c.png" in files/.
            const QString out = QStringLiteral("%1-%2").arg(number_).arg(safeFileName(name));
            // A picture shown twice in one text is written and listed only once.
            if (!written_.contains(name)) {
                bank_.files.push_back({out, QByteArray::fromBase64(f->text.trimmed().toLatin1())});
                written_[name] = out;
                q_.images << out;
            }
            return;
        }
        q_.changes << QStringLiteral("the picture %1 is not in the bank and is not shown").arg(name);
    }

    void answer(const XmlNode& a) {
        BankAnswer out;
        const QString fraction = a.attribute("fraction").trimmed();
        // A missing fraction is accepted and leaves BankAnswer's own fraction. A given fraction is
        // a percentage, so "50" becomes 0.5 and "-33.3" becomes -0.333.
        bool ok = fraction.isEmpty();
        if (!fraction.isEmpty()) out.fraction = fraction.toDouble(&ok) / 100.0;
        if (!ok || !std::isfinite(out.fraction))
            throw XmlError{a.line, QStringLiteral("the fraction \"%1\" is not a number").arg(fraction)};
        out.feedback = plainText(a.child("feedback"));
        if (q_.kind == BankKind::Numerical) {
            numerical(a, out);
        } else {
            // An answer text without a format attribute is read as plain text, and its spacing is
            // made single.
            out.text = plainText(&a, TextFormat::Plain).simplified();
        }
        q_.answers.push_back(std::move(out));
    }

    // A numerical answer keeps its written text, and its decimals are counted from that text.
    void numerical(const XmlNode& a, BankAnswer& out) {
        const XmlNode* t = a.child("text");
        out.text = (t ? t->text : a.text).trimmed();
        if (out.text == u"*") return; // any other answer: only its feedback counts
        const double value = number(a, 0);
        const XmlNode* tol = a.child("tolerance");
        // A negative tolerance counts by its size alone.
        const double tolerance = tol ? std::abs(number(*tol, 0)) : 0;
        out.low = value - tolerance;
        out.high = value + tolerance;
        // Counts the digits after the first ".", so "3.14" has 2 and "42" has 0.
        auto decimals = [](const QString& s) {
            const qsizetype dot = s.indexOf(QLatin1Char('.'));
            return dot < 0 ? 0 : int(s.size() - dot - 1);
        };
        // The finer of the two precisions is kept. Answer "3.14" with tolerance "0.005" gives
        // decimals 3 and the range 3.135..3.145.
        out.decimals = std::max(decimals(out.text), tolerance > 0 ? decimals(tol->text.trimmed())
                                                                   : 0);
    }

    // Tags become the question's tag "keywords"; feedback the client cannot give is named.
    void extras() {
        if (const XmlNode* tags = node_.child("tags"))
            for (const XmlNode* t : tags->all("tag"))
                q_.keywords << (t->child("text") ? t->child("text")->text : t->text).simplified();
        QStringList unkept;
        // A feedback counts as given only when its converted text is not empty, so a feedback of
        // markup alone is not reported.
        for (const char* name : {"correctfeedback", "partiallycorrectfeedback", "incorrectfeedback"})
            if (!converted(node_.child(name), TextFormat::Html).text.isEmpty())
                unkept << QLatin1String(name);
        const auto hints = node_.all("hint");
        if (!hints.empty()) unkept << QStringLiteral("%1 hint(s)").arg(hints.size());
        if (!unkept.isEmpty())
            q_.changes << QStringLiteral("its %1 are not kept: the explanation holds the general "
                                         "feedback and the answers' feedback")
                              .arg(unkept.join(QStringLiteral(", ")));
    }

    // Each <subquestion> gives one pair: its own text, read as HTML by default, and its <answer>,
    // read as plain text by default.
    void pairs() {
        for (const XmlNode* s : node_.all("subquestion"))
            q_.pairs.push_back({plainText(s).simplified(),
                                plainText(s->child("answer"), TextFormat::Plain).simplified()});
    }
};

// Owns the stream reader over the bytes and the result that run returns.
class BankReader {
public:
    BankReader(const QByteArray& bytes, const QString& fileName) : xml_(bytes), file_(fileName) {}

    BankReadResult run() {
        try {
            root();
        } catch (const XmlError& e) {
            // Questions are numbered from 1 by their place among the stored questions, so a
            // failing question gets the number after those already stored. An error outside any
            // question gets 0.
            const int number = int(result_.bank.questions.size()) + 1;
            result_.errors.push_back({file_, e.line, inQuestion_ ? number : 0, {}, e.message});
        }
        return std::move(result_);
    }

private:
    QXmlStreamReader xml_;
    QString file_;
    BankReadResult result_;
    // The category of the last category question, given to each question read after it.
    QString category_;
    bool inQuestion_ = false;

    // Skips everything before the first element, which must then be <quiz>.
    void root() {
        while (!xml_.atEnd() && !xml_.isStartElement())
            xml_.readNext();
        if (xml_.hasError() || !xml_.isStartElement())
            throw XmlError{int(xml_.lineNumber()),
                           xml_.hasError() ? xml_.errorString()
                                           : QStringLiteral("the file holds no XML element")};
        if (xml_.name() != u"quiz")
            throw XmlError{int(xml_.lineNumber()),
                           QStringLiteral("the root element is <%1>, not <quiz>")
                               .arg(xml_.name().toString())};
        // Reads the direct children of <quiz>; any child other than <question> is skipped whole.
        while (xml_.readNextStartElement()) {
            if (xml_.name() != u"question") {
                xml_.skipCurrentElement();
                continue;
            }
            // inQuestion_ tells run whether an error belongs to a question.
            inQuestion_ = true;
            question(readElement(xml_, 0));
            inQuestion_ = false;
        }
        if (xml_.hasError()) throw XmlError{int(xml_.lineNumber()), xml_.errorString()};
    }

    void question(const XmlNode& node) {
        // Category pseudo-questions are not stored and take no number.
        if (node.attribute("type") == u"category") {
            category_ = node.textOf("category").trimmed();
            return;
        }
        BankQuestion q;
        q.category = category_;
        // The question is stored only after it is read in full. A failing question is dropped, and
        // its error is thrown again with the title, if one was read, put in front.
        try {
            QuestionReader(node, int(result_.bank.questions.size()) + 1, result_.bank, q).read();
        } catch (XmlError& e) {
            if (!q.title.isEmpty()) e.message = QStringLiteral("\"%1\": ").arg(q.title) + e.message;
            throw;
        }
        result_.bank.questions.push_back(std::move(q));
    }
};

} // namespace

// Errors come back in the result rather than being thrown.
BankReadResult readMoodleXml(const QByteArray& xml, const QString& fileName) {
    return BankReader(xml, fileName).run();
}

} // namespace velmora::pack
