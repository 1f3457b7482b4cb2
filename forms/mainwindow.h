#pragma once

#include "colour/colourvision.h"
#include "colour/oklch.h"
#include "formats/schemeformat.h"
#include "model/colourscheme.h"
#include "platform/colourdialog.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <utility>

class ColourLabel;
class ColourPanel;
class ColourVisionSimulation;
class HintLine;
class QAction;
class QLabel;
class QUndoStack;
class QRadioButton;
class TrackBar;

namespace Ui {
class MainWindow;
}

// The main window: three channel sliders with their gradient strips mix the colour of the part of
// the scheme that is selected below them, and the page mock-up beside them shows the whole scheme.
// The window is a view of the scheme: every colour it shows comes from the scheme, and the sliders
// change it through the scheme's setters. The dialogs and the contrast window are opened by the
// program's start-up code on the requests this window signals. The page mock-up is painted as the
// colour-vision simulation chooses (the "Ansicht" menu sets it); everything else shows the real
// colours.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    using Part = ColourScheme::Part;
    // How the three sliders mix: as red, green and blue (at start), or as OKLCH lightness,
    // chroma and hue.
    enum class Mixing { Rgb, OkLch };

    // Every change the window makes to the scheme is a command on undoStack.
    MainWindow(ColourScheme *scheme, ColourVisionSimulation *simulation, QUndoStack *undoStack,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    ColourScheme *scheme() const { return m_scheme; }
    ColourVisionSimulation *simulation() const { return m_simulation; }
    QUndoStack *undoStack() const { return m_undoStack; }

    // The part the sliders edit.
    Part selectedPart() const { return m_selectedPart; }
    // Checks the part's radio button; a part not selected yet then moves the sliders to its
    // colour.
    void selectPart(Part part);

    // Moves the sliders to a colour, red first, then green, then blue (in OKLCH mixing: to its
    // coordinates rounded to the sliders' steps, lightness first). Each slider that moves raises
    // its change, which gives the selected part the slider colour at that moment.
    void moveSlidersTo(const QColor &colour);
    // The colour the three sliders stand at. In OKLCH mixing, sliders moved to a colour stand
    // for that colour until one of them moves, even where their rounded coordinates map to a
    // neighbour.
    QColor sliderColour() const;

    Mixing mixing() const { return m_mixing; }
    // Switches the sliders to another mixing; they move to the selected part's colour, and the
    // scheme stays as it is.
    void setMixing(Mixing mixing);

    // After a scheme was loaded into the scheme: the top background becomes the selected part.
    void showLoadedScheme();

    // The texts of the status bar: the hint line and the selected part's code.
    QString hintText() const;
    QString codeText() const;

    ColourDialog &colourDialog() { return m_colourDialog; }

    // Gives the selected part a colour the user entered as text, as one step ("Farbwert
    // eingeben").
    void enterColour(const QColor &colour);

    // The folder the export and import dialogs open in: the last one used in this session.
    QString exchangeDirectory() const { return m_exchangeDirectory; }

public slots:
    // Writes the scheme to the file at path in format. A failure is shown, naming the file.
    bool exportTo(const QString &path, SchemeFormat::Format format);
    // Sets the parts that the file at path sets, as one step ("Schema importieren"), whatever
    // its format. A file that cannot be read, or sets no part, is shown and changes nothing.
    bool importFrom(const QString &path);

signals:
    void aboutBoxRequested();
    void schemeDialogRequested();
    void contrastWindowRequested();
    // The colour entry dialog is asked for; its colour comes back through enterColour().
    void colourEntryRequested();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What shows one part of the scheme on the page.
    struct PartView
    {
        QRadioButton *radio;
        ColourLabel *caption;
        QString captionPrefix;
    };

    void setUpWindow();
    void setUpStatusBar();
    void setUpAccessibility();
    void connectControls();

    void onSchemeChanged(ColourScheme::Parts parts);
    void showPart(Part part);
    void paintPart(Part part);
    void onSimulationChanged();
    void showSelectedCode();
    void describeArea(int area);
    void followSelectedPart();

    void onSliderChanged(int channel, QLabel *valueLabel, const TrackBar *slider);
    void onRedSliderChanged();
    void onGreenSliderChanged();
    void onBlueSliderChanged();
    void showSliderColour();
    void showSliderNumbers();
    std::array<int, 3> sliderPositions() const;
    OkLch sliderCoordinates() const;
    void moveOkLchSlidersTo(const QColor &colour);
    void onRadioToggled(Part part, bool checked);

    void chooseColourInDialog();
    void snapToWebSafeColour();
    void copyCodeToClipboard();
    void copySchemeAsCss();
    void pasteSchemeFromCss();
    void pasteColour();
    void exportScheme();
    void importScheme();
    void showNotice(const QString &notice);
    void setUpUndoActions();
    void showUndoState();
    void changeSelectedPart(const QColor &colour, const QString &text);
    void endSliderRun();
    void toggleBold(ColourLabel *caption);
    void showHint();

    const PartView &viewOf(Part part) const { return m_partViews[size_t(part)]; }

    std::unique_ptr<Ui::MainWindow> ui;
    ColourScheme *m_scheme;
    ColourVisionSimulation *m_simulation;
    // The "Ansicht" menu's items and what each chooses.
    std::array<std::pair<QAction *, ColourVision::Deficiency>, 5> m_deficiencyActions {};
    std::array<std::pair<QAction *, int>, 3> m_strengthActions {};
    Mixing m_mixing = Mixing::Rgb;
    // In OKLCH mixing: the positions the sliders were last moved to from a colour, and that
    // colour, which they stand for at these positions.
    std::array<int, 3> m_heldPositions { -1, -1, -1 };
    QColor m_heldColour;
    // The widths of the number labels above the sliders: for "255", and for "0,150".
    int m_rgbNumberWidth = 0;
    int m_okLchNumberWidth = 0;
    // The sliders' hints in RGB mixing, as the form gives them.
    std::array<QString, 3> m_rgbSliderHints;
    QUndoStack *m_undoStack;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    Part m_selectedPart = Part::TopBackground;
    std::array<PartView, ColourScheme::partCount> m_partViews;
    std::array<ColourPanel *, 3> m_areas {};
    QLabel *m_hintPanel = nullptr;
    QLabel *m_codePanel = nullptr;
    HintLine *m_hintLine = nullptr;
    ColourDialog m_colourDialog;
    QString m_exchangeDirectory;
    // Set while the sliders follow a colour the scheme got from elsewhere: their changes then
    // show the colour on the sliders and strips but do not write it back.
    bool m_followingScheme = false;
    // Set while a newly selected part's colour passes through the sliders and back: the part gets
    // each slider colour, which is no step, as it ends where it began.
    bool m_selecting = false;
    // The run of one slider's changes that the next change continues, and whether a slider's
    // change is being pushed (so the stack's new index does not end the run).
    quint64 m_sliderRun = 0;
    bool m_pushingSliderChange = false;
    bool m_centred = false;
};
