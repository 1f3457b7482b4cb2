/*
 * Paints a contrast row from kept pictures and describes its parts to assistive technology. The
 * setters store a new value, mark a picture it spoils as stale and ask for a repaint; paintEvent
 * renders what is stale within the dirty region and copies it into place. At a device pixel ratio
 * of 1 the frame's right edge, the gap and the ratio are copied as one strip; at other ratios
 * paintFine draws the row without the strip. Changes of sample colours, ratio and verdicts go
 * through markChanged, which collects them while a ChangeScope lives.
 */
#include "platform/contrastrow.h"

#include "colour/systemcolours.h"

#include <algorithm>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>

namespace {
// Counted from the sample's outer edge, so the frame's pixel is part of it.
constexpr int textIndent = 6;

// One part of a row for assistive technology: a text or the sample, with the row's name and
// description of it and its place on the screen.
class PartAccessible : public QAccessibleInterface
{
public:
    PartAccessible(ContrastRow *row, int part)
        : m_row(row)
        , m_part(part)
    {
    }

    // A client may still hold this interface after the row is destroyed. The QPointer is null by
    // then, and the methods below return empty values.
    bool isValid() const override { return m_row; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_row ? m_row->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_row.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        if (!m_row)
            return {};
        if (t == QAccessible::Name)
            return m_row->partName(m_part);
        if (t == QAccessible::Description)
            return m_row->partDescription(m_part);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!m_row)
            return {};
        const QRect part = m_row->partRect(m_part);
        // partRect is in the row's coordinates, while assistive technology expects a place on the
        // screen.
        return QRect(m_row->mapToGlobal(part.topLeft()), part.size());
    }
    QAccessible::Role role() const override
    {
        return m_part == ContrastRow::Sample ? QAccessible::Graphic : QAccessible::StaticText;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !m_row || !m_row->isVisible();
        return state;
    }

private:
    QPointer<ContrastRow> m_row;
    int m_part;
};

// The row for assistive technology: its parts are its children.
class RowAccessible : public QAccessibleWidget
{
public:
    explicit RowAccessible(ContrastRow *row)
        : QAccessibleWidget(row, QAccessible::Grouping)
    {
    }
    ~RowAccessible() override
    {
        // child() handed the parts to Qt's accessibility cache, so they are removed from there by
        // id. An id of 0 marks a part that was not asked for.
        for (QAccessible::Id id : m_ids) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return ContrastRow::partCount; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= ContrastRow::partCount)
            return nullptr;
        // A part is created and registered at the first request. Later requests find the same
        // interface by its id, which is what lets indexOfChild compare pointers.
        QAccessible::Id &id = m_ids[size_t(index)];
        if (!id) {
            id = QAccessible::registerAccessibleInterface(
                new PartAccessible(static_cast<ContrastRow *>(widget()), index));
        }
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < ContrastRow::partCount; ++i) {
            if (m_ids[size_t(i)] && QAccessible::accessibleInterface(m_ids[size_t(i)]) == child)
                return i;
        }
        return -1;
    }

private:
    mutable std::array<QAccessible::Id, ContrastRow::partCount> m_ids {};
};

QAccessibleInterface *rowAccessibleFactory(const QString &className, QObject *object)
{
    // Qt tries the class names up the inheritance chain, so this can match for a subclass too.
    // Returning null leaves the object to other factories.
    if (className == QLatin1String("ContrastRow") && object && object->isWidgetType())
        return new RowAccessible(static_cast<ContrastRow *>(object));
    return nullptr;
}
} // namespace

ContrastRow::ContrastRow(QWidget *parent)
    : QWidget(parent)
{
    // A static local is initialised once, so the first row installs the factory and later rows do
    // not install it again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(rowAccessibleFactory);
        return true;
    }();
    Q_UNUSED(factoryInstalled);
    // Qt does not clear the background before a paint now, so paintEvent has to cover the dirty
    // pixels itself, the gaps between the parts included.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ContrastRow::setPartRects(const QRect &sample, const QRect &ratio,
                               const std::array<QRect, verdictCount> &verdicts)
{
    m_rects[Sample] = sample;
    m_rects[Ratio] = ratio;
    for (int i = 0; i < verdictCount; ++i)
        m_rects[size_t(FirstVerdict + i)] = verdicts[size_t(i)];
    // Both pictures take their size from the rectangles. The verdict pictures need no mark, as
    // verdictImage compares their size on each use.
    m_sampleTextStale = true;
    m_stripStale = true;
    update();
}

