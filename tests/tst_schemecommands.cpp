/*
 * Checks the undo commands that edit a ColourScheme or its SchemePages. Each test builds its own
 * objects, puts commands on a QUndoStack and compares the model after push, undo or redo. Pushing
 * performs a command at once, so no test calls redo for a first change. Two ways to end up with no
 * step are covered: a static push that finds nothing to change adds no command, while a slider run
 * that returns to its start colour takes its merged command off the stack again. The stack is
 * declared after the model, so its commands are destroyed first.
 */
#include "model/colourscheme.h"
#include "model/darkpagecommand.h"
#include "model/partchangecommand.h"
#include "model/schemechangecommand.h"
#include "model/schemepages.h"
#include "model/sliderchangecommand.h"
#include "model/wholeschemecommand.h"

#include <QSignalSpy>
#include <QUndoStack>
#include <QtTest>

using Part = ColourScheme::Part;

// Makes the type usable as a column in addColumn and QFETCH, which handle values by metatype. The
// macro specialises a template, so it belongs at global scope, ahead of those uses.
Q_DECLARE_METATYPE(MixingChannel::Id)

class TestSchemeCommands : public QObject
{
    Q_OBJECT

private slots:
    void derivedPageReplacesAndRestores();
    // Qt Test pairs a _data slot with its test by name and runs the test once per row, so the two
    // have to be renamed together.
    void wholeSchemeKeepsOrDropsTheDarkPage_data();
    void wholeSchemeKeepsOrDropsTheDarkPage();
    void partChangeOfNothingIsNoStep();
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
    // Undo reports just the two parts that differ, indices 0 and 5, in a single signal: the count
    // goes from 1 to 2, not to 3.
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
    // QColor's == also compares the colour model and the alpha, so each entry becomes unequal to
    // its original. The push is no step only if it compares red, green and blue alone.
    for (QColor &colour : lookalike) {
        colour = colour.toHsv();
        colour.setAlphaF(0.5);
    }
    SchemeChangeCommand::push(&stack, &scheme, lookalike, QStringLiteral("Farbdialog"));
    // A count of 1 alone proves little: a real push after the undo would drop the undone command
    // and add its own, which gives 1 as well. It is canRedo that shows the first command survived.
    QCOMPARE(stack.count(), 1);
    QVERIFY(stack.canRedo());
    QCOMPARE(stack.redoText(), QStringLiteral("Farbdialog"));
}

// The first command of the test is fixed at part 0, Red, run 7; a row describes the second. The
// first row matches all three and expects one merged step, while the others change a single key
// and expect two.
void TestSchemeCommands::sliderChangesMerge_data()
{
    QTest::addColumn<int>("secondPart");
    QTest::addColumn<MixingChannel::Id>("secondChannel");
    QTest::addColumn<quint64>("secondRun");
    QTest::addColumn<int>("steps");
    using Channel = MixingChannel::Id;
    // The casts are needed because a value must have exactly the type of its column, and a bare 7
    // is an int.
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
    // The stack owns the command and runs its redo inside push, so the colour is set before the
    // next command is built.
    stack.push(new SliderChangeCommand(&scheme, Part::TopBackground,
                                       QColor::fromRgb(0xDE, 0xDD, 0xDD), MixingChannel::Id::Red,
                                       7));
    stack.push(new SliderChangeCommand(&scheme, Part(secondPart), QColor::fromRgb(0xDF, 0xDD, 0xDD),
                                       secondChannel, secondRun));
    QCOMPARE(stack.count(), steps);
    QCOMPARE(scheme.colour(Part(secondPart)), QColor::fromRgb(0xDF, 0xDD, 0xDD));
    // In the merged row there is one undo to get back to the start colours, so the merged command
    // has to keep the colour from before the first change and not the 0xDEDDDD in between.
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
    // Same part, channel and run, so this merges into the first command. Blue went from 0 to 1 and
    // back to 0, which leaves the merged command nothing to do, and the stack drops it.
    stack.push(new SliderChangeCommand(&scheme, Part::TopText, QColor::fromRgb(0, 0, 0),
                                       MixingChannel::Id::Blue, 1));
    QCOMPARE(stack.count(), 0);
    QVERIFY(!stack.canUndo());
    QCOMPARE(scheme.colours(), ColourScheme::startColours());
}

namespace {
// QColor::fromRgb ignores the alpha byte of a QRgb, so 0x101010 gives an opaque colour although
// its top byte is 0.
ColourScheme::Colours filled(QRgb rgb)
{
    ColourScheme::Colours colours;
    colours.fill(QColor::fromRgb(rgb));
    return colours;
}
} // namespace

