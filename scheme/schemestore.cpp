#include "scheme/schemestore.h"

#include "colour/htmlcolour.h"
#include "scheme/inifile.h"
#include "scheme/profiledocument.h"
#include "scheme/schemelocation.h"
#include "scheme/shownname.h"
#include "scheme/storedcode.h"

#include <QDir>
#include <QMultiHash>

#include <iterator>

namespace {

// The keys of a scheme's six codes, in part order, then those of its dark page.
constexpr const char *schemeKeys[]
    = { "H1", "S1", "H2", "S2", "H3", "S3", "DH1", "DS1", "DH2", "DS2", "DH3", "DS3" };
constexpr int darkFirst = ColourScheme::partCount;
static_assert(std::size(schemeKeys) == 2 * ColourScheme::partCount);

// A scheme that the list showed but the file no longer holds.
SchemeError vanishedScheme(const QString &name)
{
    return SchemeError(SchemeError::Kind::Vanished,
                       QStringLiteral("Das Schema „") + ShownName::of(name)
                           + QStringLiteral("“ gibt es nicht mehr."));
}

// A scheme whose code under that key (H1 ... S3, DH1 ... DS3) is missing or no colour.
SchemeError invalidValue(const QString &name, int part)
{
    return SchemeError(SchemeError::Kind::InvalidValue,
                       QStringLiteral("Das Schema „") + ShownName::of(name)
                           + QStringLiteral("“ hat keinen gültigen Wert für ")
                           + QLatin1String(schemeKeys[part]));
}

// Whether the name shows anything in the list: a character that is no blank, no format control
// (zero-width spaces and joiners, marks of direction, the byte order mark, the soft hyphen), no
// combining mark (which alone shows nothing) and none of the fillers that draw as blank.
bool showsSomething(const QString &name)
{
    for (const QChar c : name) {
        switch (c.unicode()) {
        case 0x115F: // Hangul fillers
        case 0x1160:
        case 0x3164:
        case 0xFFA0:
        case 0x2800: // braille pattern blank
            continue;
        default:
            break;
        }
        if (c.isSpace() || c.category() == QChar::Other_Format || c.isMark())
            continue;
        return true;
    }
    return false;
}

// The places in names of the first of each name, compared without regard to case: a later
// section whose name differs only in case could be neither loaded nor deleted. Only a hash of each
// folded name is kept, not the folded name: names may be long, and the list holds them already.
std::vector<qsizetype> firstOfEachName(const QStringList &names)
{
    std::vector<qsizetype> first;
    QMultiHash<size_t, qsizetype> seen;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString &name = names.at(i);
        const size_t hash = qHash(name.toCaseFolded());
        bool duplicate = false;
        for (auto at = seen.constFind(hash); at != seen.cend() && at.key() == hash; ++at) {
            if (QString::compare(names.at(at.value()), name, Qt::CaseInsensitive) == 0) {
                duplicate = true;
                break;
            }
        }
        if (duplicate)
            continue;
        seen.insert(hash, i);
        first.push_back(i);
    }
    return first;
}

} // namespace

QString SchemeStore::filePath(const QString &directory)
{
    if (directory.isEmpty())
        return SchemeLocation::current();
    return QDir(directory).filePath(QStringLiteral("schema.ini"));
}

SchemeStore::SchemeStore(const QString &directory)
    : m_file(std::make_unique<IniFile>(filePath(directory)))
{
}

SchemeStore::SchemeStore(const FilePath &file)
    : m_file(std::make_unique<IniFile>(file.path))
{
}

std::unique_ptr<SchemeStore> SchemeStore::ofFile(const QString &filePath)
{
    return std::unique_ptr<SchemeStore>(new SchemeStore(FilePath { filePath }));
}

SchemeStore::~SchemeStore() = default;

QString SchemeStore::path() const
{
    return m_file->path();
}

bool SchemeStore::fileExists() const
{
    return m_file->fileExists();
}