void ContrastRow::setSampleText(const QString &text)
{
    if (text == m_sampleText)
        return;
    m_sampleText = text;
    m_sampleTextStale = true;
    update(sampleInside());
}

void ContrastRow::setSampleFont(const QFont &font)
{
    // The font is stored without a comparison, so each call costs a new text picture.
    m_sampleFont = font;
    m_sampleTextStale = true;
    update(sampleInside());
}

void ContrastRow::setSample(ColourValue background, ColourValue text, const QString &description)
{
    // Resolving comes before the comparison, so a reference to a system colour that gives the
    // colour already shown causes no repaint. Only a new text colour spoils the text picture; a
    // new background is merely filled beneath it.
    background = SystemColours::resolve(background);
    text = SystemColours::resolve(text);
    if (background != m_background || text != m_textColour) {
        if (text != m_textColour)
            m_sampleTextStale = true;
        m_background = background;
        m_textColour = text;
        // The frame stays as it is.
        markChanged(sampleInside());
    }
    if (description != m_sampleDescription) {
        m_sampleDescription = description;
        descriptionChanged(Sample);
    }
}

void ContrastRow::setRatioText(const QString &text)
{
    if (text == m_texts[Ratio])
        return;
    m_texts[Ratio] = text;
    m_stripStale = true;
    markChanged(stripRect());
    descriptionChanged(Ratio);
}

void ContrastRow::setVerdictText(int column, const QString &text)
{
    // The column runs from 0 to 3, which gives parts 2 to 5. No stale mark is set because verdict
    // pictures are looked up by their text.
    const size_t part = size_t(FirstVerdict + column);
    if (text == m_texts[part])
        return;
    m_texts[part] = text;
    markChanged(m_rects[part]);
    descriptionChanged(int(part));
}

void ContrastRow::setPartName(int part, const QString &name)
{
    m_names[size_t(part)] = name;
}

// Asks for one rectangle around everything changed since the last paint: a paint clipped to one
// rectangle copies and fills straight away, where a clip of several rectangles goes span by span.
void ContrastRow::markChanged(const QRect &rect)
{
    // The rectangle grows until the next paint empties it. At a ratio other than 1.0 the whole row
    // is marked, since paintFine paints all of it. Inside a ChangeScope the rectangle is only
    // collected, and the scope's end asks for the repaint.
    m_changed |= devicePixelRatioF() == 1.0 ? rect : this->rect();
    if (m_changeScopes == 0)
        update(m_changed);
}

ContrastRow::ChangeScope::ChangeScope(ContrastRow &row)
    : m_row(row)
{
    // Scopes may nest: the count lets only the last one to end ask for the repaint. The row has to
    // outlive its scopes, as they keep a reference to it.
    ++m_row.m_changeScopes;
}

ContrastRow::ChangeScope::~ChangeScope()
{
    if (--m_row.m_changeScopes == 0 && !m_row.m_changed.isNull())
        m_row.update(m_row.m_changed);
}

QString ContrastRow::partDescription(int part) const
{
    return part == Sample ? m_sampleDescription : m_texts[size_t(part)];
}

// Tells assistive technology, where one is listening, that a part shows something new.
void ContrastRow::descriptionChanged(int part)
{
    if (!QAccessible::isActive())
        return;
    // These calls create the interfaces of the row and the part if they do not exist yet, so the
    // check for a listening client comes first to save that work.
    if (QAccessibleInterface *row = QAccessible::queryAccessibleInterface(this)) {
        if (QAccessibleInterface *child = row->child(part)) {
            QAccessibleEvent event(child, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&event);
        }
    }
}

void ContrastRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
        // The sample's font is resolved against the row's font, and the strip and verdict pictures
        // hold the row's font and colours, so none of them can be kept.
        m_sampleTextStale = true;
        m_stripStale = true;
        m_verdictImages.clear();
        update();
        break;
    case QEvent::ActivationChange:
    case QEvent::EnabledChange:
        // The colours may come from another group of the palette now.
        m_verdictImages.clear();
        break;
    default:
        break;
    }
}

QRect ContrastRow::sampleInside() const
{
    return m_rects[Sample].adjusted(1, 1, -1, -1);
}

