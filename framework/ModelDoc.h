// Tarko::CModelDoc: the display-free base of a model's document: its model, title, file path and modified flag.
#pragma once

#include "framework/ModelData.h"

#include <string>

namespace Tarko {

// The window shell wraps a document of this kind in its own document class; everything a document
// does without a display lives here and in the program's derived document. The title is what the
// windows show ("Pile1" for a new document, the file name once it has one); the path is empty until
// the document is read from or saved to a file.
class CModelDoc
{
public:
    CModelDoc() = default;
    virtual ~CModelDoc() = default;
    CModelDoc(const CModelDoc&) = delete;
    CModelDoc& operator=(const CModelDoc&) = delete;

    // The model the document owns.
    virtual CModelData& ModelData() = 0;
    const CModelData& ModelData() const { return const_cast<CModelDoc&>(*this).ModelData(); }

    // A new document: no file path and nothing modified. False when it cannot be made.
    virtual bool OnNewDocument()
    {
        m_sPathName.clear();
        m_bModified = false;
        return true;
    }
    // The document is about to be destroyed.
    virtual void OnCloseDocument() {}

    const std::string& GetTitle() const { return m_sTitle; }
    void SetTitle(const std::string& title) { m_sTitle = title; }
    const std::string& GetPathName() const { return m_sPathName; }
    void SetPathName(const std::string& path) { m_sPathName = path; }

    bool IsModified() const { return m_bModified; }
    void SetModifiedFlag(bool modified = true) { m_bModified = modified; }

private:
    std::string m_sTitle;
    std::string m_sPathName;
    bool m_bModified = false;
};

} // namespace Tarko
