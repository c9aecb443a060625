// «Analysér lyd…» in Sonavik's window: the analysis window opened from the menu "Lyd", and its
// tone made the document's in one step that "Rediger" takes back.
#include <QAction>
#include <QMenu>
#include <QScopedValueRollback>

#include "sonavik/editor/analysis_window.h"
#include "sonavik/editor/tform1.h"

namespace sonavik::editor {

void TForm1::addAnalysisAction(QMenu& menu) {
    QAction* action = menu.addAction(AnalysisWindow::tr("&Analysér lyd…"));
    action->setObjectName(QStringLiteral("actAnalyseLyd"));
    connect(action, &QAction::triggered, this, &TForm1::openAnalysis);
}

void TForm1::openAnalysis() {
    if (analysis_ == nullptr) {
        AnalysisWindow::Host host;
        host.volumePercent = [this] { return document_.volumePosition; };
        host.useTone = [this](const RecordedTone& tone) { return useRecordedTone(tone); };
        analysis_ = new AnalysisWindow(this, messages_, std::move(host));
        // A widget with a parent would otherwise be laid inside the form; this flag makes it a
        // window of its own, which the form still owns.
        analysis_->setWindowFlag(Qt::Window);
    }
    analysis_->show();
    analysis_->raise();
    analysis_->activateWindow();
}

bool TForm1::useRecordedTone(const RecordedTone& tone) {
    // A refusal leaves the document as it is, and the false goes back to the analysis window
    // through its host.
    if (soundPlays_)
        return false;
    {
        // Declared before the two holds, so destroyed after them: the whole change is recorded as
        // one step when the block ends, and run being false keeps it apart from its neighbours.
        // The listeners are told after that.
        const Request step(*this, nullptr, AnalysisWindow::tr("brug som klang"), false);
        const QScopedValueRollback holdTone(toneChangesHeld_, true);
        const QScopedValueRollback holdFile(documentChangesHeld_, true);
        setInstrument(withRecordedTone(document_.fileContents(), tone, decimalSeparator_));
    }
    tellToneChanged();
    documentChanged();
    return true;
}

}  // namespace sonavik::editor
