#include "colour/colourscheme.h"
#include "colour/systemcolours.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTest>

using Part = ColourScheme::Part;
using Parts = ColourScheme::Parts;

Q_DECLARE_METATYPE(ColourScheme::Colours)

class TestColourScheme : public QObject
{
    Q_OBJECT

private slots:
    void startsWithThePageColours();
    void setColourReportsOnlyRealChanges_data();
    void setColourReportsOnlyRealChanges();
    void setColoursReportsChangedPartsOnce_data();
    void setColoursReportsChangedPartsOnce();
    void systemColourReferencesAreResolvedOnEntry();
};

void TestColourScheme::startsWithThePageColours()
{
    const ColourScheme scheme;
    const std::array<QString, 6> expected
        = { QStringLiteral("#DDDDDD"), QStringLiteral("#000000"), QStringLiteral("#999999"),
            QStringLiteral("#000000"), QStringLiteral("#BBBBBB"), QStringLiteral("#000000") };
    QCOMPARE(scheme.codes(), expected);
}

void TestColourScheme::setColourReportsOnlyRealChanges_data()
{
    QTest::addColumn<int>("part");
    QTest::addColumn<ColourValue>("colour");
    QTest::addColumn<bool>("changes");
    QTest::newRow("top background to red") << 0 << RGB(255, 0, 0) << true;
    QTest::newRow("middle text to blue") << 3 << RGB(0, 0, 255) << true;
    QTest::newRow("bottom text, same black") << 5 << RGB(0, 0, 0) << false;
    QTest::newRow("middle background, same grey") << 2 << RGB(0x99, 0x99, 0x99) << false;
}

void TestColourScheme::setColourReportsOnlyRealChanges()
{
    QFETCH(int, part);
    QFETCH(ColourValue, colour);
    QFETCH(bool, changes);
    ColourScheme scheme;
    QSignalSpy spy(&scheme, &ColourScheme::coloursChanged);
    scheme.setColour(Part(part), colour);
    QCOMPARE(scheme.colour(Part(part)), colour);
    QCOMPARE(spy.count(), changes ? 1 : 0);
    if (changes)
        QCOMPARE(spy.at(0).at(0).value<Parts>(), ColourScheme::flagOf(Part(part)));
    // The other parts keep their start colours.
    for (int i = 0; i < ColourScheme::partCount; ++i) {
        if (i != part)
            QCOMPARE(scheme.colour(Part(i)), ColourScheme::startColours()[size_t(i)]);
    }
}

void TestColourScheme::setColoursReportsChangedPartsOnce_data()
{
    QTest::addColumn<ColourScheme::Colours>("colours");
    QTest::addColumn<int>("changedMask");
    ColourScheme::Colours start = ColourScheme::startColours();
    QTest::newRow("same scheme") << start << 0;
    ColourScheme::Colours two = start;
    two[1] = RGB(1, 2, 3);
    two[4] = RGB(4, 5, 6);
    QTest::newRow("two parts") << two << 0x12;
    const ColourScheme::Colours all
        = { RGB(0x11, 0x22, 0x33), RGB(0x44, 0x55, 0x66), RGB(0x77, 0x88, 0x99),
            RGB(0xAA, 0xBB, 0xCC), RGB(0xDD, 0xEE, 0xFF), RGB(0x00, 0x11, 0x22) };
    QTest::newRow("all six") << all << 0x3F;
}

void TestColourScheme::setColoursReportsChangedPartsOnce()
{
    QFETCH(ColourScheme::Colours, colours);
    QFETCH(int, changedMask);
    ColourScheme scheme;
    QSignalSpy spy(&scheme, &ColourScheme::coloursChanged);
    scheme.setColours(colours);
    QCOMPARE(scheme.colours(), colours);
    QCOMPARE(spy.count(), changedMask ? 1 : 0);
    if (changedMask)
        QCOMPARE(int(spy.at(0).at(0).value<Parts>()), changedMask);
}

// Whatever the desktop palette, the scheme holds concrete colours only.
void TestColourScheme::systemColourReferencesAreResolvedOnEntry()
{
    QPalette palette = QGuiApplication::palette();
    palette.setColor(QPalette::WindowText, QColor(0xC8, 0, 0));
    palette.setColor(QPalette::Button, QColor(0x12, 0x34, 0x56));
    QGuiApplication::setPalette(palette);
    ColourScheme scheme;
    QCOMPARE(scheme.code(Part::TopText), QStringLiteral("#000000"));
    scheme.setColour(Part::TopText, clWindowText);
    QCOMPARE(scheme.colour(Part::TopText), RGB(0xC8, 0, 0));
    scheme.setColours({ clBtnFace, clWindowText, clBtnFace, clWindowText, clBtnFace, clBtnFace });
    for (ColourValue colour : scheme.colours())
        QVERIFY(!isSystemColour(colour));
    QCOMPARE(scheme.code(Part::BottomText), QStringLiteral("#123456"));
    // A later palette change does not reach colours already in the scheme.
    palette.setColor(QPalette::Button, Qt::white);
    QGuiApplication::setPalette(palette);
    QCOMPARE(scheme.code(Part::BottomBackground), QStringLiteral("#123456"));
}

QTEST_MAIN(TestColourScheme)
#include "tst_colourscheme.moc"
