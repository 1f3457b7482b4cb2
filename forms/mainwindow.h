#pragma once

#include "colour/colourvision.h"
#include "colour/mixingchannel.h"
#include "formats/colournotation.h"
#include "model/colourscheme.h"
#include "model/schemepages.h"
#include "platform/channelsliders.h"
#include "platform/colourdialog.h"
#include "platform/screencolourpicker.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <utility>

class ColourVisionSimulation;
class HintLine;
class QAction;
class QLabel;
class QUndoStack;
class QRadioButton;

namespace Ui {
class MainWindow;
}

// The main window: three channel sliders with their gradient strips mix the colour of the part of
// the scheme that is selected below them, and the page mock-up beside them shows the whole scheme.
// The window is a view of the scheme: every colour it shows comes from the scheme, and every change
// it makes is a command on the undo stack. Selecting a part only moves the sliders to its colour.
// The dialogs and the contrast window are opened by the program's start-up code on the requests
// this window signals. The page mock-up is painted as the colour-vision simulation chooses (the
// "Ansicht" menu sets it); everything else shows the real colours.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    using Part = ColourScheme::Part;

    // Every change the window makes to the scheme is a command on undoStack. The window shows and
    // edits the pages' shown page.
    MainWindow(SchemePages *pages, ColourVisionSimulation *simulation, QUndoStack *undoStack,
               QWidget *parent = nullptr);
    ~MainWindow() override;

    SchemePages *pages() const { return m_pages; }
    // The page the window shows.
    ColourScheme *scheme() const { return m_scheme; }
    ColourVisionSimulation *simulation() const { return m_simulation; }
    QUndoStack *undoStack() const { return m_undoStack; }

    // The part the sliders edit.
    Part selectedPart() const { return m_selectedPart; }

    // After a scheme was loaded into the scheme: the top background becomes the selected part.
    void showLoadedScheme();

    // Gives the selected part a colour the user entered as text, as one step ("Farbwert
    // eingeben").
    void enterColour(const QColor &colour);

    // Gives the scheme the dark page derived from its light page for the contrast target (a
    // ratio) and the simulation to reach it under too, as one step ("Dunkle Variante ableiten"),
    // and shows it.
    void deriveDarkPage(double target, const ColourVision &alsoAsSeen);

    // Shows a notice in the hint panel until the next hint replaces it; a screen reader speaks
    // it.
    void showNotice(const QString &notice);

signals:
    void aboutBoxRequested();
    void schemeDialogRequested();
    void contrastWindowRequested();
    // The colour entry dialog is asked for; its colour comes back through enterColour().
    void colourEntryRequested();
    // A dark page is to be derived; it comes back through deriveDarkPage(), with the contrast
    // window's target.
    void darkPageRequested();
    // The scheme is to be exported or imported as a file of an exchange format.
    void exportRequested();
    void importRequested();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUpWindow();
    void setUpStatusBar();
    void setUpAccessibility();
    void connectControls();

    void onSchemeChanged(ColourScheme::Parts parts);
    void onShownPageChanged();
    void choosePage(SchemePages::Page page);
    void showPageChoice();
    void showPart(Part part);
    void onSimulationChanged();
    void showSelectedCode();
    void followSelectedPart();

    void onChannelChanged(MixingChannel::Id channel);
    void setMixing(ChannelSliders::Mixing mixing);
    void selectPart(Part part);
    void onRadioToggled(Part part, bool checked);

    void chooseColourInDialog();
    void snapToWebSafeColour();
    void copyCodeToClipboard();
    void copyColourAs(ColourNotation::Notation notation);
    void pickColourFromScreen();
    void showPickAvailability();
    void copySchemeAsCss();
    void pasteSchemeFromCss();
    void pasteColour();
    void setUpUndoActions();
    void showUndoState();
    void changeSelectedPart(const QColor &colour, const QString &text);
    void endSliderRun();
    void showHint();

    std::unique_ptr<Ui::MainWindow> ui;
    SchemePages *m_pages;
    // The shown page.
    ColourScheme *m_scheme;
    ColourVisionSimulation *m_simulation;
    // The "Ansicht" menu's items and what each chooses.
    std::array<std::pair<QAction *, ColourVision::Deficiency>, 5> m_deficiencyActions {};
    std::array<std::pair<QAction *, int>, 3> m_strengthActions {};
    QUndoStack *m_undoStack;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    Part m_selectedPart = Part::TopBackground;
    // The radio buttons that select the parts, in part order.
    std::array<QRadioButton *, ColourScheme::partCount> m_radios {};
    QLabel *m_hintPanel = nullptr;
    QLabel *m_codePanel = nullptr;
    HintLine *m_hintLine = nullptr;
    ColourDialog m_colourDialog;
    ScreenColourPicker *m_screenPicker = nullptr;
    // The pick's item as the form gives its hint, for when picking works.
    QString m_pickHint;
    // The run of one slider's changes that the next change continues, and whether a slider's
    // change is being pushed (so the stack's new index does not end the run).
    quint64 m_sliderRun = 0;
    bool m_pushingSliderChange = false;
    bool m_centred = false;
};