// Deriving again replaces the dark page; undo brings back the one there was, and the first undo
// takes the dark page away and shows the light page.
void TestSchemeCommands::derivedPageReplacesAndRestores()
{
    ColourScheme light;
    SchemePages pages(&light);
    QUndoStack stack;
    QSignalSpy presence(&pages, &SchemePages::darkPageChanged);
    stack.push(new DarkPageCommand(&pages, filled(0x101010)));
    QCOMPARE(pages.shownPage(), SchemePages::Page::Dark);
    QCOMPARE(presence.count(), 1);
    // Leaves the dark page, so that the next push has to bring it into view by itself.
    pages.showPage(SchemePages::Page::Light);
    stack.push(new DarkPageCommand(&pages, filled(0x202020)));
    QCOMPARE(pages.darkColours(), std::optional(filled(0x202020)));
    QCOMPARE(pages.shownPage(), SchemePages::Page::Dark);
    stack.undo();
    QCOMPARE(pages.darkColours(), std::optional(filled(0x101010)));
    QCOMPARE(pages.shownPage(), SchemePages::Page::Dark);
    stack.undo();
    QCOMPARE(pages.darkColours(), std::nullopt);
    QCOMPARE(pages.shownPage(), SchemePages::Page::Light);
    // Two signals over two pushes and two undos: one when the dark page appears, one when it goes.
    // Swapping its colours for others sends none.
    QCOMPARE(presence.count(), 2);
    QCOMPARE(light.colours(), ColourScheme::startColours());
    // Without a dark page the light page stays shown.
    pages.showPage(SchemePages::Page::Dark);
    QCOMPARE(pages.shownPage(), SchemePages::Page::Light);
}

void TestSchemeCommands::wholeSchemeKeepsOrDropsTheDarkPage_data()
{
    QTest::addColumn<bool>("darkShown");
    QTest::addColumn<bool>("newDark");
    QTest::addColumn<SchemePages::Page>("shownAfter");
    QTest::newRow("light shown, loaded with a dark page")
        << false << true << SchemePages::Page::Light;
    QTest::newRow("dark shown, loaded with a dark page") << true << true << SchemePages::Page::Dark;
    QTest::newRow("dark shown, loaded without") << true << false << SchemePages::Page::Light;
}

// A whole scheme replaces both pages; the shown page stays where the new scheme has it, and undo
// brings back both pages and the page that was shown.
void TestSchemeCommands::wholeSchemeKeepsOrDropsTheDarkPage()
{
    QFETCH(bool, darkShown);
    QFETCH(bool, newDark);
    QFETCH(SchemePages::Page, shownAfter);
    ColourScheme light;
    SchemePages pages(&light);
    // Set directly and not through the stack, so this dark page belongs to the state that undo
    // returns to.
    pages.setDarkColours(filled(0x111111));
    pages.showPage(darkShown ? SchemePages::Page::Dark : SchemePages::Page::Light);
    QUndoStack stack;
    const std::optional<ColourScheme::Colours> dark
        = newDark ? std::optional(filled(0x222222)) : std::nullopt;
    WholeSchemeCommand::push(&stack, &pages, filled(0xEEEEEE), dark,
                             QStringLiteral("Schema laden"));
    QCOMPARE(stack.count(), 1);
    QCOMPARE(light.colours(), filled(0xEEEEEE));
    QCOMPARE(pages.darkColours(), dark);
    QCOMPARE(pages.shownPage(), shownAfter);
    stack.undo();
    QCOMPARE(light.colours(), ColourScheme::startColours());
    QCOMPARE(pages.darkColours(), std::optional(filled(0x111111)));
    QCOMPARE(pages.shownPage(), darkShown ? SchemePages::Page::Dark : SchemePages::Page::Light);
    // The same scheme again is no step.
    stack.redo();
    // The redo has to come first: against the old scheme this push would be a real change.
    WholeSchemeCommand::push(&stack, &pages, filled(0xEEEEEE), dark,
                             QStringLiteral("Schema laden"));
    QCOMPARE(stack.count(), 1);
}

void TestSchemeCommands::partChangeOfNothingIsNoStep()
{
    ColourScheme scheme;
    QUndoStack stack;
    // TopText starts out black, and black at alpha 128 has the same red, green and blue, so
    // nothing is pushed.
    PartChangeCommand::push(&stack, &scheme, Part::TopText, QColor(0, 0, 0, 128),
                            QStringLiteral("Farbdialog"));
    QCOMPARE(stack.count(), 0);
    PartChangeCommand::push(&stack, &scheme, Part::TopText, QColor::fromRgb(1, 2, 3),
                            QStringLiteral("Farbdialog"));
    QCOMPARE(stack.count(), 1);
    // QUndoStack tries to merge two commands only if their ids are equal and not -1, which is what
    // the base class returns.
    QCOMPARE(stack.command(0)->id(), PartChangeCommand::Id);
    stack.undo();
    QCOMPARE(scheme.colours(), ColourScheme::startColours());
}

// The class has Q_OBJECT inside a .cpp, so the moc output is included below, where the class is
// already complete.
QTEST_MAIN(TestSchemeCommands)
#include "tst_schemecommands.moc"
