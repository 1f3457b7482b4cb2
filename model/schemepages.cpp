#include "model/schemepages.h"

SchemePages::SchemePages(ColourScheme *light, QObject *parent)
    : QObject(parent)
    , m_light(light)
{
    // Connected before any window, so a window hears of the new shown page before the change.
    connect(m_light, &ColourScheme::coloursChanged, this, [this] { onPageChanged(Page::Light); });
    connect(&m_dark, &ColourScheme::coloursChanged, this, [this] { onPageChanged(Page::Dark); });
}

std::optional<ColourScheme::Colours> SchemePages::darkColours() const
{
    if (!m_hasDarkPage)
        return std::nullopt;
    return m_dark.colours();
}

void SchemePages::setDarkColours(const std::optional<ColourScheme::Colours> &colours)
{
    if (!colours) {
        if (!m_hasDarkPage)
            return;
        m_hasDarkPage = false;
        showPage(Page::Light);
        emit darkPageChanged(false);
        return;
    }
    if (m_hasDarkPage) {
        m_dark.setColours(*colours);
        return;
    }
    // A new dark page has its colours before anyone hears of it; it is not shown by itself.
    m_dark.setColours(*colours);
    m_hasDarkPage = true;
    emit darkPageChanged(true);
}

void SchemePages::showPage(Page page)
{
    if (page == Page::Dark && !m_hasDarkPage)
        return;
    if (page == m_shown)
        return;
    m_shown = page;
    emit shownPageChanged(page);
}

QString SchemePages::nameOf(Page page)
{
    return page == Page::Dark ? QStringLiteral("Dunkle Seite") : QStringLiteral("Helle Seite");
}

void SchemePages::onPageChanged(Page page)
{
    if (page == Page::Dark && !m_hasDarkPage)
        return;
    showPage(page);
}