QRect ContrastRow::stripRect() const
{
    // The strip starts on the frame's right edge, not beside it. With a sample at 0,0 of 100 by 20
    // and a ratio at 110,4 of 40 by 12, the inside spans rows 1 to 18 and the strip columns 99 to
    // 149, so it is 51 by 18. The union keeps a ratio taller than the inside from being cut.
    const QRect inside = sampleInside();
    return QRect(QPoint(m_rects[Sample].right(), inside.top()),
                 QPoint(m_rects[Ratio].right(), inside.bottom()))
        | m_rects[Ratio];
}

void ContrastRow::composeStrip(QRgb window, QRgb frame)
{
    const QRect strip = stripRect();
    if (m_strip.size() != strip.size())
        m_strip = QImage(strip.size(), QImage::Format_RGB32);
    m_strip.fill(window);
    // The frame's right edge in the strip's own coordinates, cut to the picture so that the direct
    // writes below stay within its memory. For the sizes in stripRect's example this is column 0,
    // rows 0 to 17.
    const QRect edge
        = QRect(m_rects[Sample].right(), m_rects[Sample].top() + 1, 1, m_rects[Sample].height() - 2)
              .translated(-strip.topLeft())
        & m_strip.rect();
    uchar *const bits = m_strip.bits();
    for (int y = edge.top(); y <= edge.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bits + y * m_strip.bytesPerLine());
        // QRect::right() is the last column itself, hence the + 1 for the exclusive end of the
        // range.
        std::fill(line + edge.left(), line + edge.right() + 1, frame);
    }
    // The tiles draw in the style they were last given, so setStyle has to be called before this
    // method, as paintEvent does.
    m_ratioTiles.renderInto(m_strip, m_rects[Ratio].topLeft() - strip.topLeft(), m_texts[Ratio]);
    m_stripWindow = window;
    m_stripFrame = frame;
    m_stripStale = false;
}

// The sample's text in its colour on a transparent image the size of the inside of the frame.
void ContrastRow::renderSampleText()
{
    // The picture is allocated in device pixels and told its ratio before painting starts, so the
    // drawing below counts in logical pixels. An inside of 98 by 18 at a ratio of 1.5 gives 147 by
    // 27 device pixels.
    const qreal ratio = devicePixelRatioF();
    const QSize inside = sampleInside().size();
    m_sampleTextImage = QImage(inside * ratio, QImage::Format_ARGB32_Premultiplied);
    m_sampleTextImage.setDevicePixelRatio(ratio);
    m_sampleTextImage.fill(Qt::transparent);
    QPainter painter(&m_sampleTextImage);
    // As a child widget of that font would have it: resolved against the row's own font.
    painter.setFont(m_sampleFont.resolve(font()));
    painter.setPen(SystemColours::toQColor(m_textColour));
    // The picture begins one pixel inside the frame, so an indent of 5 here puts the text 6 pixels
    // from the sample's outer edge.
    painter.drawText(QRect(QPoint(textIndent - 1, 0), inside - QSize(textIndent - 1, 0)),
                     Qt::AlignLeft | Qt::AlignVCenter, m_sampleText);
    m_sampleTextStale = false;
}

