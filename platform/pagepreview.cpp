/*
 * Maps six part numbers to the widgets of a mock page and keeps their texts and colours current.
 * The constructor fills the caption and area tables that the part methods index. showPart() sets
 * the code text and hands the colour to paintPart(), which called alone recolours without touching
 * any text.
 */
#include "platform/pagepreview.h"
#include "ui_pagepreview.h"

#include "platform/accessiblenames.h"
#include "platform/applicationsetup.h"
#include "platform/colourlabel.h"
#include "platform/colourpanel.h"
#include "platform/guarded.h"

PagePreview::PagePreview(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::PagePreview>())
{
    ui->setupUi(this);
    // Indexed by part number, so the order is fixed: area n has its background caption at 2n and
    // its text caption at 2n + 1.
    m_captions
        = { ui->topBackgroundCaption, ui->topTextCaption,          ui->middleBackgroundCaption,
            ui->middleTextCaption,    ui->bottomBackgroundCaption, ui->bottomTextCaption };
    m_areas = { ui->topArea, ui->middleArea, ui->bottomArea };

    const QFont font = ApplicationSetup::formFont(13);
    const QString hint = ui->topBackgroundCaption->statusTip();
    for (ColourLabel *caption : m_captions) {
        caption->setFont(font);
        caption->adjustSize();
        AccessibleNames::apply({ { caption, {}, hint } });
        connect(caption, &ColourLabel::clicked, this, &PagePreview::captionClicked);
        // Qt runs slots in connection order, so captionClicked() is raised before the weight
        // changes.
        connect(caption, &ColourLabel::clicked, this,
                [this, caption] { guarded([this, caption] { toggleBold(caption); }); });
    }
    AccessibleNames::apply({
        { this, QStringLiteral("Vorschau") },
        { ui->topArea, QStringLiteral("Oben") },
        { ui->middleArea, QStringLiteral("Mitte") },
        { ui->bottomArea, QStringLiteral("Unten") },
    });
}

// Defined here, where Ui::PagePreview is complete, because unique_ptr must be able to delete it.
PagePreview::~PagePreview() = default;

// part must be 0 to 5; the array lookups do not check it.
void PagePreview::showPart(int part, const QString &code, const QColor &seen)
{
    m_captions[size_t(part)]->setCaption(
        (isText(part) ? QStringLiteral("Schrift: ") : QStringLiteral("Hintergrund: ")) + code);
    paintPart(part, seen);
    // What a screen reader says for the area: its background and text captions.
    const int area = areaOf(part);
    // Part 3, for example, gives area 1 and joins captions 2 and 3.
    m_areas[size_t(area)]->setAccessibleDescription(m_captions[size_t(2 * area)]->caption()
                                                    + QLatin1String(", ")
                                                    + m_captions[size_t(2 * area + 1)]->caption());
}

// A text colour paints both captions of its area; a background colour the area.
void PagePreview::paintPart(int part, const QColor &seen)
{
    const int area = areaOf(part);
    if (isText(part)) {
        m_captions[size_t(2 * area)]->setTextColour(seen);
        m_captions[size_t(part)]->setTextColour(seen);
    } else {
        m_areas[size_t(area)]->setColour(seen);
    }
}

void PagePreview::toggleBold(ColourLabel *caption)
{
    QFont font = caption->font();
    font.setBold(!font.bold());
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    caption->setFont(font);
}
