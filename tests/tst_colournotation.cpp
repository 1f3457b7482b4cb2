#include "colour/oklch.h"
#include "formats/colournotation.h"
#include "formats/csscolour.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

Q_DECLARE_METATYPE(ColourNotation::Notation)

namespace {

using Notation = ColourNotation::Notation;

QString nameOf(Notation notation)
{
    switch (notation) {
    case Notation::Hex:
        return QStringLiteral("hex");
    case Notation::Rgb:
        return QStringLiteral("rgb");
    case Notation::Hsl:
        return QStringLiteral("hsl");
    case Notation::OkLch:
        return QStringLiteral("oklch");
    }
    return {};
}

// The 4,096 colours of the cube with the channel steps 0, 17, ..., 255 and the 256 greys.
std::vector<QColor> sampleColours()
{
    std::vector<QColor> colours;
    for (int red = 0; red <= 255; red += 17) {
        for (int green = 0; green <= 255; green += 17) {
            for (int blue = 0; blue <= 255; blue += 17)
                colours.push_back(QColor::fromRgb(red, green, blue));
        }
    }
    for (int grey = 0; grey <= 255; ++grey)
        colours.push_back(QColor::fromRgb(grey, grey, grey));
    return colours;
}

// A function notation's text taken apart: the three numbers as written and their units.
struct Numbers
{
    std::array<QString, 3> digits;
    std::array<QString, 3> units;

