#pragma once

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <QXmlStreamReader>
#include <vector>

namespace gui::testing {

// The Danish texts a translation (.ts) translates: every source whose translation differs from it,
// a template's placeholders (%1 ...) standing for any text. A text the user sees in the
// translated window must match none of them.
class DanishSources {
  public:
    explicit DanishSources(const QString& tsPath) {
        QFile file(tsPath);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QXmlStreamReader xml(&file);
        QString source;
        while (!xml.atEnd()) {
            if (!xml.readNextStartElement())
                continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                const QString translation = xml.readElementText();
                if (!translation.isEmpty() && translation != source && !source.trimmed().isEmpty())
                    add(source);
            }
        }
    }

    qsizetype size() const { return patterns_.size(); }

    // The Danish source text matches, or an empty string.
    QString match(const QString& shown) const {
        for (std::size_t i = 0; i < patterns_.size(); ++i) {
            if (patterns_[i].match(shown).hasMatch())
                return sources_[i];
        }
        return {};
    }

  private:
    void add(const QString& source) {
        static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
        QString pattern = QStringLiteral("^");
        qsizetype at = 0;
        for (auto it = placeholder.globalMatch(source); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            pattern += QRegularExpression::escape(source.mid(at, m.capturedStart() - at));
            pattern += QStringLiteral(".*");
            at = m.capturedEnd();
        }
        pattern += QRegularExpression::escape(source.mid(at)) + QStringLiteral("$");
        // A template that is nothing but placeholders ("%1, %2") says nothing Danish.
        if (QString(source)
                .remove(placeholder)
                .remove(QRegularExpression(QStringLiteral("[\\s,:]")))
                .isEmpty())
            return;
        sources_.push_back(source);
        patterns_.emplace_back(pattern, QRegularExpression::DotMatchesEverythingOption);
    }

    std::vector<QString> sources_;
    std::vector<QRegularExpression> patterns_;
};

// Every text the user sees or hears of window's shown widgets: captions, titles, tips, the
// lines of the memos, and what a screen reader reads (accessible names and descriptions).
inline QStringList shownTexts(QWidget* window) {
    QStringList texts{window->windowTitle()};
    const auto addOf = [&texts](QWidget* w) {
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        if (auto* box = qobject_cast<QGroupBox*>(w))
            texts << box->title();
        if (auto* memo = qobject_cast<QPlainTextEdit*>(w))
            texts << memo->toPlainText().split(QLatin1Char('\n'));
        texts << w->toolTip();
        if (QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w)) {
            texts << accessible->text(QAccessible::Name)
                  << accessible->text(QAccessible::Description);
        }
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isVisible())
            addOf(w);
    }
    texts.removeAll(QString());
    return texts;
}

// Every caption of a menu bar's menus, their entries and submenus, as the pupil reads them when
// opening them (the menus themselves are hidden until then).
inline QStringList menuTexts(const QMenuBar* bar) {
    QStringList texts;
    const auto addOf = [&texts](const auto& self, const QList<QAction*>& actions) -> void {
        for (const QAction* action : actions) {
            if (action->isSeparator())
                continue;
            texts << action->text() << action->toolTip() << action->statusTip();
            if (action->menu() != nullptr)
                self(self, action->menu()->actions());
        }
    };
    addOf(addOf, bar->actions());
    texts.removeAll(QString());
    return texts;
}

}  // namespace gui::testing
