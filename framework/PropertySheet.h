// Tarko::CPropertyPage and Tarko::CPropertySheet: the display-free bases of a tabbed dialog's pages and of the dialog holding them.
#pragma once

#include <string>
#include <vector>

namespace Tarko {

// The window a dialog is shown over. Below the window shell it is only carried, never used, so
// the type stays opaque here.
class CWnd;

// One page of a tabbed dialog: the dialog template it is laid out from. The window shell gives
// the page its controls; everything a page decides without a display lives in its derived class.
class CPropertyPage
{
public:
    // templateId: the page's dialog template; the page has no caption of its own.
    explicit CPropertyPage(int templateId) : m_nTemplateId(templateId) {}
    virtual ~CPropertyPage() = default;
    CPropertyPage(const CPropertyPage&) = delete;
    CPropertyPage& operator=(const CPropertyPage&) = delete;

    int GetTemplateId() const { return m_nTemplateId; }

private:
    int m_nTemplateId;
};

// A tabbed dialog: its caption (a string id or the text itself), the window it is shown over, the
// page shown first and the pages in tab order. The pages are not owned: each lives as long as the
// sheet (the caller makes them beside it).
class CPropertySheet
{
public:
    CPropertySheet(unsigned captionId, CWnd* parent, unsigned firstPage)
        : m_nCaptionId(captionId), m_pParent(parent), m_nFirstPage(firstPage)
    {
    }
    // caption: UTF-8 text.
    CPropertySheet(const char* caption, CWnd* parent, unsigned firstPage)
        : m_sCaption(caption ? caption : ""), m_pParent(parent), m_nFirstPage(firstPage)
    {
    }
    virtual ~CPropertySheet() = default;
    CPropertySheet(const CPropertySheet&) = delete;
    CPropertySheet& operator=(const CPropertySheet&) = delete;

    // Appends a page (not owned); a null page is not added.
    void AddPage(CPropertyPage* page)
    {
        if (page)
            m_Pages.push_back(page);
    }
    int GetPageCount() const { return static_cast<int>(m_Pages.size()); }
    // The page at a 0-based index; std::invalid_argument outside the page list.
    CPropertyPage* GetPage(int index) const;

    unsigned GetCaptionId() const { return m_nCaptionId; } // 0 when the caption was given as text
    const std::string& GetCaption() const { return m_sCaption; }
    CWnd* GetParent() const { return m_pParent; }
    unsigned GetFirstPage() const { return m_nFirstPage; }

private:
    unsigned m_nCaptionId = 0;
    std::string m_sCaption;
    CWnd* m_pParent;
    unsigned m_nFirstPage;
    std::vector<CPropertyPage*> m_Pages;
};

} // namespace Tarko
