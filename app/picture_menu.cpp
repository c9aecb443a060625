/*
 * Exports one of the window's pictures to a file or prints it. The menu entries run a chooser,
 * then a file or print dialog, and hand the picture's index to exportTo or printOn, which do the
 * work and show a message when it fails. The pictures are asked for anew at each step through
 * offered, because the window can change while a dialog is open; an index is therefore checked
 * again each time.
 */
#include "app/picture_menu.h"

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <array>

#include "app/file_menu.h"
#include "app/program_window.h"
#include "gui/messages.h"

namespace app {
namespace {

using Format = PictureChoice::Format;
using Size = PictureChoice::Size;

// The order here and in kSizes must be that of the entries added to the combo boxes in
// PictureDialog: a row number is used directly as an index, so row 1 of the formats is SVG.
constexpr std::array kFormats{Format::png, Format::svg, Format::pdf};
constexpr std::array kSizes{Size::asShown, Size::twice, Size::width};

// A value not in the array gives 0, the first row. With kFormats, pdf gives 2.
template <typename T, std::size_t N>
int indexOf(const std::array<T, N>& values, T value) {
    for (std::size_t i = 0; i < N; ++i) {
        if (values[i] == value)
            return static_cast<int>(i);
    }
    return 0;
}

}  // namespace

// ------------------------------------------------------------------------------ the dialog

PictureDialog::PictureDialog(QWidget* parent, const QStringList& pictureNames, Purpose purpose)
    : QDialog(parent) {
    setObjectName(QStringLiteral("billedDialog"));
    const bool exporting = purpose == Purpose::exporting;
    setWindowTitle(exporting ? tr("Eksportér billede") : tr("Udskriv"));
    auto* form = new QFormLayout(this);

    picture_ = new QComboBox(this);
    picture_->setObjectName(QStringLiteral("billede"));
    picture_->addItems(pictureNames);
    form->addRow(tr("&Billede:"), picture_);

    // When printing, these fields all stay null; followFormat, choice and setChoice test format_
    // on behalf of them all.
    if (exporting) {
        format_ = new QComboBox(this);
        format_->setObjectName(QStringLiteral("format"));
        format_->addItems({tr("PNG – punktbillede"), tr("SVG – vektortegning med tekst"),
                           tr("PDF – en side til udskrift")});
        form->addRow(tr("&Format:"), format_);

        size_ = new QComboBox(this);
        size_->setObjectName(QStringLiteral("stoerrelse"));
        size_->addItems(
            {tr("1× – som på skærmen"), tr("2× – dobbelt så skarpt"), tr("Valgt bredde")});
        // The label is made by hand so that followFormat can grey it together with its field. The
        // buddy makes its mnemonic reach the field.
        sizeLabel_ = new QLabel(tr("&Størrelse:"), this);
        sizeLabel_->setBuddy(size_);
        form->addRow(sizeLabel_, size_);

        width_ = new QSpinBox(this);
        width_->setObjectName(QStringLiteral("bredde"));
        // The range must come before the value: a new spin box stops at 99 and would cut the
        // default 1600 down to that.
        width_->setRange(PictureChoice::kSmallestWidth, PictureChoice::kLargestWidth);
        width_->setValue(PictureChoice::kDefaultWidth);
        width_->setSuffix(tr(" punkter"));
        widthLabel_ = new QLabel(tr("B&redde:"), this);
        widthLabel_->setBuddy(width_);
        form->addRow(widthLabel_, width_);

        // Connected after the boxes are filled and width_ exists. Adding the first entry changes
        // the current index, and followFormat would then follow pointers that are still null.
        connect(format_, &QComboBox::currentIndexChanged, this, &PictureDialog::followFormat);
        connect(size_, &QComboBox::currentIndexChanged, this, &PictureDialog::followFormat);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(exporting ? tr("&Eksportér…") : tr("&Udskriv…"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Annullér"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Sets the starting state, as no signal has run it yet: PNG as shown, with the size enabled
    // and the width greyed.
    followFormat();
    picture_->setFocus();
}

// Greys the fields that do not count for the format: the size needs PNG, and the width needs PNG
// with the third size. Greyed fields keep their values, so going to SVG and back to PNG restores
// the earlier choice.
void PictureDialog::followFormat() {
    if (format_ == nullptr)
        return;
    const bool png = kFormats[format_->currentIndex()] == Format::png;
    size_->setEnabled(png);
    sizeLabel_->setEnabled(png);
    const bool width = png && kSizes[size_->currentIndex()] == Size::width;
    width_->setEnabled(width);
    widthLabel_->setEnabled(width);
}

// Greyed fields are read as well, so an SVG choice still carries a size and a width, which
// exportTo ignores. With no pictures to list the index is -1, which offered refuses.
PictureChoice PictureDialog::choice() const {
    PictureChoice choice;
    choice.picture = picture_->currentIndex();
    if (format_ != nullptr) {
        choice.format = kFormats[format_->currentIndex()];
        choice.size = kSizes[size_->currentIndex()];
        choice.widthPixels = width_->value();
    }
    return choice;
}

// Changed rows reach followFormat through the signals, so the greying keeps up. The spin box holds
// the width within its range: 9000 becomes 6000. A print dialog takes the picture alone.
void PictureDialog::setChoice(const PictureChoice& choice) {
    picture_->setCurrentIndex(choice.picture);
    if (format_ != nullptr) {
        format_->setCurrentIndex(indexOf(kFormats, choice.format));
        size_->setCurrentIndex(indexOf(kSizes, choice.size));
        width_->setValue(choice.widthPixels);
    }
}

// ------------------------------------------------------------------------------ the menu

PictureMenu::PictureMenu(ProgramWindow& window, FileMenu& files, gui::Messages& messages,
                         QString program, Pictures pictures, Subject subject)
    : window_(window),
      files_(files),
      messages_(messages),
      program_(std::move(program)),
      pictures_(std::move(pictures)),
      subject_(std::move(subject)) {
    // The real dialogs are the defaults, which setChooser and setPrintDialog replace. The choice
    // is read while the dialog still exists, and a cancelled one gives nothing.
    chooser_ = [this](const QStringList& names,
                      PictureDialog::Purpose purpose) -> std::optional<PictureChoice> {
        PictureDialog dialog(&window_, names, purpose);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.choice();
    };
    printDialog_ = [this](QPrinter& printer) {
        QPrintDialog dialog(&printer, &window_);
        dialog.setWindowTitle(tr("Udskriv"));
        return dialog.exec() == QDialog::Accepted;
    };
    files_.addSeparator();
    export_ =
        files_.addAction(tr("Eksportér &billede…"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
                         [this] { exportChosen(); });
    export_->setObjectName(QStringLiteral("eksporterBillede"));
    print_ = files_.addAction(tr("&Udskriv…"), QKeySequence::Print, [this] { printChosen(); });
    print_->setObjectName(QStringLiteral("udskriv"));
}

void PictureMenu::setChooser(Chooser chooser) {
    chooser_ = std::move(chooser);
}

void PictureMenu::setPrintDialog(PrintDialog dialog) {
    printDialog_ = std::move(dialog);
}

QString PictureMenu::fileFilter(PictureChoice::Format format) {
    switch (format) {
        case Format::svg:
            return tr("SVG-tegninger (*.svg)");
        case Format::pdf:
            return tr("PDF-dokumenter (*.pdf)");
        case Format::png:
            break;
    }
    // PNG leaves the switch to end here, so the function returns a filter on every path.
    return tr("PNG-billeder (*.png)");
}

QString PictureMenu::extension(PictureChoice::Format format) {
    switch (format) {
        case Format::svg:
            return QStringLiteral("svg");
        case Format::pdf:
            return QStringLiteral("pdf");
        case Format::png:
            break;
    }
    return QStringLiteral("png");
}

QString PictureMenu::caption() const {
    // The subject function may be empty; the caption then gets an empty subject.
    gui::SheetCaption line{program_, subject_ ? subject_() : QString(), QDate::currentDate()};
    return line.text(QLocale());
}

QString PictureMenu::svgTitle(const gui::Picture& picture) const {
    // A picture without a heading goes by its name, after the program: "harmoval: " and then the
    // name.
    const QString what = picture.heading.isEmpty() ? picture.name : picture.heading;
    return program_ + QStringLiteral(": ") + what;
}

// Asks the window for its pictures now and gives nothing when the index is outside that list, -1
// included. The list is a local copy, so the picture can be moved out of it.
std::optional<gui::Picture> PictureMenu::offered(int index) const {
    std::vector<gui::Picture> pictures = pictures_();
    if (index < 0 || index >= static_cast<int>(pictures.size()))
        return std::nullopt;
    return std::move(pictures[static_cast<std::size_t>(index)]);
}

void PictureMenu::exportChosen() {
    QStringList names;
    for (const gui::Picture& picture : pictures_())
        names << picture.name;
    const std::optional<PictureChoice> choice = chooser_(names, PictureDialog::Purpose::exporting);
    if (!choice)
        return;
    // Needed here for the suggested file name; exportTo fetches the picture again after the file
    // dialog. If it has gone already, the export ends without a message.
    const std::optional<gui::Picture> picture = offered(choice->picture);
    if (!picture)
        return;
    // A stem "x" exported as PDF is suggested as "x.pdf". An empty path back means that nothing is
    // written.
    const QString path = files_.askSavePath(
        tr("Eksportér billede"), picture->fileStem + QLatin1Char('.') + extension(choice->format),
        fileFilter(choice->format), extension(choice->format));
    if (!path.isEmpty())
        exportTo(*choice, path);
}

// True once the file is saved. Each failure shows its own message first, so callers need not
// report it.
bool PictureMenu::exportTo(const PictureChoice& choice, const QString& path) {
    const std::optional<gui::Picture> picture = offered(choice.picture);
    if (!picture) {
        messages_.show(tr("Billedet findes ikke længere i vinduet."));
        return false;
    }
    QByteArray bytes;
    switch (choice.format) {
        case Format::png: {
            // As shown is 1, twice is 2, and a chosen width gets its scale from the picture. The
            // width is clamped here too, since a choice need not come from the spin box: 9000 is
            // made as 6000, and 5 as 16.
            qreal scale = 1;
            if (choice.size == Size::twice)
                scale = 2;
            else if (choice.size == Size::width)
                scale = gui::scaleForWidth(
                    *picture, std::clamp(choice.widthPixels, PictureChoice::kSmallestWidth,
                                         PictureChoice::kLargestWidth));
            bytes = gui::pngBytes(*picture, scale);
            break;
        }
        case Format::svg:
            bytes = gui::svgBytes(*picture, svgTitle(*picture));
            break;
        case Format::pdf:
            bytes = gui::pdfBytes(*picture, gui::sheetLayout(*picture, gui::paperFor(QLocale())),
                                  caption(), svgTitle(*picture), program_);
            break;
    }
    // Empty bytes mean that the picture could not be made. This must be tested before saving, or
    // an existing file at path would be replaced by an empty one.
    if (bytes.isEmpty()) {
        messages_.show(tr("«%1» kunne ikke laves: der er ikke hukommelse nok til billedet.")
                           .arg(shownFileName(path)));
        return false;
    }
    if (const std::optional<QString> failure = saveFileAtomically(path, bytes)) {
        messages_.show(*failure);
        return false;
    }
    return true;
}

void PictureMenu::printChosen() {
    QStringList names;
    for (const gui::Picture& picture : pictures_())
        names << picture.name;
    const std::optional<PictureChoice> choice = chooser_(names, PictureDialog::Purpose::printing);
    if (!choice)
        return;
    const std::optional<gui::Picture> picture = offered(choice->picture);
    if (!picture)
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog opens, so that it starts from the paper and orientation that suit the
    // picture. What the user changes there stays in printer, which printOn then uses as it is.
    printer.setPageLayout(gui::sheetLayout(*picture, gui::paperFor(QLocale())));
    printer.setDocName(svgTitle(*picture));
    printer.setCreator(program_);
    if (!printDialog_(printer))
        return;
    printOn(printer, choice->picture);
}

// Takes one of two ways: a PDF file is built as bytes and saved like an export, while other output
// is painted on the printer.
bool PictureMenu::printOn(QPrinter& printer, int index) {
    const std::optional<gui::Picture> picture = offered(index);
    if (!picture) {
        messages_.show(tr("Billedet findes ikke længere i vinduet."));
        return false;
    }
    // "Print to file" in the dialog: the same vector page as "Eksportér billede…" writes.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        const QString path = printer.outputFileName();
        // The layout is the printer's own, not a new sheetLayout, so paper chosen in the dialog is
        // respected.
        const QByteArray bytes =
            gui::pdfBytes(*picture, printer.pageLayout(), caption(), svgTitle(*picture), program_);
        // Both failures, no bytes and a failed save, end as one text, so a single test below shows
        // it and decides the result.
        const std::optional<QString> failure =
            bytes.isEmpty() ? std::optional<QString>(tr("«%1» kunne ikke laves: der er ikke "
                                                        "hukommelse nok til billedet.")
                                                         .arg(shownFileName(path)))
                            : saveFileAtomically(path, bytes);
        if (failure)
            messages_.show(*failure);
        return !failure;
    }
    if (!gui::paintSheet(printer, *picture, caption())) {
        messages_.show(tr("Udskriften kunne ikke sendes til printeren."));
        return false;
    }
    return true;
}

}  // namespace app
