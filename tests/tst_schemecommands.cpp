#include "model/colourscheme.h"
#include "model/schemechangecommand.h"
#include "model/sliderchangecommand.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

using Part = ColourScheme::Part;

Q_DECLARE_METATYPE(MixingChannel::Id)

class TestSchemeCommands : public QObject
{
    Q_OBJECT

private slots:
    void changePerformsUndoesAndRedoes();
    void changeThatChangesNothingKeepsTheRedo();
    void sliderChangesMerge_data();
    void sliderChangesMerge();
    void runBackToItsStartIsNoStep();
};

void TestSchemeCommands::changePerformsUndoesAndRedoes()
{
    ColourScheme scheme;
    QUndoStack stack;
    ColourScheme::Colours loaded = ColourScheme::startColours();
    loaded[0] = QColor::fromRgb(0x11, 0x22, 0x33);
    loaded[5] = QColor::fromRgb(0xAA, 0xBB, 0xCC);
    QSignalSpy changes(&scheme, &ColourScheme::coloursChanged);
    SchemeChangeCommand::push(&stack, &scheme, loaded, QStringLiteral("Schema laden"));
    QCOMPARE(scheme.colours(), loaded);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(stack.undoText(), QStringLiteral("Schema laden"));

    stack.undo();
    QCOMPARE(scheme.colours(), ColourScheme::startColours());
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.last().at(0).value<ColourScheme::Parts>(),
             ColourScheme::flagOf(Part::TopBackground) | ColourScheme::flagOf(Part::BottomText));
    stack.redo();
    QCOMPARE(scheme.colours(), loaded);
    QCOMPARE(stack.count(), 1);
}

// A paste or load of the colours the scheme has already is no step, and what can be redone
// stays.
void TestSchemeCommands::changeThatChangesNothingKeepsTheRedo()
{
    ColourScheme scheme;
    QUndoStack stack;
    ColourScheme::Colours changed = ColourScheme::startColours();
    changed[1] = QColor::fromRgb(1, 2, 3);
    SchemeChangeCommand::push(&stack, &scheme, changed, QStringLiteral("Farbdialog"));
    stack.undo();
    SchemeChangeCommand::push(&stack, &scheme, scheme.colours(), QStringLiteral("Webfarbe"));
    // The same colours in another form (HSV, half transparent) are no change either.
    ColourScheme::Colours lookalike = scheme.colours();
    for (QColor &colour : lookalike) {
        colour = colour.toHsv();
        colour.setAlphaF(0.5);
    }
    SchemeChangeCommand::push(&stack, &scheme, lookalike, QStringLiteral("Farbdialog"));
    QCOMPARE(stack.count(), 1);
    QVERIFY(stack.canRedo());
    QCOMPARE(stack.redoText(), QStringLiteral("Farbdialog"));
}

void TestSchemeCommands::sliderChangesMerge_data()
{
    QTest::addColumn<int>("secondPart");
    QTest::addColumn<MixingChannel::Id>("secondChannel");
    QTest::addColumn<quint64>("secondRun");
    QTest::addColumn<int>("steps");
    using Channel = MixingChannel::Id;
    QTest::newRow("same slider, part and run") << 0 << Channel::Red << quint64(7) << 1;
    QTest::newRow("another slider") << 0 << Channel::Green << quint64(7) << 2;
    QTest::newRow("another part") << 2 << Channel::Red << quint64(7) << 2;
    QTest::newRow("another run") << 0 << Channel::Red << quint64(8) << 2;
    QTest::newRow("same position, other mixing") << 0 << Channel::Lightness << quint64(7) << 2;
}

void TestSchemeCommands::sliderChangesMerge()
{
    QFETCH(int, secondPart);
    QFETCH(MixingChannel::Id, secondChannel);
    QFETCH(quint64, secondRun);
    QFETCH(int, steps);
    ColourScheme scheme;
    QUndoStack stack;
    stack.push(new SliderChangeCommand(&scheme, Part::TopBackground,
                                       QColor::fromRgb(0xDE, 0xDD, 0xDD), MixingChannel::Id::Red,
                                       7));
    stack.push(new SliderChangeCommand(&scheme, Part(secondPart), QColor::fromRgb(0xDF, 0xDD, 0xDD),
                                       secondChannel, secondRun));
    QCOMPARE(stack.count(), steps);
    QCOMPARE(scheme.colour(Part(secondPart)), QColor::fromRgb(0xDF, 0xDD, 0xDD));
    while (stack.canUndo())
        stack.undo();
    QCOMPARE(scheme.colours(), ColourScheme::startColours());
}

void TestSchemeCommands::runBackToItsStartIsNoStep()
{
    ColourScheme scheme;
    QUndoStack stack;
    stack.push(new SliderChangeCommand(&scheme, Part::TopText, QColor::fromRgb(0, 0, 1),
                                       MixingChannel::Id::Blue, 1));
    QCOMPARE(stack.undoText(), QStringLiteral("Schieberegler Blau"));
    stack.push(new SliderChangeCommand(&scheme, Part::TopText, QColor::fromRgb(0, 0, 0),
                                       MixingChannel::Id::Blue, 1));
    QCOMPARE(stack.count(), 0);
    QVERIFY(!stack.canUndo());
    QCOMPARE(scheme.colours(), ColourScheme::startColours());
}

QTEST_MAIN(TestSchemeCommands)
#include "tst_schemecommands.moc"
