/*
 * Checks how SchemeHistory turns changes of a ColourScheme into undo steps. Most tests write user
 * actions as short words, which run() carries out on a scheme and its history; afterwards the six
 * colours and the undo stack are compared with what is expected. The history follows the scheme it
 * is given, so changes go to the scheme while steps are opened and closed on the history around
 * them. Two further tests keep a copy of the colours after each step and walk the stack back, or
 * back and forth, against those copies.
 */
#include "colour/htmlcolour.h"
#include "colour/schemecssreader.h"
#include "colour/schemehistory.h"

#include <QTest>
#include <QUndoStack>

using Part = ColourScheme::Part;

namespace {

// These are the colours of a ColourScheme that nobody has changed; rows that undo everything
// expect them, so they have to match its defaults.
const QString startCodes = QStringLiteral("#DDDDDD #000000 #999999 #000000 #BBBBBB #000000");
const QString loadedCodes = QStringLiteral("#112233 #445566 #778899 #AABBCC #DDEEFF #001122");

// Needs six valid codes with one blank between them, since neither the number of codes nor each
// conversion is checked.
ColourScheme::Colours coloursOf(const QString &codes)
{
    ColourScheme::Colours colours;
    const QStringList list = codes.split(u' ');
    for (size_t i = 0; i < colours.size(); ++i)
        colours[i] = HtmlColour::toColour(list.at(qsizetype(i))).colour.value();
    return colours;
}

QString codesOf(const ColourScheme &scheme)
{
    QStringList codes;
    for (const QString &code : scheme.codes())
        codes << code;
    return codes.join(u' ');
}

// Kept as UTF-8 bytes because of the umlaut, so they are converted with fromUtf8() where they are
// used.
const char *const sliderTexts[3]
    = { "Schieberegler Rot", "Schieberegler Gr\u00FCn", "Schieberegler Blau" };

// Runs one operation of a sequence the way the main window drives the history:
//   R0=10, G2=255, B5=7   a change by the red, green or blue slider of a part (0-5)
//   begin:Text, end        opens and closes a step around the operations between them
//   break                  something that changes nothing happened
//   set3=#123456           sets one part, inside the open step if there is one
//   load, paste            a loaded scheme (all six), a pasted CSS block (parts 1 and 3)
//   undo, redo
void run(const QString &operation, ColourScheme &scheme, SchemeHistory &history)
{
    const QChar first = operation.at(0);
    // In "G2=255" the first character selects the slider, the second the part and the rest from
    // index 3 the value. The capital letter keeps "begin:" and "break" out of this branch.
    if ((first == u'R' || first == u'G' || first == u'B') && operation.at(2) == u'=') {
        const int slider = first == u'R' ? 0 : first == u'G' ? 1 : 2;
        const Part part = Part(operation.at(1).digitValue());
        const int value = operation.mid(3).toInt();
        // The step has to be held in a named variable: it stays open until the end of this branch,
        // and the colour must change before that. An unnamed temporary would be gone at the end of
        // its own statement.
        const SchemeHistory::OpenStep step
            = history.sliderStep(part, slider, QString::fromUtf8(sliderTexts[slider]));
        // A slider sets one channel, so the other two are taken from the current colour: R0=10 on
        // #DDDDDD gives #0ADDDD.
        const QColor colour = scheme.colour(part);
        int channels[3] = { colour.red(), colour.green(), colour.blue() };
        channels[slider] = value;
        scheme.setColour(part, QColor::fromRgb(channels[0], channels[1], channels[2]));
    } else if (operation.startsWith(u"begin:")) {
        // Operations are split at blanks, so a name can't contain one; a no-break space isn't
        // split and can stand in for it.
        history.beginStep(operation.mid(6));
    } else if (operation == u"end") {
        history.endStep();
    } else if (operation == u"break") {
        history.endSliderRun();
    } else if (operation.startsWith(u"set")) {
        // In "set3=#123456" the part is at index 3 and the code starts at index 5. No step is
        // opened here, which lets the rows test changes outside of any action.
        scheme.setColour(Part(operation.at(3).digitValue()),
                         HtmlColour::toColour(operation.mid(5)).colour.value());
    } else if (operation == u"load") {
        const SchemeHistory::OpenStep step = history.step(QStringLiteral("Schema laden"));
        scheme.setColours(coloursOf(loadedCodes));
    } else if (operation == u"paste") {
        const SchemeHistory::OpenStep step = history.step(QStringLiteral("Schema einf\u00FCgen"));
        // The block sets only parts 1 and 3, as #010203 and #AABBCC.
        const SchemeCssReader::Result pasted
            = SchemeCssReader::parse(u"/* x */ --mitte-schrift: #ABC; --oben-schrift: rgb(1 2 3)");
        QVERIFY(pasted.isValid());
        // The pasted parts are laid over the current colours, so the other four stay as they are.
        scheme.setColours(pasted.appliedTo(scheme.colours()));
    } else if (operation == u"undo") {
        history.stack()->undo();
    } else if (operation == u"redo") {
        history.stack()->redo();
    } else {
        // Like QVERIFY above, this leaves only run(), not the test that called it.
        QFAIL(qPrintable(QStringLiteral("unknown operation ") + operation));
    }
}

} // namespace

