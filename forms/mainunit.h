#pragma once

#include "colour/colourscheme.h"
#include "colour/colourvalue.h"
#include "platform/colourdialog.h"

#include <QMainWindow>

#include <array>
#include <memory>

class ColourLabel;
class ContrastWindow;
class HintLine;
class PaintBox;
class QLabel;
class QRadioButton;
class TrackBar;

namespace Ui {
class TMainForm;
}

class TMainForm : public QMainWindow
{
    Q_OBJECT

public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Colour work.
    void ColorToHTML(ColourValue colour, QString &html) const;
    void ChangeMyColor(ColourValue colour);
    void SetSliders(ColourValue colour);
    void PaintRedBox(int green, int blue);
    void PaintGreenBox(int red, int blue);
    void PaintBlueBox(int red, int green);
    void ExecuteLoad();

    // Handlers.
    void FormCreate();
    void ApplicationHint();
    void Beenden1Click();
    void Info1Click();
    void Schemaladenspeichern1Click();
    void RedBarChange();
    void GreenBarChange();
    void BlueBarChange();
    void RedBoxPaint();
    void GreenBoxPaint();
    void BlueBoxPaint();
    void RObenHClick();
    void RObenSClick();
    void RMitteHClick();
    void RMitteSClick();
    void RUntenHClick();
    void RUntenSClick();
    void LObenHClick();
    void LObenSClick();
    void LMitteHClick();
    void LMitteSClick();
    void LUntenHClick();
    void LUntenSClick();
    void DialogButtonClick();
    void WebButtonClick();
    void CopyButtonClick();
    void SchemaalsCSSkopieren1Click();
    void Kontrastprfen1Click();

    // The text of a status bar panel (0: hint line, 1: current code).
    QString statusPanelText(int panel) const;
    ColourDialog &colorDialog() { return ColorDialog1; }
    // The six codes a save stores, in the order H1, S1, H2, S2, H3, S3: read from the captions, so
    // a text colour that was never changed gives the caption's "#000000".
    std::array<QString, 6> schemeCodes() const;
    // One of them (0-5, in the same order).
    QString schemeCode(int index) const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Channels
    {
        int red;
        int green;
        int blue;
    };
    Channels applySliderChange(QLabel *number, const TrackBar *bar);
    void setUpWindow();
    void setUpStatusBar();
    void connectHandlers();
    void selectComponent(int component, ColourValue colour);
    static void toggleBold(ColourLabel *label);
    void updateTabStops();

    std::unique_ptr<Ui::TMainForm> ui;
    QLabel *m_statusPanels[2] = {};
    HintLine *m_hintLine = nullptr;
    ColourDialog ColorDialog1;
    ColourScheme m_scheme;
    ContrastWindow *m_contrastWindow = nullptr;
    bool m_centred = false;
};

extern TMainForm *MainForm;

// The component the sliders edit: 1 top background, 2 top text, 3 middle background, 4 middle text,
// 5 bottom background, 6 bottom text.
extern int CurrentComponent;

// Six colours in component order, handed over by the scheme dialog for ExecuteLoad().
extern std::array<ColourValue, 6> LoadedScheme;
