#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

#include "formats/result_file.h"

class QTableWidget;
class QLabel;

namespace gui {
class Messages;
}

namespace app {

class FileMenu;

// The class's results as separators and quotes put them in a CSV file, UTF-8 with a byte-order
// mark (so that spreadsheet programs read æ, ø and å right), a first line "sep=;" naming the
// separator, a header row and one row per result; a field holding the separator, a quote or a
// line break is quoted, its quotes doubled. separator: ';' where the desktop writes decimals
// with a comma (Danish), ',' otherwise.
QByteArray resultsCsv(const std::vector<formats::TaskResult>& results, QChar separator);
// The separator for the user's locale: ';' where its decimal point is a comma.
QChar csvSeparatorFor(const QLocale& locale);

// «Resultater…»: the result files a teacher collected, one row each (name, task, score, passed,
// when, how long, the answers), sorted by task and name; «Tilføj filer…» adds more, «Eksportér
// CSV…» writes the table for a spreadsheet.
class ResultsWindow final : public QDialog {
    Q_OBJECT

  public:
    // Multi-selection of result files; tests replace it.
    using ChooseFiles = std::function<QStringList()>;
    ResultsWindow(FileMenu& files, gui::Messages& messages, QWidget* parent = nullptr);

    void setChooseFiles(ChooseFiles choose) { choose_ = std::move(choose); }
    // Reads each file; those that do not read are named in one message and left out. A file
    // already in the table is read again in its place. How many were added.
    int addFiles(const QStringList& paths);
    const std::vector<formats::TaskResult>& results() const { return results_; }
    QTableWidget& table() { return *table_; }
    bool exportTo(const QString& path);
    void addChosen();
    void exportChosen();

    static QStringList headers();

  private:
    void refill();

    FileMenu& files_;
    gui::Messages& messages_;
    ChooseFiles choose_;
    std::vector<formats::TaskResult> results_;
    QStringList paths_;
    QTableWidget* table_ = nullptr;
    QLabel* summary_ = nullptr;
};

}  // namespace app