class TestSchemeHistory : public QObject
{
    Q_OBJECT

private slots:
    void recordsUserActionsAsSteps_data();
    void recordsUserActionsAsSteps();
    void keepsAThousandSteps();
    void undoAndRedoWalkTheWholeHistory();
};

void TestSchemeHistory::recordsUserActionsAsSteps_data()
{
    QTest::addColumn<QString>("operations");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<int>("undoSteps");
    QTest::addColumn<int>("redoSteps");
    QTest::addColumn<QString>("undoText");

    const QString red = QStringLiteral("Schieberegler Rot");
    const QString load = QStringLiteral("Schema laden");
    const QString paste = QStringLiteral("Schema einf\u00FCgen");
    const QString unnamed = QStringLiteral("Farb\u00E4nderung");
    // Replaces the first code and keeps the rest: mid(7) drops the seven characters of "#DDDDDD"
    // but not the blank after them. withTop("#32DDDD") thus changes part 0 alone.
    const auto withTop = [](const char *code) {
        return QLatin1String(code) + startCodes.mid(7);
    };

    QTest::newRow("nothing") << QString() << startCodes << 0 << 0 << QString();
    // Five moves of one slider on one part join into a single step; the last value, 50, is 32 in
    // hex.
    QTest::newRow("a slider run is one step")
        << "R0=10 R0=20 R0=30 R0=40 R0=50" << withTop("#32DDDD") << 1 << 0 << red;
    QTest::newRow("undo of a run restores the colour before it")
        << "R0=10 R0=20 R0=30 R0=40 R0=50 undo" << startCodes << 0 << 1 << QString();
    QTest::newRow("redo of a run")
        << "R0=10 R0=20 R0=30 undo redo" << withTop("#1EDDDD") << 1 << 0 << red;
    // Undo takes back only the green move, so red stays at 10, which is 0A.
    QTest::newRow("another slider is another step")
        << "R0=10 G0=20 undo" << withTop("#0ADDDD") << 1 << 1 << red;
    QTest::newRow("the same slider of another part is another step")
        << "R0=10 R2=10 undo" << withTop("#0ADDDD") << 1 << 1 << red;
    // The empty action leaves no step on the stack but still separates the two moves; joined, they
    // would both be undone and give #DDDDDD.
    QTest::newRow("an action that changes nothing ends a run")
        << "R0=10 begin:Kopieren end R0=20 undo" << withTop("#0ADDDD") << 1 << 1 << red;
    QTest::newRow("an action without a step ends a run")
        << "R0=10 break R0=20 undo" << withTop("#0ADDDD") << 1 << 1 << red;
    QTest::newRow("a change outside of any step ends a run")
        << "R0=10 set1=#123456 R0=20"
        << QStringLiteral("#14DDDD #123456 #999999 #000000 #BBBBBB #000000") << 3 << 0 << red;
    // Only neighbouring moves join. The third move has the same slider and part as the first but
    // follows another step, so there are three.
    QTest::newRow("back to a part after another one")
        << "R0=10 R2=10 R0=20" << QStringLiteral("#14DDDD #000000 #0A9999 #000000 #BBBBBB #000000")
        << 3 << 0 << red;
    // After the undo the red step is on top again, with the same slider and part as the next move.
    // Undo has to end the run, or 30 would be merged into that step and the last undo would go
    // back to #DDDDDD.
    QTest::newRow("a run after an undo does not join the step before")
        << "R0=10 G0=1 undo R0=30 undo" << withTop("#0ADDDD") << 1 << 1 << red;
    QTest::newRow("a run after undo and redo does not join the redone step")
        << "R0=10 undo redo R0=30 undo" << withTop("#0ADDDD") << 1 << 1 << red;
    // 221 is DD, the red value at the start. The joined step then changes nothing and is dropped,
    // and it can't be redone either.
    QTest::newRow("a run that ends where it began leaves no step")
        << "R0=10 R0=221" << startCodes << 0 << 0 << QString();
    // The run outlives its dropped step, so the next move adds one step that leads from the start
    // to 50.
    QTest::newRow("and goes on as one step")
        << "R0=10 R0=221 R0=50" << withTop("#32DDDD") << 1 << 0 << red;
    QTest::newRow("a slider that changes nothing makes no step")
        << "R0=221 G1=0" << startCodes << 0 << 0 << QString();
    QTest::newRow("a load is one step") << "R0=10 load" << loadedCodes << 2 << 0 << load;
    QTest::newRow("a load undoes all six at once")
        << "R0=10 load undo" << withTop("#0ADDDD") << 1 << 1 << red;
    // The second load sets the colours that are already there, so the stack stays as it was.
    QTest::newRow("loading the same scheme again is no step")
        << "load load" << loadedCodes << 1 << 0 << load;
    QTest::newRow("a paste is one step")
        << "paste" << QStringLiteral("#DDDDDD #010203 #999999 #AABBCC #BBBBBB #000000") << 1 << 0
        << paste;
    QTest::newRow("a paste undone") << "load paste undo" << loadedCodes << 1 << 1 << load;
    // Both steps could be redone until the new change, which discards them and becomes the only
    // step. It belongs to no action and gets the default text.
    QTest::newRow("redo is cleared by a new change")
        << "R0=10 load undo undo set3=#123456"
        << QStringLiteral("#DDDDDD #000000 #999999 #123456 #BBBBBB #000000") << 1 << 0 << unnamed;
    // Direct changes of the same part don't join the way slider moves do, so one undo goes back to
    // #010101.
    QTest::newRow("changes without an action are steps of their own")
        << "set0=#010101 set0=#020202 undo" << withTop("#010101") << 1 << 1 << unnamed;
    QTest::newRow("changes of one action are one step")
        << "begin:Farbdialog set0=#010101 set1=#020202 end undo" << startCodes << 0 << 1
        << QString();
    // Moves of three different sliders would be three steps on their own; inside an open action
    // they form one, under the name of the action.
    QTest::newRow("slider moves inside an action belong to it")
        << "begin:Farbdialog R0=10 G0=20 B0=30 end" << withTop("#0A141E") << 1 << 0
        << QStringLiteral("Farbdialog");
    QTest::newRow("a slider run after an action with slider moves is a step of its own")
        << "begin:Farbdialog R0=10 end R0=20 undo" << withTop("#0ADDDD") << 1 << 1
        << QStringLiteral("Farbdialog");
    // The inner end closes only the nested step. The change to part 2 after it still belongs to
    // the outer one, whose name is used.
    QTest::newRow("a nested step belongs to the outer one")
        << "begin:Farbdialog set0=#010101 begin:Innen set1=#020202 end set2=#030303 end"
        << QStringLiteral("#010101 #020202 #030303 #000000 #BBBBBB #000000") << 1 << 0
        << QStringLiteral("Farbdialog");
    // Part 2 goes to #0ADDDD and back to #999999, so the action has no net effect, and the undo
    // reaches the slider step before it.
    QTest::newRow("a selection that moves the sliders there and back leaves no step")
        << "R0=10 begin:Auswahl set2=#0ADDDD set2=#999999 end undo" << startCodes << 0 << 1
        << QString();
    // Pushing a command on a QUndoStack drops what could be redone, so a step without a net effect
    // mustn't be pushed at all, not even to be removed later.
    QTest::newRow("a selection keeps what could be redone")
        << "R0=10 undo begin:Auswahl set2=#0ADDDD set2=#999999 end redo" << withTop("#0ADDDD") << 1
        << 0 << red;
    QTest::newRow("an action's step is named by it")
        << "R0=1 begin:Websichere\u00A0Farbe set0=#000000 end"
        << QStringLiteral("#000000 #000000 #999999 #000000 #BBBBBB #000000") << 2 << 0
        << QStringLiteral("Websichere\u00A0Farbe");
    // Three steps are made, three undone and two redone, which leaves the stack after the load
    // with the paste still to redo.
    QTest::newRow("undo and redo across kinds")
        << "R0=10 load paste undo undo undo redo redo" << loadedCodes << 2 << 1 << load;
}

