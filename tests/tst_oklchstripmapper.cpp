#include "colour/oklch.h"
#include "colour/oklchstripmapper.h"

#include <QtTest>

#include <algorithm>
#include <cstdlib>

// The strips' mapping against the exact one, OkLch::mapped(), on every step of the sliders: each
// colour within 1 in every 8-bit channel, and inside sRGB exactly when it is.
class TestOkLchStripMapper : public QObject
{
    Q_OBJECT

private slots:
    void everySliderStep_data();
    void everySliderStep();
    void offTheSteps();
};

namespace {
constexpr int lightnessSteps = 100;
constexpr int chromaSteps = 74;

OkLch coordinatesOfSteps(int lightness, int chroma, int hue)
{
    return { lightness * 0.01, chroma * 0.005, double(hue) };
}

int channelDifference(QRgb first, QRgb second)
{
    return std::max({ std::abs(qRed(first) - qRed(second)),
                      std::abs(qGreen(first) - qGreen(second)),
                      std::abs(qBlue(first) - qBlue(second)) });
}

// Maps the coordinates and compares with the exact mapping; false (with the reason in *failure)
// at the first difference.
bool mapsAsExact(OkLchStripMapper &mapper, const OkLch &coordinates, QString *failure)
{
    const OkLchStripMapper::Row row = mapper.map(coordinates);
    const OkLch::Mapped exact = coordinates.mapped();
    if (row.inGamut == exact.inGamut && channelDifference(row.colour, exact.colour.rgb()) <= 1)
        return true;
    *failure = QStringLiteral("oklch(%1 %2 %3): #%4 %5, exact #%6 %7")
                   .arg(coordinates.lightness)
                   .arg(coordinates.chroma)
                   .arg(coordinates.hue)
                   .arg(row.colour & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
                   .arg(row.inGamut ? "inside" : "outside")
                   .arg(exact.colour.rgb() & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
                   .arg(exact.inGamut ? "inside" : "outside");
    return false;
}
} // namespace

void TestOkLchStripMapper::everySliderStep_data()
{
    QTest::addColumn<int>("firstHue");
    QTest::addColumn<int>("lastHue");

    // Bands of hue around the corners of the sRGB cube (red about 29, yellow 110, green 142,
    // cyan 195, blue 264, magenta 328), where the edge of the gamut bends most.
    for (int hue = 0; hue < 360; hue += 30)
        QTest::newRow(qPrintable(QStringLiteral("hues %1 to %2").arg(hue).arg(hue + 29)))
            << hue << hue + 29;
}

// The runs the three strips show, in the order they show them, through one mapper: first every
// run of lightness and of hue, then every run of chroma, whose lightness and hue the mapper has
// seen at other chromas.
void TestOkLchStripMapper::everySliderStep()
{
    QFETCH(int, firstHue);
    QFETCH(int, lastHue);

    OkLchStripMapper mapper;
    QString failure;
    for (int hue = firstHue; hue <= lastHue; ++hue) {
        for (int chroma = 0; chroma <= chromaSteps; ++chroma) {
            for (int lightness = 0; lightness <= lightnessSteps; ++lightness) {
                if (!mapsAsExact(mapper, coordinatesOfSteps(lightness, chroma, hue), &failure))
                    QFAIL(qPrintable(failure));
            }
        }
    }
    for (int lightness = 0; lightness <= lightnessSteps; lightness += 3) {
        for (int chroma = 0; chroma <= chromaSteps; chroma += 2) {
            for (int hue = firstHue; hue <= lastHue; ++hue) {
                if (!mapsAsExact(mapper, coordinatesOfSteps(lightness, chroma, hue), &failure))
                    QFAIL(qPrintable(failure));
            }
        }
    }
    for (int hue = firstHue; hue <= lastHue; hue += 2) {
        for (int lightness = 0; lightness <= lightnessSteps; ++lightness) {
            for (int chroma = 0; chroma <= chromaSteps; ++chroma) {
                if (!mapsAsExact(mapper, coordinatesOfSteps(lightness, chroma, hue), &failure))
                    QFAIL(qPrintable(failure));
            }
        }
    }
}

// Coordinates off the sliders' steps (a part's own colour, before the sliders round it) and in no
// run: a fixed pseudo-random sample, each colour far from the one before.
void TestOkLchStripMapper::offTheSteps()
{
    OkLchStripMapper mapper;
    quint32 state = 0x9E3779B9u;
    const auto next = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state & 0xFFFFFFu) / double(0x1000000);
    };
    QString failure;
    for (int i = 0; i < 20000; ++i) {
        const OkLch coordinates { next(), 0.4 * next(), 360.0 * next() };
        if (!mapsAsExact(mapper, coordinates, &failure))
            QFAIL(qPrintable(failure));
    }
}

QTEST_GUILESS_MAIN(TestOkLchStripMapper)
#include "tst_oklchstripmapper.moc"