    int decimals(size_t i) const
    {
        const qsizetype point = digits[i].indexOf(u'.');
        return point < 0 ? 0 : int(digits[i].size() - point - 1);
    }
};

// A number as CSS writes it short: no sign, no leading zero before other digits, and decimals
// only with a last one that is not 0.
const QString numberPattern = QStringLiteral("((?:0|[1-9][0-9]*)(?:\\.[0-9]*[1-9])?)");

QRegularExpression expressionOf(const char *pattern)
{
    return QRegularExpression(
        QRegularExpression::anchoredPattern(QLatin1String(pattern).arg(numberPattern)));
}

std::optional<Numbers> numbersOf(Notation notation, const QString &text)
{
    static const QRegularExpression rgb = expressionOf("rgb\\(%1() %1() %1()\\)");
    static const QRegularExpression hsl = expressionOf("hsl\\(%1() %1(%) %1(%)\\)");
    static const QRegularExpression oklch = expressionOf("oklch\\(%1(%) %1() %1()\\)");
    const QRegularExpression *expression = nullptr;
    switch (notation) {
    case Notation::Hex:
        return std::nullopt;
    case Notation::Rgb:
        expression = &rgb;
        break;
    case Notation::Hsl:
        expression = &hsl;
        break;
    case Notation::OkLch:
        expression = &oklch;
        break;
    }
    const QRegularExpressionMatch match = expression->match(text);
    if (!match.hasMatch())
        return std::nullopt;
    Numbers numbers;
    for (int i = 0; i < 3; ++i) {
        numbers.digits[size_t(i)] = match.captured(1 + 2 * i);
        numbers.units[size_t(i)] = match.captured(2 + 2 * i);
    }
    return numbers;
}

// The exact coordinates of the colour in the notation, apart from the code under test for rgb()
// and hsl() (CSS Color 4's rgbToHsl in floating point); those of oklch() are the program's
// OKLCH conversion, a grey with chroma 0 and hue 0.
std::array<double, 3> exactCoordinates(Notation notation, const QColor &colour)
{
    const double red = colour.red() / 255.0;
    const double green = colour.green() / 255.0;
    const double blue = colour.blue() / 255.0;
    switch (notation) {
    case Notation::Hex:
    case Notation::Rgb:
        return { double(colour.red()), double(colour.green()), double(colour.blue()) };
    case Notation::Hsl: {
        const double most = std::max({ red, green, blue });
        const double least = std::min({ red, green, blue });
        const double lightness = (most + least) / 2.0;
        const double range = most - least;
        double hue = 0.0;
        double saturation = 0.0;
        if (range > 0.0) {
            saturation = (most - lightness) / std::min(lightness, 1.0 - lightness);
            if (most == red)
                hue = (green - blue) / range + (green < blue ? 6.0 : 0.0);
            else if (most == green)
                hue = (blue - red) / range + 2.0;
            else
                hue = (red - green) / range + 4.0;
            hue *= 60.0;
        }
        return { hue, 100.0 * saturation, 100.0 * lightness };
    }
    case Notation::OkLch: {
        const OkLch lch = OkLch::fromColour(colour);
        if (colour.red() == colour.green() && colour.green() == colour.blue())
            return { 100.0 * lch.lightness, 0.0, 0.0 };
        return { 100.0 * lch.lightness, lch.chroma, lch.hue };
    }
    }
    return {};
}

int hueIndex(Notation notation)
{
    return notation == Notation::Hsl ? 0 : notation == Notation::OkLch ? 2 : -1;
}

// What is wrong with the text of the colour, empty when nothing: it must read back as the colour
// (through the gamut mapping only for a colour on the surface of the RGB cube, which a rounded
// number may leave by a hair), be written short, and each number must be the exact coordinate
// rounded to its decimals (a hue of 360 written 0).
QString problemOf(Notation notation, const QColor &colour, const QString &text)
{
    const CssColour::Result read = CssColour::parse(text);
    if (!read.colour)
        return QStringLiteral("is not read: ") + read.error;
    if (read.colour->rgb() != colour.rgb())
        return QStringLiteral("reads as ") + read.colour->name();
    const int channels[] = { colour.red(), colour.green(), colour.blue() };
    const bool onSurface = std::any_of(std::begin(channels), std::end(channels),
                                       [](int channel) { return channel == 0 || channel == 255; });
    if (read.mapped && !onSurface)
        return QStringLiteral("lies outside sRGB");
    if (notation == Notation::Hex)
        return text == colour.name().toUpper() ? QString() : QStringLiteral("is no #RRGGBB code");
    const std::optional<Numbers> numbers = numbersOf(notation, text);
    if (!numbers)
        return QStringLiteral("is not written as expected");
    const std::array<double, 3> exact = exactCoordinates(notation, colour);
    for (size_t i = 0; i < 3; ++i) {
        const double written = numbers->digits[i].toDouble();
        double offset = std::abs(written - exact[i]);
        if (int(i) == hueIndex(notation)) {
            if (written >= 360.0)
                return QStringLiteral("has a hue of 360 or more");
            offset = std::min(offset, std::abs(written + 360.0 - exact[i]));
        }
        const double halfUnit = 0.5 * std::pow(10.0, -numbers->decimals(i));
        if (offset > halfUnit * (1.0 + 1e-9))
            return QStringLiteral("has number %1 not rounded from %2")
                .arg(i)
                .arg(exact[i], 0, 'g', 17);
    }
    return {};
}

} // namespace

class TestColourNotation : public QObject
{
    Q_OBJECT

private slots:
    void writesNotations_data();
    void writesNotations();
    void menuOrder_data();
    void menuOrder();
    void ignoresAlpha_data();
    void ignoresAlpha();
    void everyColourReadsBack_data();
    void everyColourReadsBack();
    void noFewerDecimalsReadBack_data();
    void noFewerDecimalsReadBack();
};

