#pragma once

#include <QCoreApplication>
#include <QDialog>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

#include "gui/picture_export.h"

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QSpinBox;

namespace gui {
class Messages;
}

namespace app {

class FileMenu;
class ProgramWindow;

// What the pupil chose in the export dialog.
struct PictureChoice {
    enum class Format { png, svg, pdf };
    enum class Size { asShown, twice, width };

    int picture = 0;  // index into the pictures offered
    Format format = Format::png;
    Size size = Size::asShown;        // PNG only
    int widthPixels = kDefaultWidth;  // PNG with Size::width only

    static constexpr int kDefaultWidth = 1600;
    static constexpr int kSmallestWidth = 16;
    // A wider picture would need hundreds of megabytes while it is made.
    static constexpr int kLargestWidth = 6000;

    bool operator==(const PictureChoice&) const = default;
};

// The dialog of "Eksportér billede…" and "Udskriv…": which picture, and for a file its format and,
// for PNG, its size. Every control has a mnemonic on its label and Tab reaches them in order;
// Enter exports, Escape cancels.
class PictureDialog final : public QDialog {
    Q_DECLARE_TR_FUNCTIONS(app::PictureDialog)

  public:
    enum class Purpose { exporting, printing };

    PictureDialog(QWidget* parent, const QStringList& pictureNames, Purpose purpose);

    PictureChoice choice() const;
    void setChoice(const PictureChoice& choice);

  private:
    void followFormat();

    QComboBox* picture_;
    QComboBox* format_ = nullptr;
    QComboBox* size_ = nullptr;
    QSpinBox* width_ = nullptr;
    QLabel* sizeLabel_ = nullptr;
    QLabel* widthLabel_ = nullptr;
};

// "Eksportér billede…" (Ctrl+Shift+E) and "Udskriv…" (Ctrl+P) in a program's "&Filer": one of the
// window's pictures written as PNG, SVG or PDF, or printed through the desktop's print dialog.
// A PDF page and a printed sheet carry a caption line with the program, what the window shows
// (the temperament, the instrument) and the date; A4 or Letter as the user's region uses.
class PictureMenu final : public QObject {
    Q_DECLARE_TR_FUNCTIONS(app::PictureMenu)

  public:
    // The pictures the window offers now, the whole window first; what the window shows now
    // ("Pythagoræisk stemning"), for the caption.
    using Pictures = std::function<std::vector<gui::Picture>()>;
    using Subject = std::function<QString()>;

    PictureMenu(ProgramWindow& window, FileMenu& files, gui::Messages& messages, QString program,
                Pictures pictures, Subject subject);

    // The menu entries.
    void exportChosen();
    void printChosen();

    // Writes the chosen picture to path (the extension as given): nothing when it worked, or
    // the message shown (also when the choice names no picture offered).
    bool exportTo(const PictureChoice& choice, const QString& path);
    // Prints picture (index into the pictures offered) on a printer already set up.
    bool printOn(QPrinter& printer, int picture);

    // The caption line of a sheet today, in the user's language.
    QString caption() const;

    // Seams for tests: what asks for the picture and format (nothing: cancelled), and the print
    // dialog (whether the pupil chose to print).
    using Chooser = std::function<std::optional<PictureChoice>(const QStringList& names,
                                                               PictureDialog::Purpose purpose)>;
    void setChooser(Chooser chooser);
    using PrintDialog = std::function<bool(QPrinter& printer)>;
    void setPrintDialog(PrintDialog dialog);

    QAction* exportAction() const { return export_; }
    QAction* printAction() const { return print_; }

    static QString fileFilter(PictureChoice::Format format);
    static QString extension(PictureChoice::Format format);

  private:
    QString svgTitle(const gui::Picture& picture) const;
    std::optional<gui::Picture> offered(int index) const;

    ProgramWindow& window_;
    FileMenu& files_;
    gui::Messages& messages_;
    QString program_;
    Pictures pictures_;
    Subject subject_;
    Chooser chooser_;
    PrintDialog printDialog_;
    QAction* export_ = nullptr;
    QAction* print_ = nullptr;
};

}  // namespace app
