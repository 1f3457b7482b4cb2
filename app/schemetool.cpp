#include "app/schemetool.h"

#include "app/console.h"
#include "colour/htmlcolour.h"
#include "model/colourscheme.h"
#include "model/contrasttablemodel.h"
#include "scheme/nativepath.h"
#include "scheme/schemestore.h"
#include "scheme/shownname.h"

#include <QMultiHash>

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace {

// A name quoted in a message, on one line as the check's column shows it.
QString quoted(const QString &text)
{
    return QStringLiteral("\u201E%1\u201C").arg(ShownName::of(text));
}

void sayError(const QString &message)
{
    Console::writeError(QStringLiteral("tintvane: ") + message + QLatin1Char('\n'));
}

void appendUnicodeEscape(QString &out, char16_t c)
{
    out += QStringLiteral("\\u") + QString::number(c, 16).rightJustified(4, u'0').toUpper();
}

// A JSON string; a lone surrogate is written escaped, as UTF-8 has no bytes for it.
void appendJsonString(QString &out, const QString &text)
{
    out += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c == u'\n') {
            out += QLatin1String("\\n");
        } else if (c == u'\t') {
            out += QLatin1String("\\t");
        } else if (c == u'\r') {
            out += QLatin1String("\\r");
        } else if (ShownName::isControl(c.unicode())) {
            appendUnicodeEscape(out, c.unicode());
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else if (c.isSurrogate()) {
            appendUnicodeEscape(out, c.unicode());
        } else {
            out += c;
        }
    }
    out += u'"';
}

// The scheme of that name, found without regard to case as the store finds it, through a hash
// of each folded name to the places of the schemes.
const SchemeStore::Saved *findScheme(const std::vector<SchemeStore::Saved> &all,
                                     const QMultiHash<size_t, size_t> &places, const QString &name)
{
    const size_t hash = qHash(name.toCaseFolded());
    for (auto at = places.constFind(hash); at != places.cend() && at.key() == hash; ++at) {
        const SchemeStore::Saved &saved = all[at.value()];
        if (QString::compare(saved.name, name, Qt::CaseInsensitive) == 0)
            return &saved;
    }
    return nullptr;
}

// The schemes the request names, in its order, or every scheme of the file; empty after an
// error, which is said.
std::optional<std::vector<const SchemeStore::Saved *>>
chosenSchemes(const SchemeTool::Request &request, const std::vector<SchemeStore::Saved> &all,
              const QString &path)
{
    std::vector<const SchemeStore::Saved *> chosen;
    bool failed = false;
    if (request.names.isEmpty()) {
        chosen.reserve(all.size());
        for (const SchemeStore::Saved &saved : all)
            chosen.push_back(&saved);
    } else {
        QMultiHash<size_t, size_t> places;
        places.reserve(qsizetype(all.size()));
        for (size_t i = 0; i < all.size(); ++i)
            places.insert(qHash(all[i].name.toCaseFolded()), i);
        for (const QString &name : request.names) {
            const SchemeStore::Saved *saved = findScheme(all, places, name);
            if (!saved) {
                sayError(QStringLiteral("das Schema %1 gibt es in der Datei %2 nicht.")
                             .arg(quoted(name), path));
                failed = true;
                continue;
            }
            chosen.push_back(saved);
        }
    }
    // A scheme that cannot be loaded cannot be checked either.
    for (const SchemeStore::Saved *saved : chosen) {
        if (!saved->loaded.isValid()) {
            sayError(saved->loaded.error().text());
            failed = true;
        }
    }
    if (failed)
        return std::nullopt;
    return chosen;
}

QString targetName(Contrast::Level target)
{
    return target == Contrast::Level::NormalAAA ? QStringLiteral("AAA") : QStringLiteral("AA");
}

// The texts the check repeats (areas, verdicts, ratios), each made once.
struct CheckTexts
{
    QString target;
    QString verdicts[2];
    QString areas[ContrastTableModel::areaCount];
    // The ratio as shown, by its hundredths (1 : 1 to 21 : 1).
    std::vector<QString> ratios = std::vector<QString>(2101);
};