// A verdict text as a plain label of the row's font and colours draws it, on the window colour.
const QImage &ContrastRow::verdictImage(const QString &text, QSize size)
{
    // The hash holds one picture per text, so one of another size or ratio is replaced by the
    // insert below. The returned reference points into the hash and may not outlast the next
    // change to it; the callers draw from it at once.
    auto found = m_verdictImages.constFind(text);
    if (found != m_verdictImages.constEnd() && found->size() == size * devicePixelRatioF())
        return *found;
    QLabel label;
    label.setTextFormat(Qt::PlainText);
    label.setFont(font());
    label.setPalette(palette());
    label.resize(size);
    label.setText(text);
    const qreal ratio = devicePixelRatioF();
    QImage image(size * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(palette().color(QPalette::Window));
    // DrawChildren alone leaves out the label's window background, so the fill above supplies it.
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return *m_verdictImages.insert(text, image);
}

// Finer than a pixel per point, the whole row is painted each time, the ratio as a glyph run.
void ContrastRow::paintFine(QPainter &painter)
{
    const QPalette &colours = palette();
    // The order matters: the window colour goes under everything, and the sample's background
    // under its text picture, which is transparent around the glyphs.
    painter.fillRect(rect(), colours.color(QPalette::Window));
    const QRect inside = sampleInside();
    if (m_sampleTextStale)
        renderSampleText();
    painter.fillRect(inside, SystemColours::toQColor(m_background));
    painter.drawImage(inside.topLeft(), m_sampleTextImage);
    const QColor &frame = colours.color(QPalette::WindowText);
    const QRect all = m_rects[Sample];
    painter.fillRect(QRect(all.left(), all.top(), all.width(), 1), frame);
    painter.fillRect(QRect(all.left(), all.bottom(), all.width(), 1), frame);
    // The side edges leave out the corner pixels, which the top and bottom edges already cover.
    painter.fillRect(QRect(all.left(), all.top() + 1, 1, all.height() - 2), frame);
    painter.fillRect(QRect(all.right(), all.top() + 1, 1, all.height() - 2), frame);
    m_ratioTiles.setStyle(font(), colours.color(QPalette::WindowText).rgb(),
                          colours.color(QPalette::Window).rgb(), m_rects[Ratio].size());
    m_ratioTiles.draw(painter, m_rects[Ratio].topLeft(), m_texts[Ratio]);
    for (int i = 0; i < verdictCount; ++i) {
        const QRect &part = m_rects[size_t(FirstVerdict + i)];
        painter.drawImage(part.topLeft(),
                          verdictImage(m_texts[size_t(FirstVerdict + i)], part.size()));
    }
}

void ContrastRow::paintEvent(QPaintEvent *event)
{
    // Changes made from here on start a new rectangle.
    m_changed = QRect();
    QPainter painter(this);
    if (devicePixelRatioF() != 1.0) {
        paintFine(painter);
        return;
    }
    const QPalette &colours = palette();
    const QColor &window = colours.color(QPalette::Window);
    const QColor &frameColour = colours.color(QPalette::WindowText);
    const QRegion &dirty = event->region();
    const QRect inside = sampleInside();
    const QRect strip = stripRect();
    // A change of the sample's colours or of the ratio repaints only the inside of the sample and
    // the strip beside it; anything else first gets the window colour.
    const QRect changing = inside | strip;
    bool onlyParts = true;
    for (const QRect &rect : dirty) {
        // A dirty rectangle counts only if it lies wholly in the changing area or in one verdict.
        // One reaching from the ratio into a verdict may cover the gap between them, which none of
        // the pictures paints.
        bool inPart = changing.contains(rect);
        for (int i = 0; i < verdictCount && !inPart; ++i)
            inPart = m_rects[size_t(FirstVerdict + i)].contains(rect);
        onlyParts = onlyParts && inPart;
    }
    if (!onlyParts) {
        painter.fillRect(dirty.boundingRect(), window);
        // The one-pixel frame as fills of its edges (the same pixels as a pen's outline), but
        // for what the strip covers.
        const QRect all = m_rects[Sample];
        const QRect edges[4] = { QRect(all.left(), all.top(), all.width(), 1),
                                 QRect(all.left(), all.bottom(), all.width(), 1),
                                 QRect(all.left(), all.top() + 1, 1, all.height() - 2),
                                 QRect(all.right(), all.top() + 1, 1, all.height() - 2) };
        for (const QRect &edge : edges) {
            // An edge wholly inside the strip is left to the strip's copy below, which runs
            // whenever that edge is dirty.
            if (dirty.intersects(edge) && !strip.contains(edge))
                painter.fillRect(edge, frameColour);
        }
    }
    if (dirty.intersects(inside)) {
        if (m_sampleTextStale)
            renderSampleText();
        // The whole inside is painted even if only a corner of it is dirty; Qt clips the painter
        // to the event's region.
        painter.fillRect(inside, SystemColours::toQColor(m_background));
        painter.drawImage(inside.topLeft(), m_sampleTextImage);
    }
    if (dirty.intersects(strip)) {
        // The style has to be set before composeStrip renders the ratio with it.
        m_ratioTiles.setStyle(font(), frameColour.rgb(), window.rgb(), m_rects[Ratio].size());
        // Comparing the colours catches a switch to another palette group, for which changeEvent
        // sets no stale mark.
        if (m_stripStale || m_stripWindow != window.rgb() || m_stripFrame != frameColour.rgb())
            composeStrip(window.rgb(), frameColour.rgb());
        painter.drawImage(strip.topLeft(), m_strip);
    }
    for (int i = 0; i < verdictCount; ++i) {
        const QRect &rect = m_rects[size_t(FirstVerdict + i)];
        if (dirty.intersects(rect))
            painter.drawImage(rect.topLeft(),
                              verdictImage(m_texts[size_t(FirstVerdict + i)], rect.size()));
    }
}