void TestSchemeHistory::recordsUserActionsAsSteps()
{
    QFETCH(QString, operations);
    QFETCH(QString, codes);
    QFETCH(int, undoSteps);
    QFETCH(int, redoSteps);
    QFETCH(QString, undoText);

    ColourScheme scheme;
    SchemeHistory history(&scheme);
    // Skipping empty parts lets the row with an empty string run no operation at all.
    for (const QString &operation : operations.split(u' ', Qt::SkipEmptyParts)) {
        run(operation, scheme, history);
        // A failed check inside run() returns only from there, so the loop has to stop by itself.
        if (QTest::currentTestFailed())
            return;
    }
    QCOMPARE(codesOf(scheme), codes);
    QCOMPARE(history.stack()->index(), undoSteps);
    // The index of a QUndoStack counts the steps that are in effect; those above it can be redone.
    QCOMPARE(history.stack()->count() - history.stack()->index(), redoSteps);
    QCOMPARE(history.stack()->canUndo(), undoSteps > 0);
    QCOMPARE(history.stack()->canRedo(), redoSteps > 0);
    QCOMPARE(history.stack()->undoText(), undoText);
}

void TestSchemeHistory::keepsAThousandSteps()
{
    ColourScheme scheme;
    SchemeHistory history(&scheme);
    // Goes five steps past the limit, so that the oldest five have to be dropped.
    const int changes = SchemeHistory::stepLimit + 5;
    QVERIFY(SchemeHistory::stepLimit >= 1000);
    std::vector<ColourScheme::Colours> states { scheme.colours() };
    for (int i = 1; i <= changes; ++i) {
        const SchemeHistory::OpenStep step = history.step(QStringLiteral("Schritt %1").arg(i));
        // Red and green together encode i, so each step brings a new colour and none is dropped
        // for changing nothing: i = 300 sets part 0 to (44, 1, 7).
        scheme.setColour(Part(i % ColourScheme::partCount), QColor::fromRgb(i % 256, i / 256, 7));
        states.push_back(scheme.colours());
    }
    QCOMPARE(history.stack()->count(), SchemeHistory::stepLimit);
    // states[i] holds the colours after i steps, so the first undo leads to states[changes - 1].
    for (int i = changes - 1; history.stack()->canUndo(); --i) {
        history.stack()->undo();
        QCOMPARE(scheme.colours(), states[size_t(i)]);
    }
    // The walk ends at states[5], not at the start, since the five oldest steps are gone.
    QCOMPARE(scheme.colours(), states[size_t(changes - SchemeHistory::stepLimit)]);
}

