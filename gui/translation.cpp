#include "gui/translation.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <functional>

namespace gui {
namespace {

// Arguments of templates are themselves looked up, but no deeper than this: the core's texts
// nest one or two levels ("Starttiden for tone 3" in a field's message), and a list one level
// an item (Sonavik's spectrum names its ten partials).
constexpr int kMaxNesting = 12;

// A template as a pattern: its text literally, each %1 ... %9 a lazy group.
QRegularExpression patternOf(const QString& source) {
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    QString pattern = QStringLiteral("^");
    qsizetype at = 0;
    for (auto it = placeholder.globalMatch(source); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        pattern += QRegularExpression::escape(source.mid(at, match.capturedStart() - at));
        pattern += QStringLiteral("(.*?)");
        at = match.capturedEnd();
    }
    pattern += QRegularExpression::escape(source.mid(at)) + QStringLiteral("$");
    return QRegularExpression(pattern, QRegularExpression::DotMatchesEverythingOption);
}

// text with each of its placeholders %1 ... %9 replaced by argument(0 ... 8) in one pass, so that
// an argument with a % stays as it is; a placeholder beyond the `count` arguments stays too.
QString substituted(const QString& text, qsizetype count,
                    const std::function<QString(qsizetype index)>& argument) {
    static const QRegularExpression placeholder(QStringLiteral("%([1-9])"));
    QString result;
    qsizetype at = 0;
    for (auto it = placeholder.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch p = it.next();
        result += text.mid(at, p.capturedStart() - at);
        const qsizetype index = p.captured(1).toInt() - 1;
        result += index < count ? argument(index) : p.captured();
        at = p.capturedEnd();
    }
    return result + text.mid(at);
}

QString translate(const char* context, const QString& text, std::span<const char* const> templates,
                  int depth) {
    const QByteArray utf8 = text.toUtf8();
    const QString fixed = QCoreApplication::translate(context, utf8.constData());
    if (fixed != text || depth >= kMaxNesting)
        return fixed;
    for (const char* source : templates) {
        const QString danish = QString::fromUtf8(source);
        const QString translated = QCoreApplication::translate(context, source);
        if (translated == danish)
            continue;  // not translated: the text stays as the core made it
        const QRegularExpressionMatch match = patternOf(danish).match(text);
        if (!match.hasMatch())
            continue;
        QStringList arguments;
        for (int group = 1; group <= match.lastCapturedIndex(); ++group)
            arguments << translate(context, match.captured(group), templates, depth + 1);
        return substituted(translated, arguments.size(),
                           [&](qsizetype index) { return arguments[index]; });
    }
    return text;
}

}  // namespace

QString translated(const char* context, const platform::Message& message) {
    if (message.source == nullptr)
        return QString::fromStdString(message.literal);
    const QString text = QCoreApplication::translate(context, message.source);
    return substituted(
        text, static_cast<qsizetype>(message.arguments.size()), [&](qsizetype index) {
            return translated(context, message.arguments[static_cast<std::size_t>(index)]);
        });
}

QString coreText(const char* context, std::string_view text,
                 std::span<const char* const> templates) {
    return translate(context, QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                     templates, 0);
}

}  // namespace gui
