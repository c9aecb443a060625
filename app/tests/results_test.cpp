// The teacher's «Resultater…»: result files read into one table, those that do not read named,
// and the table written as CSV a spreadsheet reads.
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/file_menu.h"
#include "app/program_window.h"
#include "app/results_window.h"
#include "formats/result_file.h"
#include "gui/messages.h"

namespace {

// Every result lasts 125 seconds, which the CSV test expects as the plain number 125 and the table
// test as 2:05 (2 × 60 + 5).
formats::TaskResult result(std::string pupil, std::string task, int score, formats::Passed passed,
                           std::vector<std::string> answers) {
    formats::TaskResult r;
    r.pupil = std::move(pupil);
    r.task = std::move(task);
    r.score = score;
    // A result that is not judged has no maximum, and the CSV test expects both its Point and
    // Højst fields empty, although its score is 0. A judged score of 0 stays visible, as "0/10".
    r.maxScore = passed == formats::Passed::notJudged ? 0 : 10;
    r.passed = passed;
    r.finishedAt = "2027-01-12T10:15:00+01:00";
    r.seconds = 125;
    r.answers = std::move(answers);
    return r;
}

}  // namespace

// Both tests write into the one temporary folder, which is removed together with the test object,
// so file names must differ unless a file is meant to be overwritten.
class ResultsTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    QString write(const QString& name, const std::string& text) {
        QFile file(dir_.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(text.data(), static_cast<qint64>(text.size()));
        return dir_.filePath(name);
    }

  private slots:
    // Fields with the separator, a quote or a line break are quoted; whole numbers stay plain
    // for a spreadsheet to sum; the separator follows the locale's decimal point.
    void theTableIsWrittenAsCsv() {
        // The first name holds both a semicolon and quotes, and its two answers share one field,
        // parted by a line break. The second result covers the empty points of a task that is not
        // judged.
        const std::vector<formats::TaskResult> results = {
            result("Åse; \"Bo\"", "Byg klangen", 9, formats::Passed::no,
                   {"Deltone 1: 0,0 dB", "Deltone 2: -6,0 dB"}),
            result("Ib", "Hvad hører du?", 0, formats::Passed::notJudged, {"En terts"}),
        };
        // Danish writes decimals with a comma, which leaves the semicolon to part the fields;
        // British English has a decimal point, so the comma is free.
        QCOMPARE(app::csvSeparatorFor(QLocale(QLocale::Danish, QLocale::Denmark)), QChar(';'));
        QCOMPARE(app::csvSeparatorFor(QLocale(QLocale::English, QLocale::UnitedKingdom)),
                 QChar(','));
        // Compared byte for byte: the UTF-8 byte order mark, the "sep=" line, the headings, then
        // the rows. Rows end in CR LF, while the break between two answers is a bare LF inside the
        // quotes. A quote within a field is doubled.
        QCOMPARE(
            app::resultsCsv(results, QLatin1Char(';')),
            QByteArray("\xEF\xBB\xBF"
                       "sep=;\r\n"
                       "Elev;Opgave;Point;Højst;Bestået;Tidspunkt;Sekunder;Svar\r\n"
                       "\"Åse; \"\"Bo\"\"\";Byg klangen;9;10;nej;2027-01-12T10:15:00+01:00;125;"
                       "\"Deltone 1: 0,0 dB\nDeltone 2: -6,0 dB\"\r\n"
                       "Ib;Hvad hører du?;;;ikke bedømt;2027-01-12T10:15:00+01:00;125;"
                       "En terts\r\n"));
        QVERIFY(app::resultsCsv(results, QLatin1Char(','))
                    .contains("\"Deltone 1: 0,0 dB\nDeltone 2: -6,0 dB\""));
        QVERIFY(app::resultsCsv(results, QLatin1Char(',')).contains("Åse; \"\"Bo\"\"\""));
    }

    // Several files at once, in the order of task and name; a broken one is named and left out,
    // and a file added again takes its own row again.
    void resultFilesMakeOneTable() {
        // The window, the messages and the file menu are used by what is declared after them, and
        // locals are destroyed in reverse order, so this order matters.
        app::ProgramWindow shell(new QWidget);
        gui::Messages messages(&shell, QStringLiteral("Test"));
        QStringList shown;
        messages.setRecorder([&](const QString&, const QString& text) { shown << text; });
        app::FileMenu files(shell, messages, {QStringLiteral("Test"), QStringLiteral("En test.")});
        app::ResultsWindow window(files, messages);
        const QString bo =
            write("bo.opgave-resultat",
                  formats::writeResultFile(result("Bo", "Terts", 1, formats::Passed::yes, {})));
        const QString aase = write(
            "aase.opgave-resultat",
            formats::writeResultFile(result("Åse", "Terts", 0, formats::Passed::no, {"E: 400"})));
        const QString ib =
            write("ib.opgave-resultat",
                  formats::writeResultFile(result("Ib", "Akkord", 1, formats::Passed::yes, {})));
        const QString broken = write("x.opgave-resultat", "Opgaveresultat 1\nelev=Ole\n");
        // The broken file comes before the last good one, so a count of 3 also shows that reading
        // goes on after a failure.
        QCOMPARE(window.addFiles({bo, aase, broken, ib}), 3);
        QCOMPARE(shown, QStringList{QStringLiteral(
                            "«x.opgave-resultat» kan ikke åbnes: feltet \"program\" mangler.")});
        QTableWidget& table = window.table();
        QCOMPARE(table.rowCount(), 3);
        // Task comes before name: Ib was added last but is first, because "Akkord" sorts before
        // "Terts".
        const QStringList order = {table.item(0, 0)->text(), table.item(1, 0)->text(),
                                   table.item(2, 0)->text()};
        // Å last, as the Danish alphabet has it.
        QCOMPARE(order,
                 (QStringList{QStringLiteral("Ib"), QStringLiteral("Bo"), QStringLiteral("Åse")}));
        QCOMPARE(table.item(2, 2)->text(), QStringLiteral("0/10"));
        QCOMPARE(table.item(2, 3)->text(), QStringLiteral("nej"));
        QCOMPARE(table.item(2, 5)->text(), QStringLiteral("2:05"));
        QCOMPARE(table.item(2, 6)->text(), QStringLiteral("E: 400"));
        QCOMPARE(window.findChild<QLabel*>("resultatOversigt")->text(),
                 QStringLiteral("3 resultater, 2 bestået."));
        // The return value counts files read, not rows added: 1 here, while the table keeps its 3
        // rows.
        QCOMPARE(window.addFiles({bo}), 1);
        QCOMPARE(table.rowCount(), 3);

        const QString csv = dir_.filePath("klassen.csv");
        QVERIFY(window.exportTo(csv));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Five line ends: the "sep=" line, the headings and three rows.
        QCOMPARE(file.readAll().count("\r\n"), 5);
    }
};

QTEST_MAIN(ResultsTest)
#include "results_test.moc"
