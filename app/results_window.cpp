/*
 * Gathers pupils' task results from files, lists them in a table and writes them out as CSV.
 * addFiles() parses each file into results_ and its path into paths_, two lists where the same
 * index means the same file. refill() sorts both in one order and rebuilds the table from
 * results_, so it has to follow any change to them. The table and the CSV both start from rowOf(),
 * whose cell order must match headers(), and resultsCsv() then edits some columns by number.
 * Export reads results_, not the table's cells.
 */
#include "app/results_window.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/file_menu.h"
#include "app/task_band.h"
#include "app/task_text.h"
#include "gui/messages.h"

namespace app {
namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// notJudged leaves the switch by break and shares the last return, which also gives a value for
// anything that matches no case.
QString passedText(formats::Passed passed) {
    switch (passed) {
        case formats::Passed::yes:
            return ResultsWindow::tr("ja");
        case formats::Passed::no:
            return ResultsWindow::tr("nej");
        case formats::Passed::notJudged:
            break;
    }
    return ResultsWindow::tr("ikke bedømt");
}

// A maximum of 0 means that nothing was scored and gives a dash; a score of 0 out of 5 is still
// written "0/5".
QString scoreText(const formats::TaskResult& r) {
    return r.maxScore == 0 ? QStringLiteral("–")
                           : QStringLiteral("%1/%2").arg(r.score).arg(r.maxScore);
}

// Minutes are not folded into hours, and seconds are padded to two digits: 125 gives "2:05", 3725
// gives "62:05".
QString durationText(int seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Seven cells in the order of headers(). resultsCsv() replaces cells by position, so moving one
// here means changing its indexes too. Several answers share one cell, a line each, and those line
// breaks make csvField() quote it.
QStringList rowOf(const formats::TaskResult& r) {
    QStringList answers;
    for (const std::string& a : r.answers)
        answers << fromUtf8(a);
    return {fromUtf8(r.pupil),
            fromUtf8(r.task),
            scoreText(r),
            passedText(r.passed),
            fromUtf8(r.finishedAt),
            durationText(r.seconds),
            answers.join(QStringLiteral("\n"))};
}

// Text without a separator, quote or line break passes unchanged. With ';' as separator, a;"b"
// becomes "a;""b""".
QString csvField(const QString& text, QChar separator) {
    if (!text.contains(separator) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    // Inner quotes are doubled before the outer pair is added; the other way round the outer pair
    // would be doubled as well.
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

}  // namespace

QStringList ResultsWindow::headers() {
    return {tr("Elev"),      tr("Opgave"), tr("Point"), tr("Bestået"),
            tr("Tidspunkt"), tr("Tid"),    tr("Svar")};
}

QChar csvSeparatorFor(const QLocale& locale) {
    return locale.decimalPoint() == QStringLiteral(",") ? QLatin1Char(';') : QLatin1Char(',');
}

QByteArray resultsCsv(const std::vector<formats::TaskResult>& results, QChar separator) {
    // Written directly and not through line(), since csvField() would see the separator in it and
    // quote the whole field.
    QString out = QStringLiteral("sep=") + separator + QStringLiteral("\r\n");
    const auto line = [&](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields)
            quoted << csvField(f, separator);
        out += quoted.join(separator) + QStringLiteral("\r\n");
    };
    // The score in two columns of whole numbers, which a spreadsheet can sum.
    QStringList header = ResultsWindow::headers();
    // The header gets the same edits by position as each row below: the score stays at 2, the
    // maximum goes in at 3, and that pushes the duration from 5 to 6. The insertion must therefore
    // come before the replacement at 6.
    header.replace(2, ResultsWindow::tr("Point"));
    header.insert(3, ResultsWindow::tr("Højst"));
    header.replace(6, ResultsWindow::tr("Sekunder"));
    line(header);
    for (const formats::TaskResult& r : results) {
        QStringList row = rowOf(r);
        // An unscored result leaves both cells empty instead of taking the table's dash, so the
        // columns hold nothing but numbers. A score of 0 out of 5 still gives 0 and 5.
        row.replace(2, r.maxScore == 0 ? QString() : QString::number(r.score));
        row.insert(3, r.maxScore == 0 ? QString() : QString::number(r.maxScore));
        // Whole seconds, so 125 stands here where the table shows "2:05".
        row.replace(6, QString::number(r.seconds));
        line(row);
    }
    return QByteArray("\xEF\xBB\xBF") + out.toUtf8();
}

// files and messages are kept as references and must outlive the window.
ResultsWindow::ResultsWindow(FileMenu& files, gui::Messages& messages, QWidget* parent)
    : QDialog(parent), files_(files), messages_(messages) {
    setObjectName(QStringLiteral("resultater"));
    setWindowTitle(tr("Resultater"));
    resize(860, 420);
    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(0, static_cast<int>(headers().size()), this);
    table_->setObjectName(QStringLiteral("resultatTabel"));
    table_->setHorizontalHeaderLabels(headers());
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->verticalHeader()->setVisible(false);
    layout->addWidget(table_);
    auto* row = new QHBoxLayout;
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("resultatOversigt"));
    row->addWidget(summary_, 1);
    auto* add = new QPushButton(tr("&Tilføj filer…"), this);
    add->setObjectName(QStringLiteral("resultatTilfoej"));
    connect(add, &QPushButton::clicked, this, &ResultsWindow::addChosen);
    row->addWidget(add);
    auto* csv = new QPushButton(tr("&Eksportér CSV…"), this);
    csv->setObjectName(QStringLiteral("resultatCsv"));
    connect(csv, &QPushButton::clicked, this, &ResultsWindow::exportChosen);
    row->addWidget(csv);
    auto* close = new QPushButton(tr("&Luk"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(close);
    layout->addLayout(row);
    // The default chooser, which setChooseFiles() can replace. A cancelled dialog gives an empty
    // list, and addChosen() takes that as nothing to do.
    choose_ = [this] {
        QFileDialog dialog(this, tr("Åbn resultater"), QString(), TaskBand::resultFilter());
        dialog.setFileMode(QFileDialog::ExistingFiles);
        fitFileDialog(dialog);
        return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
    };
    // Needs table_ and summary_ in place; with no results yet it puts the invitation to add files
    // in the summary.
    refill();
}

// A file that fails is noted and skipped, and the rest are still read. The count includes files
// read again: of three paths, one unreadable, one already listed and one new, it returns 2.
int ResultsWindow::addFiles(const QStringList& paths) {
    QStringList problems;
    int added = 0;
    for (const QString& path : paths) {
        const auto bytes = readWholeFile(path, formats::kResultFileMaxBytes);
        if (const auto* problem = std::get_if<QString>(&bytes)) {
            problems << *problem;
            continue;
        }
        const QByteArray& data = std::get<QByteArray>(bytes);
        const auto read = formats::readResultFile(std::string_view(data.constData(), data.size()));
        if (const auto* error = std::get_if<formats::TaskFileError>(&read)) {
            problems << TaskText::fileError(path, *error);
            continue;
        }
        // The absolute path identifies a file, so a relative and a full spelling of it meet in one
        // row. Symbolic links are not resolved: a file reached through a link counts as another
        // one.
        const QString absolute = QFileInfo(path).absoluteFilePath();
        // The position found in paths_ is used in results_ as well, which holds only while the two
        // lists are in step. As paths_ grows inside the loop, a path given twice in one call also
        // ends up as one row.
        if (const qsizetype at = paths_.indexOf(absolute); at >= 0) {
            results_[static_cast<std::size_t>(at)] = std::get<formats::TaskResult>(read);
        } else {
            paths_ << absolute;
            results_.push_back(std::get<formats::TaskResult>(read));
        }
        ++added;
    }
    // Comes before the message, so the files that did read are already in the table when the
    // problems are shown.
    refill();
    if (!problems.isEmpty())
        messages_.show(problems.join(QLatin1Char('\n')));
    return added;
}

void ResultsWindow::refill() {
    // By task, then by name, as a teacher reads down a class list.
    std::vector<std::size_t> order(results_.size());
    // Indexes are sorted instead of the results, so that one order can be applied to both lists:
    // an order of 2, 0, 1 puts results_[2] and paths_[2] first.
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Stable, so results with the same task and name keep the order they had, also over repeated
    // refills.
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        const QString ta = fromUtf8(results_[a].task), tb = fromUtf8(results_[b].task);
        if (const int c = QString::localeAwareCompare(ta, tb); c != 0)
            return c < 0;
        return QString::localeAwareCompare(fromUtf8(results_[a].pupil),
                                           fromUtf8(results_[b].pupil)) < 0;
    });
    std::vector<formats::TaskResult> sorted;
    QStringList sortedPaths;
    for (const std::size_t i : order) {
        sorted.push_back(results_[i]);
        sortedPaths << paths_[static_cast<qsizetype>(i)];
    }
    results_ = std::move(sorted);
    paths_ = sortedPaths;
    // Rows left from the last fill are reused: the table owns its items, and setItem() below
    // deletes the one it replaces.
    table_->setRowCount(static_cast<int>(results_.size()));
    int passed = 0;
    for (std::size_t r = 0; r < results_.size(); ++r) {
        const QStringList cells = rowOf(results_[r]);
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setToolTip(cells[c]);
            table_->setItem(static_cast<int>(r), c, item);
        }
        // Results that were not judged count in the total of the summary but not among the passed.
        passed += results_[r].passed == formats::Passed::yes ? 1 : 0;
    }
    table_->resizeColumnsToContents();
    summary_->setText(results_.empty()
                          ? tr("Ingen resultater endnu: tilføj elevernes resultatfiler.")
                          : tr("%1 resultater, %2 bestået.").arg(results_.size()).arg(passed));
}

void ResultsWindow::addChosen() {
    const QStringList paths = choose_();
    if (!paths.isEmpty())
        addFiles(paths);
}

void ResultsWindow::exportChosen() {
    const QString path = files_.askSavePath(tr("Eksportér CSV"), tr("resultater.csv"),
                                            tr("CSV-filer (*.csv)"), QStringLiteral("csv"));
    if (!path.isEmpty())
        exportTo(path);
}

// Writes the results in the order the table was last sorted. saveFileAtomically() hands back a
// text when something went wrong; it is shown here, so a caller needs only the false.
bool ResultsWindow::exportTo(const QString& path) {
    if (const auto problem =
            saveFileAtomically(path, resultsCsv(results_, csvSeparatorFor(QLocale())))) {
        messages_.show(*problem);
        return false;
    }
    return true;
}

}  // namespace app