SchemeError SchemeStore::readFailure()
{
    return m_file->readError();
}

QStringList SchemeStore::names()
{
    const QStringList all = m_file->readSections();
    QStringList names;
    for (const qsizetype i : firstOfEachName(all))
        names << all.at(i);
    return names;
}

bool SchemeStore::exists(const QString &name)
{
    return m_file->sectionExists(name);
}

// The "key=value" lines of the scheme, from one read of the file; the error when it cannot be
// read now or holds no section of that name any more.
SchemeResult<QStringList> SchemeStore::readScheme(const QString &name)
{
    SchemeError failure;
    std::optional<QStringList> entries = m_file->findSection(name, failure);
    if (failure)
        return failure;
    if (!entries)
        return vanishedScheme(name);
    return std::move(*entries);
}

QString SchemeStore::code(const QStringList &entries, int key)
{
    return IniFile::valueOf(entries, QLatin1String(schemeKeys[key]));
}

SchemeStore::Loaded SchemeStore::load(const QString &name)
{
    const SchemeResult<QStringList> scheme = readScheme(name);
    if (!scheme.isValid())
        return scheme.error();
    const QStringList &entries = scheme.value();
    QStringList codes;
    for (int part = 0; part < ColourScheme::partCount; ++part)
        codes << code(entries, part);
    return coloursOf(name, codes);
}

SchemeResult<SchemeStore::Pages> SchemeStore::loadPages(const QString &name)
{
    const SchemeResult<QStringList> scheme = readScheme(name);
    if (!scheme.isValid())
        return scheme.error();
    const QStringList &entries = scheme.value();
    QStringList codes;
    for (int key = 0; key < int(std::size(schemeKeys)); ++key)
        codes << code(entries, key);
    Loaded light = coloursOf(name, codes);
    if (!light.isValid())
        return light.error();
    SchemeResult<std::optional<ColourScheme::Colours>> dark = darkOf(name, codes);
    if (!dark.isValid())
        return dark.error();
    return Pages { light.value(), dark.value() };
}

SchemeResult<std::optional<ColourScheme::Colours>> SchemeStore::darkOf(const QString &name,
                                                                       const QStringList &codes)
{
    bool any = false;
    for (int part = 0; part < ColourScheme::partCount; ++part)
        any = any || !codes.at(darkFirst + part).isEmpty();
    if (!any)
        return std::optional<ColourScheme::Colours>();
    Loaded dark = coloursOf(name, codes, darkFirst);
    if (!dark.isValid())
        return dark.error();
    return std::optional<ColourScheme::Colours>(dark.value());
}

std::vector<SchemeStore::Saved> SchemeStore::loadAll()
{
    std::vector<Saved> all;
    forEachScheme([&all](Saved &saved) { all.push_back(std::move(saved)); });
    QStringList names;
    names.reserve(qsizetype(all.size()));
    for (const Saved &saved : all)
        names << saved.name;
    std::vector<Saved> saved;
    const std::vector<qsizetype> first = firstOfEachName(names);
    saved.reserve(first.size());
    for (const qsizetype i : first)
        saved.push_back(std::move(all[size_t(i)]));
    return saved;
}

void SchemeStore::forEachScheme(const std::function<void(Saved &saved)> &take)
{
    QStringList keys;
    for (const char *key : schemeKeys)
        keys << QLatin1String(key);
    // The light page's keys are read first, as a reader of the six would.
    m_file->forEachSection(keys, [&take](const QString &name, QStringList &values) {
        Loaded loaded = coloursOf(name, values);
        std::optional<ColourScheme::Colours> dark;
        if (loaded.isValid()) {
            SchemeResult<std::optional<ColourScheme::Colours>> darkPage = darkOf(name, values);
            if (darkPage.isValid())
                dark = darkPage.value();
            else
                loaded = darkPage.error();
        }
        Saved saved { name, std::move(loaded), std::move(dark) };
        take(saved);
    });
}