void TestColourNotation::writesNotations_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("rgb");
    QTest::addColumn<QString>("hsl");
    QTest::addColumn<QString>("oklch");

    const auto row = [](const char *code, const char *rgb, const char *hsl, const char *oklch) {
        QTest::newRow(code) << QColor(QLatin1String(code)) << QString::fromLatin1(code)
                            << QString::fromLatin1(rgb) << QString::fromLatin1(hsl)
                            << QString::fromLatin1(oklch);
    };
    // The OKLCH coordinates of the primaries and of yellow are the ones published for them
    // (e.g. red 62.8% 0.2577 29.23), the rest were checked against Ottosson's matrices apart
    // from the program.
    row("#3366CC", "rgb(51 102 204)", "hsl(220 60% 50%)", "oklch(53.2% 0.168 262.3)");
    row("#FFFFFF", "rgb(255 255 255)", "hsl(0 0% 100%)", "oklch(100% 0 0)");
    row("#000000", "rgb(0 0 0)", "hsl(0 0% 0%)", "oklch(0% 0 0)");
    row("#777777", "rgb(119 119 119)", "hsl(0 0% 46.7%)", "oklch(57% 0 0)");
    row("#FEFEFE", "rgb(254 254 254)", "hsl(0 0% 99.6%)", "oklch(99.7% 0 0)");
    row("#010101", "rgb(1 1 1)", "hsl(0 0% 0.4%)", "oklch(7% 0 0)");
    // On the surface of the RGB cube: not oklch(63% 0.3 29), a colour beyond sRGB that the
    // reader's gamut mapping alone brings back to #FF0000.
    row("#FF0000", "rgb(255 0 0)", "hsl(0 100% 50%)", "oklch(62.8% 0.2577 29.23)");
    row("#00FF00", "rgb(0 255 0)", "hsl(120 100% 50%)", "oklch(86.64% 0.2948 142.5)");
    row("#0000FF", "rgb(0 0 255)", "hsl(240 100% 50%)", "oklch(45.2% 0.313 264.05)");
    row("#FFFF00", "rgb(255 255 0)", "hsl(60 100% 50%)", "oklch(96.8% 0.211 109.77)");
    // A hue just below 360, in hsl() and, rounded up to 360, as 0 in oklch().
    row("#FF0001", "rgb(255 0 1)", "hsl(359.8 100% 50%)", "oklch(62.8% 0.2576 29.2)");
    row("#0B0708", "rgb(11 7 8)", "hsl(345 22% 3.5%)", "oklch(13.5% 0.008 0)");
    // Next to a grey: the chroma needs three decimals.
    row("#808081", "rgb(128 128 129)", "hsl(240 0.4% 50.4%)", "oklch(60% 0.001 286)");
    // Seven decimals also as oklch(69% 0.165496 121.5); the numbers nearer the colour win.
    row("#8CAA05", "rgb(140 170 5)", "hsl(71 94% 34.3%)", "oklch(69.05% 0.1655 121.5)");
    row("#396FC8", "rgb(57 111 200)", "hsl(217.3 56.5% 50.4%)", "oklch(55% 0.15 260)");
}

void TestColourNotation::writesNotations()
{
    QFETCH(QColor, colour);
    QFETCH(QString, hex);
    QFETCH(QString, rgb);
    QFETCH(QString, hsl);
    QFETCH(QString, oklch);

    QCOMPARE(ColourNotation::text(Notation::Hex, colour), hex);
    QCOMPARE(ColourNotation::text(Notation::Rgb, colour), rgb);
    QCOMPARE(ColourNotation::text(Notation::Hsl, colour), hsl);
    QCOMPARE(ColourNotation::text(Notation::OkLch, colour), oklch);
}

void TestColourNotation::menuOrder_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<Notation>("notation");
    QTest::addColumn<QString>("label");

    QTest::newRow("hex") << 0 << Notation::Hex << QStringLiteral("#RRGGBB");
    QTest::newRow("rgb") << 1 << Notation::Rgb << QStringLiteral("rgb()");
    QTest::newRow("hsl") << 2 << Notation::Hsl << QStringLiteral("hsl()");
    QTest::newRow("oklch") << 3 << Notation::OkLch << QStringLiteral("oklch()");
}

void TestColourNotation::menuOrder()
{
    QFETCH(int, position);
    QFETCH(Notation, notation);
    QFETCH(QString, label);

    QCOMPARE(ColourNotation::notations.size(), size_t(4));
    QCOMPARE(ColourNotation::notations[size_t(position)], notation);
    QCOMPARE(ColourNotation::label(notation), label);
}

void TestColourNotation::ignoresAlpha_data()
{
    QTest::addColumn<Notation>("notation");
    for (Notation notation : ColourNotation::notations)
        QTest::newRow(qPrintable(nameOf(notation))) << notation;
}