// Every step back and forth gives exactly the six colours of that point, and the walk itself
// adds nothing to the history.
void TestSchemeHistory::undoAndRedoWalkTheWholeHistory()
{
    ColourScheme scheme;
    SchemeHistory history(&scheme);
    std::vector<ColourScheme::Colours> states { scheme.colours() };
    // Each entry makes exactly one step, even those with several slider moves, so there is one
    // more state than there are entries.
    const QStringList steps { "R0=10 R0=11", "load", "G3=1 G3=2 G3=3", "paste", "set5=#FEDCBA" };
    for (const QString &step : steps) {
        for (const QString &operation : step.split(u' '))
            run(operation, scheme, history);
        states.push_back(scheme.colours());
    }
    QUndoStack *stack = history.stack();
    QCOMPARE(stack->count(), int(steps.size()));
    // The second round shows that the first left the stack and the colours as they were.
    for (int round = 0; round < 2; ++round) {
        for (int i = stack->count() - 1; i >= 0; --i) {
            stack->undo();
            QCOMPARE(scheme.colours(), states[size_t(i)]);
        }
        // After i redos from the bottom, i steps are in effect, which is the state at index i.
        for (int i = 1; i <= stack->count(); ++i) {
            stack->redo();
            QCOMPARE(scheme.colours(), states[size_t(i)]);
        }
        QCOMPARE(stack->count(), int(steps.size()));
    }
}

// Runs without an application object, as neither the history nor the scheme is used with an event
// loop here.
QTEST_APPLESS_MAIN(TestSchemeHistory)
#include "tst_schemehistory.moc"