// The three areas of one page as lines of the check, each beginning with name (the scheme's
// column, or its JSON members up to the area).
void appendAreas(QString &out, const QString &name, const ColourScheme::Colours &colours,
                 const SchemeTool::Request &request, CheckTexts &texts, bool &missed, bool &first)
{
    for (int area = 0; area < ContrastTableModel::areaCount; ++area) {
        const QColor &text = colours[size_t(ColourScheme::textOf(area))];
        const QColor &background = colours[size_t(ColourScheme::backgroundOf(area))];
        const double ratio = Contrast::ratio(text, background);
        const bool passes = Contrast::passes(ratio, request.target);
        missed = missed || !passes;
        const int hundredths = Contrast::hundredths(ratio);
        QString &shown = texts.ratios[size_t(hundredths)];
        if (!request.json) {
            if (shown.isEmpty())
                shown = Contrast::formatRatio(ratio);
            out += name;
            out += u'\t';
            out += texts.areas[area];
            out += u'\t';
            out += HtmlColour::fromColour(text);
            out += QLatin1String(" auf ");
            out += HtmlColour::fromColour(background);
            out += u'\t';
            out += shown;
            out += u'\t';
            out += texts.verdicts[passes];
            out += u'\n';
            continue;
        }
        // The same digits as shown, with a decimal point.
        if (shown.isEmpty())
            shown = QString::number(hundredths / 100) + u'.'
                + QString::number(hundredths % 100).rightJustified(2, u'0');
        out += first ? QLatin1String("\n  {\"scheme\": ") : QLatin1String(",\n  {\"scheme\": ");
        first = false;
        out += name;
        out += QLatin1String(", \"area\": \"");
        out += texts.areas[area];
        out += QLatin1String("\", \"text\": \"");
        out += HtmlColour::fromColour(text);
        out += QLatin1String("\", \"background\": \"");
        out += HtmlColour::fromColour(background);
        out += QLatin1String("\", \"ratio\": ");
        out += shown;
        out += QLatin1String(", \"target\": \"");
        out += texts.target;
        out += passes ? QLatin1String("\", \"passes\": true}")
                      : QLatin1String("\", \"passes\": false}");
    }
}

// The check's answer; missed is set when an area misses the target. Built piece by piece into
// one text, with the few texts that repeat (areas, verdicts, ratios) made once.
QString checkText(const std::vector<const SchemeStore::Saved *> &schemes,
                  const SchemeTool::Request &request, bool &missed)
{
    CheckTexts texts;
    texts.target = targetName(request.target);
    texts.verdicts[0] = Contrast::verdictText(request.target, false);
    texts.verdicts[1] = Contrast::verdictText(request.target, true);
    for (int area = 0; area < ContrastTableModel::areaCount; ++area)
        texts.areas[area] = ContrastTableModel::areaName(area);
    QString out;
    out.reserve(qsizetype(schemes.size()) * 3 * (request.json ? 140 : 60));
    if (request.json)
        out += u'[';
    bool first = true;
    QString name;
    // Each scheme's light page, then its dark page where it has one.
    struct Page
    {
        const ColourScheme::Colours *colours;
        bool dark;
    };
    for (const SchemeStore::Saved *saved : schemes) {
        std::array<Page, 2> pages { { { &saved->loaded.value(), false }, { nullptr, true } } };
        if (saved->dark)
            pages[1].colours = &*saved->dark;
        for (const Page &page : pages) {
            if (!page.colours)
                continue;
            name.clear();
            if (request.json) {
                appendJsonString(name, saved->name);
                name += page.dark ? QLatin1String(", \"page\": \"dunkel\"")
                                  : QLatin1String(", \"page\": \"hell\"");
            } else {
                ShownName::append(name, saved->name);
                if (page.dark)
                    name += QLatin1String(" (dunkel)");
            }
            appendAreas(out, name, *page.colours, request, texts, missed, first);
        }
    }
    if (request.json)
        out += first ? QLatin1String("]\n") : QLatin1String("\n]\n");
    return out;
}

} // namespace

int SchemeTool::run(const Request &request)
{
    const std::unique_ptr<SchemeStore> store = request.file.isEmpty()
        ? std::make_unique<SchemeStore>()
        : SchemeStore::ofFile(request.file);
    if (store->path().isEmpty()) {
        sayError(QStringLiteral("es gibt keine Schemadatei: weder XDG_CONFIG_HOME noch HOME "
                                "nennen einen absoluten Pfad."));
        return errorStatus;
    }
    const QString path = NativePath::absolute(store->path());
    if (const SchemeError failure = store->readFailure()) {
        sayError(failure.text());
        return errorStatus;
    }
    struct stat info;
    if (::stat(NativePath::encode(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
        sayError(QStringLiteral("Die Datei %1 kann nicht gelesen werden: sie ist ein Ordner.")
                     .arg(path));
        return errorStatus;
    }
    if (!store->fileExists()) {
        sayError(
            QStringLiteral("Die Datei %1 kann nicht gelesen werden: es gibt sie nicht.").arg(path));
        return errorStatus;
    }

    const std::vector<SchemeStore::Saved> all = store->loadAll();
    // A file without any scheme (empty, plain text, a style sheet) is no scheme file to check.
    if (all.empty()) {
        sayError(QStringLiteral("Die Datei %1 enthält kein Schema.").arg(path));
        return errorStatus;
    }
    const std::optional<std::vector<const SchemeStore::Saved *>> schemes
        = chosenSchemes(request, all, path);
    if (!schemes)
        return errorStatus;

    if (request.command == Command::Export) {
        // The command line lets exactly one name through.
        const QString text = SchemeFormat::write(request.format, schemes->front()->loaded.value(),
                                                 schemes->front()->dark);
        return Console::writeOutput(text) ? passedStatus : errorStatus;
    }
    bool missed = false;
    const QString text = checkText(*schemes, request, missed);
    if (!Console::writeOutput(text))
        return errorStatus;
    return missed ? missedStatus : passedStatus;
}
