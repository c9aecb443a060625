#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QDialog;
class QTextBrowser;
class QWidget;

namespace app {

class ProgramWindow;

// A program's guide («Vejledning»): an HTML page in Danish and one in English that the program
// carries (:/guide/guide/<program>.da.html and .en.html, from docs/guide/, their pictures from
// docs/), shown in a help window with its contents; F1 opens it at the section the focused
// control belongs to, and "Hvad er det?" (Shift+F1) tells of any control in a line of its own.
class Guide final : public QObject {
    Q_DECLARE_TR_FUNCTIONS(app::Guide)

  public:
    // A section of the guide: its anchor in the page ("stemninger") and what "Hvad er det?"
    // says of the controls that belong to it (Danish; translated in the program's context).
    struct Section {
        const char* anchor;
        QString whatsThis;
    };
    // Which section a control belongs to: its anchor, or empty for the guide's beginning.
    using SectionOf = std::function<QString(const QWidget&)>;

    // program: the page's name ("harmoval"); sections: every section a control belongs to.
    Guide(ProgramWindow& window, QString program, std::vector<Section> sections,
          SectionOf sectionOf);

    // «Vejledning» (F1) and «Hvad er det?» (Shift+F1) at the top of "&Hjælp"; and every control
    // of the window, and of every window it opens once that is shown, that takes the focus or a
    // click and has no text of its own, is given its section's "Hvad er det?" text.
    void addMenus();
    void describeControls(QWidget& root) const;

    // The page in the user's language.
    QString pageUrl() const;
    // Opens the help window at the section of control (null: the beginning), or raises it.
    void openAt(const QWidget* control);
    void openAtSection(const QString& anchor);
    // The section the control or the nearest of its parents belongs to.
    QString sectionFor(const QWidget* control) const;

    // The help window's browser, once opened (for tests).
    QTextBrowser* browser() const { return browser_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    ProgramWindow& window_;
    QSet<const QObject*> described_;
    QString program_;
    std::vector<Section> sections_;
    SectionOf sectionOf_;
    QDialog* dialog_ = nullptr;
    QTextBrowser* browser_ = nullptr;
};

}  // namespace app
