#pragma once

#include <QDialog>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "consonance/curve.h"

class QComboBox;
class QLabel;

namespace app {
class ProgramWindow;
}

namespace sonavik::editor {

class TForm1;

// The dissonance curve of Sonavik's tone against itself, from the unison to the octave at the
// first note's frequency: its roughness by the sensory-dissonance model at every cent, its minima
// labelled with the nearest simple ratio, and the intervals of one chosen tuning marked on it (the
// pure ratios, or a temperament's twelve major thirds and twelve fifths) as dots on the curve.
class ConsonanceView : public QWidget {
    Q_OBJECT
  public:
    // An interval marked on the curve: its size in cents, a short label (or none), and whether it
    // is a fifth (else a third or a pure ratio).
    struct Mark {
        double cents = 0;
        QString label;
        bool fifth = false;
    };

    explicit ConsonanceView(QWidget* parent = nullptr);

    // The tone: its partials' magnitudes, the first note's frequency (> 0 to draw a curve) and the
    // rate its partials fold at.
    void setTone(const consonance::Magnitudes& magnitudes, double f0Hz, int sampleRate);
    void setMarks(std::vector<Mark> marks);

    const std::vector<double>& curve() const { return curve_; }
    const std::vector<consonance::CurveMinimum>& minima() const { return minima_; }
    const std::vector<Mark>& marks() const { return marks_; }
    double f0Hz() const { return f0Hz_; }
    // Where the plot is drawn, and the x of an interval in it.
    QRect plotRect() const;
    int xOf(double cents) const;
    // The texts drawn and their rectangles (the axis, the minima's ratios), for checks that none
    // is clipped or lies over another.
    struct Label {
        QString text;
        QRect rect;
    };
    std::vector<Label> labels() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int yOf(double roughness) const;
    double top() const;
    void describe();

    consonance::Magnitudes magnitudes_{};
    double f0Hz_ = 0;
    int sampleRate_ = 0;
    std::vector<double> curve_;
    std::vector<consonance::CurveMinimum> minima_;
    std::vector<Mark> marks_;
};

// «Konsonans»: the curve in a window of its own beside Sonavik's, with the choice of the tuning
// marked on it, redrawn whenever the tone changes (a slider, the first note, the rate).
class ConsonanceWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ConsonanceWindow(TForm1& form);

    ConsonanceView& view() { return *view_; }
    QComboBox& tuningChoice() { return *choice_; }
    // Reads the tone from the window again.
    void refresh();

  private:
    void markChosen();

    TForm1& form_;
    ConsonanceView* view_ = nullptr;
    QComboBox* choice_ = nullptr;
    QLabel* caption_ = nullptr;
};

// "Vis" -> «Konsonans…»: the window, made on first use, shown beside the program's window.
void addConsonanceMenu(app::ProgramWindow& window, TForm1& form);

}  // namespace sonavik::editor