SchemeStore::Loaded SchemeStore::coloursOf(const QString &name, const QStringList &codes, int first)
{
    // All six are read before any is handed out: a code that is no colour gives none.
    ColourScheme::Colours colours;
    for (int part = 0; part < ColourScheme::partCount; ++part) {
        const std::optional<QColor> colour = StoredCode::toColour(codes.at(first + part)).colour;
        if (!colour)
            return invalidValue(name, first + part);
        colours[size_t(part)] = *colour;
    }
    return colours;
}

SchemeStore::Preview SchemeStore::preview(const QString &name, bool dark)
{
    const SchemeResult<QStringList> scheme = readScheme(name);
    if (!scheme.isValid())
        return { {}, scheme.error() };
    const QStringList &entries = scheme.value();
    // The dark page where the scheme has one.
    int first = 0;
    if (dark) {
        for (int part = 0; part < ColourScheme::partCount && first == 0; ++part) {
            if (!code(entries, darkFirst + part).isEmpty())
                first = darkFirst;
        }
    }
    Preview preview;
    for (int area = 0; area < ColourScheme::partCount / 2; ++area) {
        const int part = first + int(ColourScheme::backgroundOf(area));
        const std::optional<QColor> background = StoredCode::toColour(code(entries, part)).colour;
        if (!background) {
            preview.error = invalidValue(name, part);
            break;
        }
        PreviewArea shown;
        shown.background = *background;
        shown.backgroundCode = HtmlColour::fromColour(shown.background);
        if (const std::optional<QColor> text
            = StoredCode::toColour(code(entries, first + int(ColourScheme::textOf(area)))).colour)
            shown.textCode = HtmlColour::fromColour(*text);
        preview.areas.push_back(shown);
    }
    return preview;
}

SchemeError SchemeStore::nameProblem(const QString &name)
{
    const auto refused = [](const QString &message) {
        return SchemeError(SchemeError::Kind::InvalidName, message);
    };
    if (!showsSomething(name))
        return refused(QStringLiteral("Bitte einen Namen eingeben !"));
    if (name.size() > maximumNameLength)
        return refused(QStringLiteral("Der Name darf höchstens 32.767 Zeichen lang sein !"));
    if (ProfileDocument::containsLineBreak(name))
        return refused(QStringLiteral("Der Name darf keinen Zeilenumbruch enthalten !"));
    // A file holding a NUL character is not read as text.
    if (name.contains(QChar(0)))
        return refused(QStringLiteral("Der Name darf kein Nullzeichen enthalten !"));
    const QString unstorable = m_file->unstorableCharacters(name);
    if (!unstorable.isEmpty())
        return refused(QStringLiteral("Der Name enthält Zeichen, die in dieser Datei nicht "
                                      "gespeichert werden können: ")
                       + unstorable);
    return SchemeError();
}

SchemeError SchemeStore::save(const QString &name, const ColourScheme::Colours &colours,
                              const std::optional<ColourScheme::Colours> &dark)
{
    // A failed write drops the codes written before it.
    for (int part = 0; part < ColourScheme::partCount; ++part) {
        if (SchemeError error = m_file->writeString(name, QLatin1String(schemeKeys[part]),
                                                    HtmlColour::fromColour(colours[size_t(part)])))
            return error;
    }
    for (int part = 0; part < ColourScheme::partCount; ++part) {
        const QLatin1String key(schemeKeys[darkFirst + part]);
        if (SchemeError error = dark
                ? m_file->writeString(name, key, HtmlColour::fromColour((*dark)[size_t(part)]))
                : m_file->eraseKey(name, key))
            return error;
    }
    return m_file->updateFile();
}

SchemeError SchemeStore::remove(const QString &name)
{
    if (SchemeError error = m_file->eraseSection(name))
        return error;
    if (SchemeError error = m_file->updateFile())
        return error;
    // Found missing under the file's lock: told, not announced as deleted.
    if (m_file->missedErasure())
        return vanishedScheme(name);
    return SchemeError();
}
