#pragma once

#include <QString>

// The text that stands for a name where the user sees it (a row of a list, an announcement),
// while the name itself is kept for what is done with it.
//
// A name that draws nothing (only blanks, format characters such as zero-width spaces and joiners,
// marks of direction or the byte order mark, combining marks without a letter, fillers) is shown
// as its characters' code points, "⟨U+200B⟩", so that its row is never blank. A long name is shown
// as its first maximumLength UTF-16 code units or fewer, cut where a character ends, and "…":
// laying out tens of thousands of characters of a complex script takes seconds, and a list as
// narrow as the scheme dialog's shows a few dozen of them.
class ListedName
{
public:
    static constexpr int maximumLength = 100;

    static QString of(const QString &name);
    // True when name draws at least one visible character.
    static bool showsSomething(const QString &name);
};
