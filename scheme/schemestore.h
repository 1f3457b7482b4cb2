#pragma once

#include "model/colourscheme.h"
#include "scheme/profiledocument.h"
#include "scheme/schemeerror.h"
#include "scheme/schemeresult.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IniFile;

// The saved schemes of one scheme file, schema.ini: each is a section named as the user typed it
// that holds the six colours as HTML codes under the keys H1, S1, H2, S2, H3, S3, in part order,
// and, for a scheme with a dark page, the dark page's six after them under DH1, DS1, DH2, DS2, DH3,
// DS3. A section without those keys has no dark page; a reader of the six keys alone reads the
// light page.
// The file is the one SchemeLocation picks when the store is made, or schema.ini in a directory
// given for tests, or any file named by its path (ofFile()). Every call reads the file again, so
// what other processes saved meanwhile counts; a save or a delete takes the file's lock, applies
// the change to the file as it is then and replaces the file in one go (see IniFile). The file
// keeps its encoding.
//
// Nothing here throws: a failure comes back as a SchemeError with the text the user is shown.
class SchemeStore
{
public:
    // All six colours of a scheme, in part order.
    using Loaded = SchemeResult<ColourScheme::Colours>;
    // Both pages of a scheme: the light page, and the dark page where the scheme has one.
    struct Pages
    {
        ColourScheme::Colours light;
        std::optional<ColourScheme::Colours> dark;
    };

    // One area of a preview: its background, and the codes its description names.
    struct PreviewArea
    {
        QColor background;
        QString backgroundCode;
        // Empty when the stored text colour is no colour: the preview does not show it either.
        QString textCode;
    };
    // What a preview shows, and why it stops short of the three areas.
    struct Preview
    {
        // Top first. A background that is no colour ends the list there, and error says why; a
        // scheme that is gone, or a file that cannot be read now, has no areas.
        std::vector<PreviewArea> areas;
        SchemeError error;
    };

    // The file SchemeLocation picks now, or schema.ini in directory when one is given.
    static QString filePath(const QString &directory = QString());

    // No file access here; the file need not exist.
    explicit SchemeStore(const QString &directory = QString());
    // The store of the file at that path, whatever its name (a file named on the command line).
    static std::unique_ptr<SchemeStore> ofFile(const QString &filePath);
    ~SchemeStore();
    SchemeStore(const SchemeStore &) = delete;
    SchemeStore &operator=(const SchemeStore &) = delete;

    QString path() const;
    // A directory of that name counts as missing.
    bool fileExists() const;
    // "Die Datei <full path> kann nicht gelesen werden: <why>.", or no error when the file was read
    // or does not exist. A file that cannot be read lists as empty and takes no save.
    SchemeError readFailure();

    // The names of the saved schemes, in file order; of names that differ only in case, the first,
    // which is the scheme that load, preview and remove act on.
    QStringList names();
    // True when a scheme of that name (without regard to case) holds at least one code.
    bool exists(const QString &name);
    // All six colours, or the error: for the first key whose code is missing or no colour
    // (StoredCode), "Das Schema „<name>“ hat keinen gültigen Wert für <key>" (Kind::InvalidValue);
    // "Das Schema „<name>“ gibt es nicht mehr." (Kind::Vanished) when the file no longer holds a
    // scheme of that name; readFailure()'s error (Kind::File) when the file cannot be read now,
    // whatever it held before. A name is quoted as ShownName shows it.
    Loaded load(const QString &name);
    // Both pages: the light page as load() gives it, and the dark page when the scheme has any of
    // its keys; then all six must be colours, else the error names the first that is not.
    SchemeResult<Pages> loadPages(const QString &name);
    // The dark page's preview when dark is true and the scheme has a dark page; the light page's
    // otherwise.
    Preview preview(const QString &name, bool dark = false);

    struct Saved
    {
        QString name;
        // The light page; its error is also the one of a dark page that cannot be read.
        Loaded loaded;
        std::optional<ColourScheme::Colours> dark;
    };
    // Every scheme names() lists, with what load() gives for it, in file order: the whole file
    // from one read, where a load of each name would read it once per name.
    std::vector<Saved> loadAll();
    // Every section of the file in file order, duplicates included (of names that differ only in
    // case names() lists the first), each as loadAll() gives its scheme, handed to take one at a
    // time: the whole file from one read, without the texts of every scheme held at once.
    void forEachScheme(const std::function<void(Saved &saved)> &take);

    // The longest name taken, in UTF-16 code units; a file with a longer one is not read.
    static constexpr int maximumNameLength = ProfileDocument::maximumNameLength;

    // Why name cannot be saved, as the message the user is shown ("Bitte einen Namen eingeben !",
    // Kind::InvalidName); no error when it can. A name must show something (not be empty after
    // trimming blanks), be no longer than maximumNameLength, hold no line break and no NUL
    // character and, in a Windows-1252 file, no character the code page lacks: the file is not
    // turned into another encoding for a name.
    SchemeError nameProblem(const QString &name);
    // Saves the colours as their codes (HtmlColour::fromColour), in place of a scheme of that name
    // or after the last one, with the dark page's after them when one is given; a scheme saved
    // without a dark page loses the one it had. A failed save leaves the file as it was.
    SchemeError save(const QString &name, const ColourScheme::Colours &colours,
                     const std::optional<ColourScheme::Colours> &dark = std::nullopt);
    // Deletes the scheme; load()'s Kind::Vanished error when the file no longer held it (another
    // program deleted it first), and nothing was deleted then.
    SchemeError remove(const QString &name);

private:
    struct FilePath
    {
        QString path;
    };
    explicit SchemeStore(const FilePath &file);

    // The six codes in part order of the scheme of that name from `first` on (0 the light page's,
    // 6 the dark page's), read as colours.
    static Loaded coloursOf(const QString &name, const QStringList &codes, int first = 0);
    // The dark page of the twelve codes, none when all six dark ones are missing.
    static SchemeResult<std::optional<ColourScheme::Colours>> darkOf(const QString &name,
                                                                     const QStringList &codes);
    SchemeResult<QStringList> readScheme(const QString &name);
    // The code under the key of that place: 0 ... 5 the light page's, 6 ... 11 the dark page's.
    static QString code(const QStringList &entries, int key);

    std::unique_ptr<IniFile> m_file;
};
