#include "app/schemetool.h"

#include "app/console.h"
#include "colour/htmlcolour.h"
#include "model/colourscheme.h"
#include "model/contrasttablemodel.h"
#include "scheme/nativepath.h"
#include "scheme/schemestore.h"
#include "scheme/shownname.h"

#include <algorithm>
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

// The saved schemes, as little of each as the check and the export need: a file of 200,000
// short schemes is held in about twice its size. A light page is six colours; a scheme that
// cannot be loaded keeps its error instead.
using Codes = std::array<QRgb, ColourScheme::partCount>;

struct Scheme
{
    QString name;
    Codes light {};
    // Places in Schemes::darkPages and Schemes::errors, -1 for none.
    qint32 dark = -1;
    qint32 error = -1;
};

struct Schemes
{
    std::vector<Scheme> all;
    std::vector<Codes> darkPages;
    std::vector<SchemeError> errors;
    // The hash of each case-folded name with the scheme's place, sorted: finds a name, and the
    // first of names that differ only in case.
    std::vector<std::pair<size_t, qint32>> byName;
    // Set for a scheme whose name an earlier one has, but for case: names() leaves it out.
    std::vector<bool> hidden;
};

Codes codesOf(const ColourScheme::Colours &colours)
{
    Codes codes;
    for (size_t part = 0; part < codes.size(); ++part)
        codes[part] = colours[part].rgb();
    return codes;
}

ColourScheme::Colours coloursOf(const Codes &codes)
{
    ColourScheme::Colours colours;
    for (size_t part = 0; part < codes.size(); ++part)
        colours[part] = QColor::fromRgb(codes[part]);
    return colours;
}

// Every scheme of the store from one read of the file.
Schemes readSchemes(SchemeStore &store)
{
    Schemes schemes;
    store.forEachScheme([&schemes](SchemeStore::Saved &saved) {
        Scheme scheme { saved.name, {}, -1, -1 };
        if (saved.loaded.isValid()) {
            scheme.light = codesOf(saved.loaded.value());
            if (saved.dark) {
                scheme.dark = qint32(schemes.darkPages.size());
                schemes.darkPages.push_back(codesOf(*saved.dark));
            }
        } else {
            scheme.error = qint32(schemes.errors.size());
            schemes.errors.push_back(saved.loaded.error());
        }
        schemes.all.push_back(std::move(scheme));
    });
    schemes.byName.reserve(schemes.all.size());
    for (size_t i = 0; i < schemes.all.size(); ++i)
        schemes.byName.emplace_back(qHash(schemes.all[i].name.toCaseFolded()), qint32(i));
    std::sort(schemes.byName.begin(), schemes.byName.end());
    schemes.hidden.assign(schemes.all.size(), false);
    // Within each run of one hash, in file order: a name equal to an earlier one but for case.
    for (auto run = schemes.byName.cbegin(); run != schemes.byName.cend();) {
        auto past = run + 1;
        while (past != schemes.byName.cend() && past->first == run->first)
            ++past;
        for (auto later = run + 1; later != past; ++later) {
            for (auto earlier = run; earlier != later; ++earlier) {
                if (!schemes.hidden[size_t(earlier->second)]
                    && QString::compare(schemes.all[size_t(earlier->second)].name,
                                        schemes.all[size_t(later->second)].name,
                                        Qt::CaseInsensitive)
                        == 0) {
                    schemes.hidden[size_t(later->second)] = true;
                    break;
                }
            }
        }
        run = past;
    }
    return schemes;
}

// The scheme of that name, found without regard to case as the store finds it: the first of
// that name in the file.
const Scheme *findScheme(const Schemes &schemes, const QString &name)
{
    const size_t hash = qHash(name.toCaseFolded());
    auto at = std::lower_bound(schemes.byName.cbegin(), schemes.byName.cend(),
                               std::pair<size_t, qint32>(hash, 0));
    for (; at != schemes.byName.cend() && at->first == hash; ++at) {
        const Scheme &scheme = schemes.all[size_t(at->second)];
        if (!schemes.hidden[size_t(at->second)]
            && QString::compare(scheme.name, name, Qt::CaseInsensitive) == 0)
            return &scheme;
    }
    return nullptr;
}