// A colour with alpha, or of another colour model, is written by its 8-bit RGB channels.
void TestColourNotation::ignoresAlpha()
{
    QFETCH(Notation, notation);

    const QColor opaque = QColor::fromRgb(57, 111, 200);
    const QString expected = ColourNotation::text(notation, opaque);
    QCOMPARE(ColourNotation::text(notation, QColor::fromRgb(57, 111, 200, 0)), expected);
    QCOMPARE(ColourNotation::text(notation, opaque.toHsl()), expected);
    QCOMPARE(ColourNotation::text(notation, opaque.toCmyk()), expected);
}

void TestColourNotation::everyColourReadsBack_data()
{
    QTest::addColumn<Notation>("notation");
    for (Notation notation : ColourNotation::notations)
        QTest::newRow(qPrintable(nameOf(notation))) << notation;
}

void TestColourNotation::everyColourReadsBack()
{
    QFETCH(Notation, notation);

    for (const QColor &colour : sampleColours()) {
        const QString text = ColourNotation::text(notation, colour);
        const QString problem = problemOf(notation, colour, text);
        QVERIFY2(problem.isEmpty(),
                 qPrintable(colour.name().toUpper() + QStringLiteral(" as ") + text
                            + QLatin1Char(' ') + problem));
    }
}

void TestColourNotation::noFewerDecimalsReadBack_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<Notation>("notation");

    const auto row = [](const char *code, Notation notation) {
        QTest::addRow("%s %s", code, qPrintable(nameOf(notation)))
            << QColor(QLatin1String(code)) << notation;
    };
    row("#777777", Notation::Hsl);
    row("#FF0001", Notation::Hsl);
    row("#808081", Notation::Hsl);
    row("#396FC8", Notation::Hsl);
    row("#05AFB4", Notation::Hsl);
    row("#0A50CD", Notation::Hsl);
    row("#3366CC", Notation::OkLch);
    row("#FEFEFE", Notation::OkLch);
    row("#FF0000", Notation::OkLch);
    row("#0000FF", Notation::OkLch);
    row("#808081", Notation::OkLch);
    row("#8CAA05", Notation::OkLch);
    row("#0B0708", Notation::OkLch);
    row("#05AAEB", Notation::OkLch);
    row("#008705", Notation::OkLch);
}

// Every text with fewer decimals in all, each number the exact coordinate rounded, reads back
// as another colour or only through the gamut mapping.
void TestColourNotation::noFewerDecimalsReadBack()
{
    QFETCH(QColor, colour);
    QFETCH(Notation, notation);

    const QString text = ColourNotation::text(notation, colour);
    QCOMPARE(problemOf(notation, colour, text), QString());
    const std::optional<Numbers> numbers = numbersOf(notation, text);
    QVERIFY(numbers);
    const int total = numbers->decimals(0) + numbers->decimals(1) + numbers->decimals(2);
    QVERIFY2(total > 0, qPrintable(text));

    const std::array<double, 3> exact = exactCoordinates(notation, colour);
    const QString function = text.left(text.indexOf(u'('));
    for (int d0 = 0; d0 < total; ++d0) {
        for (int d1 = 0; d0 + d1 < total; ++d1) {
            for (int d2 = 0; d0 + d1 + d2 < total; ++d2) {
                const int decimals[] = { d0, d1, d2 };
                QStringList parts;
                for (size_t i = 0; i < 3; ++i) {
                    parts << QString::number(exact[i], 'f', decimals[i]) + numbers->units[i];
                }
                const QString shorter = function + u'(' + parts.join(u' ') + u')';
                const CssColour::Result read = CssColour::parse(shorter);
                QVERIFY(read.colour);
                QVERIFY2(read.colour->rgb() != colour.rgb() || read.mapped,
                         qPrintable(shorter + QStringLiteral(" reads back, shorter than ") + text));
            }
        }
    }
}

QTEST_GUILESS_MAIN(TestColourNotation)
#include "tst_colournotation.moc"
