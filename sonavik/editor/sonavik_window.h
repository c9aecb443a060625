#pragma once

#include <QCoreApplication>
#include <QWidget>
#include <memory>

class QAction;

namespace app {
class PictureMenu;
class ProgramWindow;
}  // namespace app

namespace gui {
class LiveKeyboard;
}

namespace sonavik::editor {

class LiveRecorder;
class TForm1;
class TonePanel;

// What Sonavik shows on the desktop: the laid-out window TForm1 at its own coordinates, and to
// its right the tone panel "Lyden", by which the window is wider. The panel is shown unless the
// pupil hid it ("Vis" -> "Lyden"), a choice kept between runs. Title, icon, modified state and
// close requests are TForm1's. In «Stor visning» the panel grows narrower and taller beside the
// laid-out area, so that the two together take the screen's proportions at the scale where the
// laid-out area's captions reach the projector's smallest text.
class SonavikWindow final : public QWidget {
    Q_DECLARE_TR_FUNCTIONS(sonavik::editor::SonavikWindow)

  public:
    explicit SonavikWindow(QWidget* parent = nullptr);
    ~SonavikWindow() override;

    TForm1& form() { return *form_; }
    TonePanel& tonePanel() { return *panel_; }

    bool tonePanelShown() const;
    // Shows or hides the panel, the window growing or shrinking at its right edge, and remembers
    // the choice for the next run.
    void setTonePanelShown(bool shown);

    // "Vis" -> "Lyden" in the program window's menu bar (and whatever menus TForm1 adds).
    void addMenus(app::ProgramWindow& window);
    // "Eksportér billede…" and "Udskriv…"; null until addMenus.
    app::PictureMenu* pictureMenu() const { return pictures_.get(); }
    // The live play and «Optag»; null until addMenus.
    gui::LiveKeyboard* liveKeyboard() const { return live_.get(); }
    LiveRecorder* recorder() const { return recorder_.get(); }
    // An instrument file given on the command line, opened by the laid-out window.
    bool openFile(const QString& path);

    // The panel's outer width beside the laid-out area in «Stor visning», at least.
    static constexpr int kLargePanelMinWidth = 290;

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void followFormSize();

    // «Stor visning»'s room for the window, and the smallest text its screen must show (none
    // while the view is off).
    QSize largeRoom_;
    int largeScreenText_ = 0;
    int largeFormText_ = 0;

    TForm1* form_ = nullptr;
    TonePanel* panel_ = nullptr;
    QAction* showPanel_ = nullptr;
    std::unique_ptr<app::PictureMenu> pictures_;
    std::unique_ptr<gui::LiveKeyboard> live_;
    std::unique_ptr<LiveRecorder> recorder_;  // after live_: it listens to it
};

}  // namespace sonavik::editor