// The schemes the request names, in its order, or every scheme of the file; empty after an
// error, which is said.
std::optional<std::vector<const Scheme *>>
chosenSchemes(const SchemeTool::Request &request, const Schemes &schemes, const QString &path)
{
    std::vector<const Scheme *> chosen;
    bool failed = false;
    if (request.names.isEmpty()) {
        chosen.reserve(schemes.all.size());
        for (size_t i = 0; i < schemes.all.size(); ++i) {
            if (!schemes.hidden[i])
                chosen.push_back(&schemes.all[i]);
        }
    } else {
        for (const QString &name : request.names) {
            const Scheme *scheme = findScheme(schemes, name);
            if (!scheme) {
                sayError(QStringLiteral("das Schema %1 gibt es in der Datei %2 nicht.")
                             .arg(quoted(name), path));
                failed = true;
                continue;
            }
            chosen.push_back(scheme);
        }
    }
    // A scheme that cannot be loaded cannot be checked either.
    for (const Scheme *scheme : chosen) {
        if (scheme->error >= 0) {
            sayError(schemes.errors[size_t(scheme->error)].text());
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
void appendAreas(QString &out, const QString &name, const Codes &codes,
                 const SchemeTool::Request &request, CheckTexts &texts, bool &missed, bool &first)
{
    for (int area = 0; area < ContrastTableModel::areaCount; ++area) {
        const QColor text = QColor::fromRgb(codes[size_t(ColourScheme::textOf(area))]);
        const QColor background = QColor::fromRgb(codes[size_t(ColourScheme::backgroundOf(area))]);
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

// Writes the check's answer; missed is set when an area misses the target. Built piece by piece,
// with the few texts that repeat (areas, verdicts, ratios) made once, and written as it grows, so
// that the answer for a large file is never held whole. False when it could not be written (and
// said so).
bool writeCheck(const std::vector<const Scheme *> &chosen, const Schemes &schemes,
                const SchemeTool::Request &request, bool &missed)
{
    CheckTexts texts;
    texts.target = targetName(request.target);
    texts.verdicts[0] = Contrast::verdictText(request.target, false);
    texts.verdicts[1] = Contrast::verdictText(request.target, true);
    for (int area = 0; area < ContrastTableModel::areaCount; ++area)
        texts.areas[area] = ContrastTableModel::areaName(area);
    constexpr qsizetype chunk = 256 * 1024;
    QString out;
    out.reserve(chunk + 1024);
    if (request.json)
        out += u'[';
    bool first = true;
    QString name;
    // Each scheme's light page, then its dark page where it has one.
    struct Page
    {
        const Codes *codes;
        bool dark;
    };
    for (const Scheme *scheme : chosen) {
        std::array<Page, 2> pages { { { &scheme->light, false }, { nullptr, true } } };
        if (scheme->dark >= 0)
            pages[1].codes = &schemes.darkPages[size_t(scheme->dark)];
        for (const Page &page : pages) {
            if (!page.codes)
                continue;
            name.clear();
            if (request.json) {
                appendJsonString(name, scheme->name);
                name += page.dark ? QLatin1String(", \"page\": \"dunkel\"")
                                  : QLatin1String(", \"page\": \"hell\"");
            } else {
                ShownName::append(name, scheme->name);
                if (page.dark)
                    name += QLatin1String(" (dunkel)");
            }
            appendAreas(out, name, *page.codes, request, texts, missed, first);
            if (out.size() >= chunk) {
                if (!Console::writeOutput(out))
                    return false;
                out.clear();
            }
        }
    }
    if (request.json)
        out += first ? QLatin1String("]\n") : QLatin1String("\n]\n");
    return Console::writeOutput(out);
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

    const Schemes all = readSchemes(*store);
    // A file without any scheme (empty, plain text, a style sheet) is no scheme file to check.
    if (all.all.empty()) {
        sayError(QStringLiteral("Die Datei %1 enthält kein Schema.").arg(path));
        return errorStatus;
    }
    const std::optional<std::vector<const Scheme *>> schemes = chosenSchemes(request, all, path);
    if (!schemes)
        return errorStatus;

    if (request.command == Command::Export) {
        // The command line lets exactly one name through.
        const Scheme &scheme = *schemes->front();
        std::optional<ColourScheme::Colours> dark;
        if (scheme.dark >= 0)
            dark = coloursOf(all.darkPages[size_t(scheme.dark)]);
        const QString text = SchemeFormat::write(request.format, coloursOf(scheme.light), dark);
        return Console::writeOutput(text) ? passedStatus : errorStatus;
    }
    bool missed = false;
    if (!writeCheck(*schemes, all, request, missed))
        return errorStatus;
    return missed ? missedStatus : passedStatus;
}
