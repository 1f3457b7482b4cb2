#pragma once

#include "model/colourscheme.h"

#include <QObject>

#include <optional>

// The scheme's two pages: the light page (the six colours every scheme has) and, where the scheme
// has one, the dark page of six more that a browser shows under a dark preference. Each page is a
// ColourScheme of its own; the windows show and edit one of them, the shown page.
//
// Which page is shown changes nothing in the scheme. A page that changes while the other one is
// shown (an undo or redo of a step on it) becomes the shown page, so that the user sees what
// changed; a dark page that goes away leaves the light page shown.
class SchemePages : public QObject
{
    Q_OBJECT

public:
    enum class Page { Light, Dark };
    Q_ENUM(Page)

    // The light page is the scheme the program has always had; the pages hold the dark one.
    explicit SchemePages(ColourScheme *light, QObject *parent = nullptr);

    ColourScheme *light() { return m_light; }
    ColourScheme *dark() { return &m_dark; }
    const ColourScheme *light() const { return m_light; }
    const ColourScheme *dark() const { return &m_dark; }
    ColourScheme *page(Page page) { return page == Page::Dark ? &m_dark : m_light; }
    const ColourScheme *page(Page page) const { return page == Page::Dark ? &m_dark : m_light; }

    bool hasDarkPage() const { return m_hasDarkPage; }
    // The dark page's colours, none when the scheme has no dark page.
    std::optional<ColourScheme::Colours> darkColours() const;
    // Gives the scheme a dark page of these colours, or takes it away. A new dark page is not
    // shown by itself; new colours of the dark page it had are, as any change of a page.
    void setDarkColours(const std::optional<ColourScheme::Colours> &colours);

    Page shownPage() const { return m_shown; }
    ColourScheme *shown() { return page(m_shown); }
    const ColourScheme *shown() const { return page(m_shown); }
    // Shows a page; the dark page only while the scheme has one.
    void showPage(Page page);

    // "Helle Seite", "Dunkle Seite".
    static QString nameOf(Page page);

signals:
    void shownPageChanged(SchemePages::Page page);
    // The scheme got a dark page or lost it.
    void darkPageChanged(bool present);

private:
    void onPageChanged(Page page);

    ColourScheme *m_light;
    ColourScheme m_dark;
    bool m_hasDarkPage = false;
    Page m_shown = Page::Light;
};
