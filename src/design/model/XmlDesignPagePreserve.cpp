/*
 * Carries a page's title style, background and layout across a refill. Capture copies the values
 * whatever the Keep flags say; the flags are consulted in Restore, so a caller may set them before
 * or after capturing. The page is remembered by plain pointer and must still exist when Restore
 * runs.
 */
#include "src/design/model/XmlDesignPagePreserve.h"

#include "src/design/model/XmlDesignPage.h"

// The copy points at the same page as its source, so Restore on either one writes to that page.
XmlDesignPagePreserve& XmlDesignPagePreserve::operator=(const XmlDesignPagePreserve& other)
{
    KeepTitleEffects = other.KeepTitleEffects;
    KeepTitleUnderline = other.KeepTitleUnderline;
    KeepTitlePointSize = other.KeepTitlePointSize;
    KeepTitleBold = other.KeepTitleBold;
    KeepTitleItalic = other.KeepTitleItalic;
    KeepTitleFont = other.KeepTitleFont;
    KeepTitleText = other.KeepTitleText;
    KeepTitleColour = other.KeepTitleColour;
    KeepTitleOpacity = other.KeepTitleOpacity;
    KeepBackground = other.KeepBackground;
    KeepLayout = other.KeepLayout;
    m_page = other.m_page;
    m_titleEffects.Copy(other.m_titleEffects);
    m_titleUnderline = other.m_titleUnderline;
    m_titleBold = other.m_titleBold;
    m_titleItalic = other.m_titleItalic;
    m_titlePointSize = other.m_titlePointSize;
    m_titleFont = other.m_titleFont;
    m_titleText = other.m_titleText;
    m_titleColour = other.m_titleColour;
    m_titleOpacity = other.m_titleOpacity;
    m_background = other.m_background;
    m_layout = other.m_layout;
    return *this;
}

void XmlDesignPagePreserve::Capture(XmlDesignPage* page)
{
    m_page = page;
    // A null page turns a later Restore into a no-op; values from an earlier capture stay in the
    // members but are not used.
    if (!page)
        return;
    page->GetTitleEffects(&m_titleEffects);
    m_titleUnderline = page->GetTitleUnderline();
    m_titleBold = page->GetTitleBold();
    m_titleItalic = page->GetTitleItalic();
    m_titlePointSize = page->GetTitlePointSize();
    m_titleFont = page->GetTitleFont();
    m_titleText = page->GetTitleText();
    m_titleColour = page->GetTitleColour();
    m_titleOpacity = page->GetTitleOpacity();
    m_background = page->GetBackground();
    m_layout = page->GetLayout();
}

void XmlDesignPagePreserve::Restore()
{
    if (!m_page)
        return;
    // Nothing is cleared here, so the same capture can be restored again after another refill.
    if (KeepTitleEffects)
        m_page->SetTitleEffects(m_titleEffects);
    if (KeepTitleUnderline)
        m_page->SetTitleUnderline(m_titleUnderline);
    if (KeepTitlePointSize)
        m_page->SetTitlePointSize(m_titlePointSize);
    // With KeepTitleBold at 1, KeepTitleItalic at 0 and a captured bold of 1, the title becomes
    // bold again while the italic value set by the refill stays.
    if (KeepTitleBold)
        m_page->SetTitleBold(m_titleBold);
    if (KeepTitleItalic)
        m_page->SetTitleItalic(m_titleItalic);
    if (KeepTitleFont)
        m_page->SetTitleFont(m_titleFont);
    if (KeepTitleText)
        m_page->SetTitleText(m_titleText);
    if (KeepTitleColour)
        m_page->SetTitleColour(m_titleColour);
    if (KeepTitleOpacity)
        m_page->SetTitleOpacity(m_titleOpacity);
    if (KeepBackground)
        m_page->SetBackground(m_background);
    // The layout's title point size wins over a kept one, as the page's own SetLayout decides.
    if (KeepLayout)
        m_page->SetLayout(m_layout);
}
